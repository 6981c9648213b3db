// Puts the scene's block geometry and fault into a chosen state, as the
// start-up and the dip-setting mode would leave them.
#pragma once

#include <cmath>

#include "numbers/numbers.hpp"
#include "scene/scene.hpp"

namespace model::testing {

inline void SetBlocks(int16 size, int16 dipAngle, int16 footwallX = 25, int16 footwallY = 150) {
    auto& s = scene::scene;
    s.blockWidth = size;
    s.blockHeight = size;
    s.depthDx = RoundToInt16(size / kTwoAndHalf);
    s.depthDy = s.depthDx;
    s.footwallX = footwallX;
    s.footwallY = footwallY;
    s.hangingWallX = Checked<int16>(footwallX + size);
    s.hangingWallY = footwallY;
    s.dipAngle = dipAngle;
    s.dipComplement = Real(90 - dipAngle);
    s.strikeLineAngle = Real(135);
    s.strikeSlip = 0;
    s.dipSlip = 0;
}

}  // namespace model::testing
