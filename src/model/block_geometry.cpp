// Where the blocks stand: depth offsets, the strike line, the moved hanging wall.
#include "model/block_geometry.hpp"

#include "model/angles.hpp"
#include "model/outlines.hpp"

namespace model {

int16 DepthOffset(int16 blockHeight) {
    // The quotient is formed in extended precision with 2.5 as a single.
    return RoundToInt16(static_cast<Ext>(blockHeight) / kTwoAndHalf);
}

scene::BlockDimensions BlockSize(int16 blockWidth, int16 blockHeight) {
    const int16 depth = DepthOffset(blockHeight);
    return {blockWidth, blockHeight, depth, depth};
}

Real StrikeLineAngle(int16 hangingWallX, int16 hangingWallY, scene::BlockDimensions dims) {
    const Ext x1 = Checked<int16>(hangingWallX + dims.blockWidth);
    const Ext y1 = hangingWallY;
    const Ext x2 = Checked<int16>(hangingWallX + dims.blockWidth + dims.depthDx);
    const Ext y2 = Checked<int16>(hangingWallY - dims.depthDy);
    return Real(static_cast<Ext>(Checked<int16>(MeasureAngle(Real(x1), Real(y1), Real(x2), Real(y2)) + 90)));
}

scene::BlockOutline PlacedHangingWall(int16 restX, int16 restY, Shifts shifts, scene::BlockDimensions dims,
                                      int16 faultOffset) {
    return HangingWallOutline(Checked<int16>(restX + shifts.strikeX + shifts.dipX),
                              Checked<int16>(restY + shifts.strikeY + shifts.dipY), dims, faultOffset);
}

}  // namespace model
