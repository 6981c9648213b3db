// The move mode's teaching overlay: the names of the two blocks on their
// front faces, and the net-slip arrow on the fault plane. Each part is drawn
// only while the scene's showLabels is set; drawing it again in backColor,
// with the same scene, erases it.
#pragma once

#include <array>
#include <span>

#include "scene/block.hpp"

namespace render {

using numbers::int16;
using scene::ScreenPoint;

// A screen rectangle, corners included.
struct ScreenBox {
    int left, top, right, bottom;
};

// The name of the left block (footwallOutline) or of the right block
// (hangingWallOutline), centred in the top band of its front face, above
// the first layer boundary: on one line, or split at its blank over two,
// or left out when it does not fit even so. Drawn in the current viewport.
void DrawLeftBlockName(int16 color);
void DrawRightBlockName(int16 color);

// The arrow from the rest place of the hanging wall's frontTopLeft to its
// place now, with its head; nothing while the hanging wall is at rest. It is
// drawn only inside the given screen boxes, and the current viewport is
// kept.
void DrawNetSlipArrow(int16 color, std::span<const ScreenBox> area);

// The two ends of the head's strokes for a shaft that runs (dx, dy) and ends
// at tip: 6 pixels long, 30 degrees either side of the shaft, in integer
// arithmetic so that every platform draws the same pixels.
std::array<ScreenPoint, 2> ArrowHead(ScreenPoint tip, int dx, int dy);

}  // namespace render
