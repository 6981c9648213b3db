// The eight vertices of the footwall and of the hanging wall, from the block
// size, the fault trace and the block's place.
#pragma once

#include "model/convention.hpp"
#include "scene/block.hpp"

namespace model {

using scene::BlockDimensions;
using scene::BlockOutline;
using scene::ScreenPoint;

// A point from int sums, each coordinate range-checked into int16 (error 201).
inline ScreenPoint MakePoint(int x, int y, numbers::SourcePlace where = numbers::SourcePlace::Here()) {
    return ScreenPoint{numbers::Checked<int16>(x, where), numbers::Checked<int16>(y, where)};
}

// The outline of the footwall at (x, y), its front top left, and of the
// hanging wall whose fault trace starts at (x, y).
BlockOutline FootwallOutline(int16 x, int16 y, BlockDimensions dims, int16 faultOffset);
BlockOutline HangingWallOutline(int16 x, int16 y, BlockDimensions dims, int16 faultOffset);

}  // namespace model
