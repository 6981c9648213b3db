// The true dip and its side, from the set value.
#include "model/dip.hpp"

namespace model {

namespace {
constexpr int16 kVertical = 90;
}  // namespace

int16 TrueDip(int16 setDip) { return setDip <= kVertical ? setDip : Checked<int16>(180 - setDip); }

DipSide SideOfDip(int16 setDip) {
    if (setDip == kVertical) return DipSide::vertical;
    return setDip < kVertical ? DipSide::towardsRight : DipSide::towardsLeft;
}

}  // namespace model
