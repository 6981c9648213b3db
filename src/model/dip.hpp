// The dip as a geologist states it. The program's dip runs from 12 to 110
// degrees, measured from the horizontal on the right block's side; beyond 90
// the plane leans over the right block and dips the other way, towards the
// left block, by 180 minus the set value.
#pragma once

#include <cstdint>

#include "model/convention.hpp"

namespace model {

// The side the plane dips towards: the right block (below 90 degrees), the
// left block (beyond 90), or neither (vertical, at exactly 90).
enum class DipSide : std::uint8_t { vertical, towardsRight, towardsLeft };

// The true dip, 0..90, of the plane set at setDip (0..180).
int16 TrueDip(int16 setDip);
DipSide SideOfDip(int16 setDip);

}  // namespace model
