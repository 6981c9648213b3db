// One name for one movement. Every screen that puts a movement into words
// (the report's class lines, the full description's name and plain words,
// practice's instructions and marks, the worksheets' answers) takes it from
// NameMovement, so that what one says the others say too: the senses of the
// hanging wall's slip relative to the footwall, the larger of its two parts,
// and whether the other part is small enough for the names of Rickard (1972)
// to leave it out, which the screens then say in words of their own.
#pragma once

#include <cstdint>

#include "lang/text.hpp"
#include "model/classify.hpp"
#include "model/convention.hpp"

namespace model {

enum class DipSense : std::uint8_t { none, normal, reverse };
enum class StrikeSense : std::uint8_t { none, right, left };
enum class Part : std::uint8_t { none, dip, strike };

inline constexpr int16 kSmallStrikeRake = 10;  // a diagonal slip's rake up to this: its dip-slip part is small
inline constexpr int16 kSmallDipRake = 80;     // from this on: its strike-slip part is small
inline constexpr int16 kDipLargerRake = 45;    // from this on the dip-slip part is the larger
inline constexpr int16 kThrustDip = 45;        // a reverse slip on a plane dipping this much or less is a thrust

struct MovementName {
    byte geometric = kNoFaulting, genetic = kNoFaulting;  // the classes by the signs, as the trace codes them
    DipSense dip = DipSense::none;                        // the hanging wall's sense along the dip
    StrikeSense strike = StrikeSense::none;               // and along the strike (the same from either block)
    bool thrust = false;  // reverse on a plane whose true dip is kThrustDip or less
    int16 rake = 0;       // 0..90, as RakeOfNetSlip gives it
    // The larger part: the only one, or by the rake when both are there
    // (the strike-slip part below kDipLargerRake); none without movement.
    Part larger = Part::none;
    // Both parts are there and the rake lies within 10 degrees of the larger
    // one's direction: the other part is small.
    bool otherSmall = false;

    bool Diagonal() const { return dip != DipSense::none && strike != StrikeSense::none; }
};

// The name of the movement strikeSlip, dipSlip of the right block on a plane
// set at dip (12..110): Right moves it away from the viewer, Down down the
// plane; up to 90 degrees inclusive it is the hanging wall, beyond the footwall.
MovementName NameMovement(int16 dip, int16 strikeSlip, int16 dipSlip);

// The same senses named at another rake (the rake a task asks for): the
// larger part and whether the other is small follow that rake.
MovementName NameAtRake(MovementName name, int16 rake);

// The words of the classes: the genetic class's name ("NORMAL", "LEFT SLIP")
// of a movement with one part, or both senses with the larger first for a
// diagonal slip ("REVERSE with a LEFT SLIP part", "LEFT SLIP, small REVERSE
// part"). The report's genetic line and practice's marks say this.
lang::Text ClassWords(const MovementName& name);

// The dip-slip and strike-slip senses' names as the report and practice write them.
lang::Text DipSenseWord(DipSense sense);        // NORMAL, REVERSE
lang::Text StrikeSenseWord(StrikeSense sense);  // RIGHT SLIP, LEFT SLIP

// Which way a block moved along the strike looks on the picture's front
// face: the oblique projection draws the strike receding up the screen, so a
// block moved away from the viewer is drawn higher than the other, and one
// moved towards the viewer lower, whatever the dip.
constexpr bool DrawnHigher(int16 strikeSlip) { return strikeSlip > 0; }

}  // namespace model
