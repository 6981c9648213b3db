// The model's results for the scene as it stands, stored in it as the modes
// store them: for tests of the layers below the modes.
#pragma once

#include "model/outlines.hpp"
#include "model/trace.hpp"
#include "scene/scene.hpp"

namespace testing_support {

// The fault trace laid out for the scene as it stands, stored in it.
inline void LayOutTrace() {
    auto& s = scene::scene;
    s.Store(model::LayoutFaultTrace(s.dipComplement, s.Dims(), {s.footwallX, s.footwallY, s.hangingWallX, s.hangingWallY}));
}

// The hanging wall's outline with its fault trace starting at (x, y), stored in the scene.
inline void PlaceHangingWallAt(int x, int y) {
    auto& s = scene::scene;
    s.StoreHangingWall(model::HangingWallOutline(numbers::Checked<numbers::int16>(x), numbers::Checked<numbers::int16>(y),
                                                 s.Dims(), s.faultOffset));
}

}  // namespace testing_support
