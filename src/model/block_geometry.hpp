// Where the blocks stand and how far they may move: the depth offsets of a
// block size, the strike line's angle on the screen, the hanging wall moved
// by its shifts, and the bound on the accumulated movement.
#pragma once

#include "model/convention.hpp"
#include "scene/block.hpp"

namespace model {

// The depth offsets of the oblique projection for a block height: height / 2.5, rounded.
int16 DepthOffset(int16 blockHeight);

// A block size of this width and height, with its depth offsets.
scene::BlockDimensions BlockSize(int16 blockWidth, int16 blockHeight);

// The strike line's angle as the dip mode measures it (as for ProjectSlip):
// the receding edge at the hanging wall's top right, turned a right angle.
Real StrikeLineAngle(int16 hangingWallX, int16 hangingWallY, scene::BlockDimensions dims);

// The hanging wall's outline at its rest place moved by the two shifts.
struct Shifts {
    int16 strikeX = 0, strikeY = 0, dipX = 0, dipY = 0;
};
scene::BlockOutline PlacedHangingWall(int16 restX, int16 restY, Shifts shifts, scene::BlockDimensions dims,
                                      int16 faultOffset);

// The bound on each accumulated slip: a step past it is refused.
inline constexpr int kMaxSlip = 1000;
constexpr bool WithinBound(int slip) { return slip >= -kMaxSlip && slip <= kMaxSlip; }

}  // namespace model
