// The marker bed's setting: one tilted bed through both blocks, off until
// it is set. Its attitude is in the views' geography (the strike runs north,
// away from the viewer, the right block lies to the east).
#pragma once

#include "numbers/runtime.hpp"

namespace scene {

struct MarkerSetting {
    bool on = false;
    numbers::int16 dip = 30;            // degrees from the horizontal, 0..80
    numbers::int16 dipDirection = 180;  // degrees clockwise from north, 0..345
    friend bool operator==(const MarkerSetting&, const MarkerSetting&) = default;
};

}  // namespace scene
