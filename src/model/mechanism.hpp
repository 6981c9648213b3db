// Focal mechanisms as the seismic catalogues give them, and the program's
// scene: strike, dip and rake of a nodal plane (strike 0..360 with the plane
// dipping to its right, dip 0..90, rake -180..180 of the hanging wall's slip
// relative to the footwall, 0 left-lateral, 90 reverse), the auxiliary plane,
// the P and T axes and the moment tensor.
//
// Directions are east, north and up parts (as in view_geometry.hpp). The
// scene is drawn in a frame of its own, looking along the strike: its
// "north" is the true strike, so a true direction is the frame's turned by
// the strike.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "lang/language.hpp"
#include "model/convention.hpp"
#include "model/view_geometry.hpp"

namespace model {

// A nodal plane in whole degrees: strike 0..359, dip 0..90, rake -179..180.
struct Mechanism {
    int16 strike = 0, dip = 0, rake = 0;
    friend bool operator==(const Mechanism&, const Mechanism&) = default;
};

// The same unrounded.
struct PlaneAngles {
    Ext strike, dip, rake;
};

// A nodal plane as vectors: the unit normal pointing up (level for a
// vertical plane, into the block that the strike has on its right), and the
// unit slip of the block it points into relative to the other.
struct FocalVectors {
    Direction normal, slip;
};

// The program's lowest dip: a shallower plane cannot be drawn.
inline constexpr int16 kLowestDip = 12;
// The net slip the blocks are moved by for a mechanism, in units.
inline constexpr int kMechanismSlip = 40;

enum class MechanismProblem : std::uint8_t { none, notThreeNumbers, strikeRange, dipRange, dipTooLow, rakeRange };
struct MechanismCheck {
    MechanismProblem problem = MechanismProblem::none;
    int value = 0;  // the number out of range
};

// Reads "STRIKE/DIP/RAKE" (whole numbers, blanks around them allowed); a
// strike of 360 is 000.
MechanismCheck ParseMechanism(std::string_view text, Mechanism& mechanism);
// The same check of numbers already read.
MechanismCheck CheckMechanism(int strike, int dip, int rake);
// The one-line reason, in the language (the degree sign as "*" is replaced by
// `degree`: "\xF8" on the screen, the UTF-8 sign on a terminal).
std::string MechanismMessage(MechanismCheck check, std::string_view text, lang::Language language,
                             std::string_view degree);

// Sine and cosine of whole degrees, exact at the multiples of 90.
void SinCosOfWholeDegrees(int degrees, Ext& s, Ext& c);

// A direction of the scene's frame turned into the true one for this strike.
Direction TurnedByStrike(Direction frame, int16 strike);

FocalVectors VectorsOfPlane(const Mechanism& plane);
// From the vectors: the strike with the plane dipping to its right.
PlaneAngles AnglesOfPlane(const FocalVectors& v);
Mechanism RoundedPlane(const PlaneAngles& angles);
// The other nodal plane: its normal the slip, its slip the normal.
FocalVectors AuxiliaryOf(const FocalVectors& v);

// An axis as trend 0..359 and plunge 0..90, whole degrees, by its downward end.
struct Axis {
    int16 trend = 0, plunge = 0;
    friend bool operator==(const Axis&, const Axis&) = default;
};
Axis AxisOf(Direction v);
Direction PressureOf(const FocalVectors& v);
Direction TensionOf(const FocalVectors& v);

// The moment tensor of unit moment, n u + u n (east, north, up).
using MomentTensor = std::array<std::array<Ext, 3>, 3>;
MomentTensor MomentOf(const FocalVectors& v);

// The scene's dip and movement for a nodal plane: the dip as set, the right
// block (the hanging wall) moved by `slip` units at the rake, each part
// rounded to whole units.
struct SceneMovement {
    int16 dipAngle = 0, strikeSlip = 0, dipSlip = 0;
    friend bool operator==(const SceneMovement&, const SceneMovement&) = default;
};
SceneMovement MovementOfPlane(const Mechanism& plane, int slip = kMechanismSlip);

// The vectors of the scene's plane and movement (dip 12..110) turned to the
// true strike; the slip is zero without a movement.
FocalVectors VectorsOfScene(int16 dipAngle, int16 strikeSlip, int16 dipSlip, int16 strike);

}  // namespace model
