// The focal mechanism the scene was made from, when one was taken in (by
// --mechanism, --earthquake or the dip mode's list): the true strike of the
// picture's frame, the exact vectors of the fault plane it gives, and the
// scene as it set it. Without one the strike is 000, as the frame is drawn.
#pragma once

#include <array>

#include "numbers/numbers.hpp"

namespace scene {

struct FocalState {
    bool active = false;
    numbers::int16 strike = 0;  // 0..359: where the frame's "north", away along the strike, points
    // The fault plane's unit normal (up) and the hanging wall's unit slip,
    // east, north and up, unrounded: the stereonet is drawn from them while
    // the scene stands as the mechanism set it.
    std::array<numbers::Ext, 3> normal{}, slip{};
    numbers::int16 rakeAsked = 0;  // the fault plane's rake, whole degrees
    numbers::int16 atDip = 0, atStrikeSlip = 0, atDipSlip = 0;
    numbers::int16 event = -1;  // the row of the earthquakes' list, -1 for none
    friend bool operator==(const FocalState&, const FocalState&) = default;
};

}  // namespace scene
