// Computing, drawing and erasing the two blocks of the diagram.
#pragma once

#include "render/outline.hpp"

namespace render {

// Outlines, written into the scene state's footwallOutline / hangingWallOutline.
void ComputeFootwallOutline(int16 x, int16 y, BlockDimensions dims, int16 faultOffset);
void ComputeHangingWallOutline(int16 x, int16 y, BlockDimensions dims, int16 faultOffset);

// Stroking between outline vertices (indexes 1..8).
void MoveToPoint(ScreenPoint p);
void LineToPoint(ScreenPoint p);
void DrawOutlinePath(const BlockOutline& outline, int first, int last, int closeTo);

// Drawing in drawColor, erasing in backColor.
void DrawFootwall(int16 color);
void DrawHangingWall(int16 color);

}  // namespace render
