// One name for one movement: its senses, its larger part and the words of its classes.
#include "model/naming.hpp"

#include <cstddef>

#include "model/angles.hpp"

namespace model {

namespace {

constexpr int16 kVertical = 90;

int16 TrueDipOf(int16 dip) { return dip <= kVertical ? dip : Checked<int16>(180 - dip); }

// A diagonal slip's classes in words, whole, so that each language orders
// them its own way: by the larger part (dip, strike), whether the other is
// small, the dip sense (normal, reverse) and the strike sense (right, left).
// TRANSLATORS: the report's genetic class of a diagonal slip, the larger part first; after "According to genetic classification  Fault is ", in the same line.
constexpr lang::Text kDiagonalWords[2][2][2][2] = {
    {{{lang::Tr("NORMAL with a RIGHT SLIP part"), lang::Tr("NORMAL with a LEFT SLIP part")},
      {lang::Tr("REVERSE with a RIGHT SLIP part"), lang::Tr("REVERSE with a LEFT SLIP part")}},
     {{lang::Tr("NORMAL, small RIGHT SLIP part"), lang::Tr("NORMAL, small LEFT SLIP part")},
      {lang::Tr("REVERSE, small RIGHT SLIP part"), lang::Tr("REVERSE, small LEFT SLIP part")}}},
    {{{lang::Tr("RIGHT SLIP with a NORMAL part"), lang::Tr("LEFT SLIP with a NORMAL part")},
      {lang::Tr("RIGHT SLIP with a REVERSE part"), lang::Tr("LEFT SLIP with a REVERSE part")}},
     {{lang::Tr("RIGHT SLIP, small NORMAL part"), lang::Tr("LEFT SLIP, small NORMAL part")},
      {lang::Tr("RIGHT SLIP, small REVERSE part"), lang::Tr("LEFT SLIP, small REVERSE part")}}},
};

}  // namespace

MovementName NameMovement(int16 dip, int16 strikeSlip, int16 dipSlip) {
    MovementName n;
    n.rake = RakeOfNetSlip(strikeSlip, dipSlip);
    // Moving the right block towards the viewer (Left) is a right slip seen from either block.
    if (strikeSlip < 0) n.strike = StrikeSense::right;
    if (strikeSlip > 0) n.strike = StrikeSense::left;
    if (dipSlip != 0) n.dip = HangingWallGoesDown(dip, dipSlip) ? DipSense::normal : DipSense::reverse;
    n.thrust = n.dip == DipSense::reverse && TrueDipOf(dip) <= kThrustDip;

    const bool hasDip = n.dip != DipSense::none, hasStrike = n.strike != StrikeSense::none;  // classes by the signs
    if (hasStrike) n.geometric = hasDip ? kDiagonalSlip : kStrikeSlip;
    else if (hasDip) n.geometric = kDipSlip;
    if (hasDip) n.genetic = n.dip == DipSense::normal ? kNormal : kReverse;
    else if (hasStrike) n.genetic = n.strike == StrikeSense::right ? kRightSlip : kLeftSlip;

    return NameAtRake(n, n.rake);
}

MovementName NameAtRake(MovementName n, int16 rake) {
    n.rake = rake;
    n.larger = Part::none;
    n.otherSmall = false;
    if (n.Diagonal()) {
        n.larger = rake >= kDipLargerRake ? Part::dip : Part::strike;
        n.otherSmall = rake <= kSmallStrikeRake || rake >= kSmallDipRake;
    } else if (n.dip != DipSense::none) {
        n.larger = Part::dip;
    } else if (n.strike != StrikeSense::none) {
        n.larger = Part::strike;
    }
    return n;
}

lang::Text DipSenseWord(DipSense sense) {
    switch (sense) {
        case DipSense::normal: return geneticClassNames[kNormal];
        case DipSense::reverse: return geneticClassNames[kReverse];
        case DipSense::none: break;
    }
    return {};
}

lang::Text StrikeSenseWord(StrikeSense sense) {
    switch (sense) {
        case StrikeSense::right: return geneticClassNames[kRightSlip];
        case StrikeSense::left: return geneticClassNames[kLeftSlip];
        case StrikeSense::none: break;
    }
    return {};
}

lang::Text ClassWords(const MovementName& name) {
    if (!name.Diagonal()) return geneticClassNames[name.genetic];
    const std::size_t larger = name.larger == Part::strike ? 1 : 0;
    const std::size_t small = name.otherSmall ? 1 : 0;
    const std::size_t dip = name.dip == DipSense::reverse ? 1 : 0;
    const std::size_t strike = name.strike == StrikeSense::left ? 1 : 0;
    return kDiagonalWords[larger][small][dip][strike];
}

}  // namespace model
