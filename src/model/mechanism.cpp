// Focal mechanisms: the conversions between a nodal plane's angles, its
// vectors and the scene, in the model's numbers.
#include "model/mechanism.hpp"

#include <charconv>
#include <cstdlib>

#include "lang/text.hpp"

namespace model {

namespace {

Ext Radians(Ext degrees) { return degrees * kPi / k180; }
Ext Degrees(Ext radians) { return radians * k180 / kPi; }

Direction Scale(Direction v, Ext by) { return {v.east * by, v.north * by, v.up * by}; }
Direction Sum(Direction a, Direction b) { return {a.east + b.east, a.north + b.north, a.up + b.up}; }
Direction Negated(Direction v) { return {-v.east, -v.north, -v.up}; }
Ext Dot(Direction a, Direction b) { return a.east * b.east + a.north * b.north + a.up * b.up; }

// Half of root two is 1 over root two, which brings the sum or difference of two unit vectors at
// right angles back to unit length. It is worked out at the first call and kept.
Ext HalfRootTwo() {
    static const Ext value = sqrt(Ext(2)) / Ext(2);
    return value;
}

// The azimuth 0..360 of a direction's level part.
Ext Azimuth(Ext east, Ext north) {
    // East goes first, so that the angle runs clockwise from north: due west (-1, 0) gives -90 and
    // then 270.
    Ext a = Degrees(atan2(east, north));
    if (a < Ext(0)) a = a + Ext(360);
    return a;
}

// Whole degrees in 0..359.
int16 WholeAzimuth(Ext degrees) {
    // The remainder is taken after rounding, so that 359.6 becomes 360 and then 0, never 360.
    std::int64_t d = RoundToInt64(degrees) % 360;
    if (d < 0) d += 360;
    return static_cast<int16>(d);
}

// One whole number, optionally signed, with blanks around it.
bool TakeNumber(std::string_view& text, int& value) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    std::size_t start = 0;
    // from_chars reads no plus sign and skips no blanks, so the sign is stepped over here and put
    // back below. A blank between sign and digits fails.
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) start = 1;
    const char* first = text.data() + start;
    const auto [end, ec] = std::from_chars(first, text.data() + text.size(), value);
    // A number too large for an int fails here too, and so counts as unreadable rather than out of
    // range.
    if (ec != std::errc{} || end == first) return false;
    if (text.front() == '-') value = -value;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    return true;
}

}  // namespace

// Reports the first number out of range, with its value. The order of the two dip checks matters:
// -5 is outside the range, while 5 is a real dip that is too low to draw.
MechanismCheck CheckMechanism(int strike, int dip, int rake) {
    if (strike < 0 || strike > 360) return {MechanismProblem::strikeRange, strike};
    if (dip < 0 || dip > 90) return {MechanismProblem::dipRange, dip};
    if (dip < kLowestDip) return {MechanismProblem::dipTooLow, dip};
    if (rake < -180 || rake > 180) return {MechanismProblem::rakeRange, rake};
    return {};
}

// Writes `mechanism` only when the whole text is read and within range; after any failure it keeps
// its old value.
MechanismCheck ParseMechanism(std::string_view text, Mechanism& mechanism) {
    std::array<int, 3> numbers{};
    std::string_view rest = text;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0) {
            if (rest.empty() || rest.front() != '/') return {MechanismProblem::notThreeNumbers, 0};
            rest.remove_prefix(1);
        }
        if (!TakeNumber(rest, numbers[i])) return {MechanismProblem::notThreeNumbers, 0};
    }
    // Anything left after the third number fails, such as a fourth field.
    if (!rest.empty()) return {MechanismProblem::notThreeNumbers, 0};
    const MechanismCheck check = CheckMechanism(numbers[0], numbers[1], numbers[2]);
    if (check.problem != MechanismProblem::none) return check;
    // The check has bounded the numbers, so the casts lose nothing. Each direction gets one form,
    // which lets planes be compared field by field: 360/45/-180 is kept as 0/45/180.
    mechanism = {static_cast<int16>(numbers[0] % 360), static_cast<int16>(numbers[1]),
                 static_cast<int16>(numbers[2] == -180 ? 180 : numbers[2])};
    return check;
}

std::string MechanismMessage(MechanismCheck check, std::string_view text, lang::Language language,
                             std::string_view degree) {
    const auto in = [language](lang::Text t) { return std::string(lang::TranslateInto(language, t.english, t.context)); };
    std::string message;
    switch (check.problem) {
        case MechanismProblem::none: return {};
        case MechanismProblem::notThreeNumbers:
            // The text typed follows where it is not in sight (on the command line, in a file).
            return in(lang::Tr("three whole numbers, strike/dip/rake, such as 122/42/109")) +
                   (text.empty() ? std::string() : ": " + std::string(text));
        case MechanismProblem::strikeRange: message = in(lang::Tr("the strike lies from 0* to 360*: ")); break;
        case MechanismProblem::dipRange: message = in(lang::Tr("the dip lies from 0* to 90*: ")); break;
        // The 12 is part of the translated text and has to agree with kLowestDip.
        case MechanismProblem::dipTooLow: message = in(lang::Tr("dips below 12* cannot be drawn: ")); break;
        case MechanismProblem::rakeRange: message = in(lang::Tr("the rake lies from -180* to 180*: ")); break;
    }
    message += std::to_string(check.value);
    std::string out;
    // The degree sign goes in after translation, so the translations carry the "*" as well. The
    // text typed by the user has already been returned above and keeps its own asterisks.
    for (const char c : message) {
        if (c == '*') out += degree;
        else out += c;
    }
    return out;
}

// The exact quarter turns keep a vertical plane's normal at an up part of exactly 0. A tiny
// negative remainder would make AnglesOfPlane turn the plane over to its opposite strike.
void SinCosOfWholeDegrees(int degrees, Ext& s, Ext& c) {
    degrees %= 360;
    if (degrees < 0) degrees += 360;
    switch (degrees) {
        case 0: s = 0, c = 1; return;
        case 90: s = 1, c = 0; return;
        case 180: s = 0, c = -1; return;
        case 270: s = -1, c = 0; return;
        default: break;
    }
    const Ext radians = Radians(Ext(degrees));
    s = sin(radians);
    c = cos(radians);
}

Direction TurnedByStrike(Direction frame, int16 strike) {
    if (strike % 360 == 0) return frame;
    Ext s, c;
    SinCosOfWholeDegrees(strike, s, c);
    // The frame's north is the strike: turned clockwise, seen from above.
    return {frame.east * c + frame.north * s, frame.north * c - frame.east * s, frame.up};
}

// Normal and slip come out as unit vectors at right angles, which the auxiliary plane and the axes
// rely on. For 0/90/0 the normal is east and the slip north: the eastern block moves north.
FocalVectors VectorsOfPlane(const Mechanism& plane) {
    Ext sinStrike, cosStrike, sinDip, cosDip, sinRake, cosRake;
    SinCosOfWholeDegrees(plane.strike, sinStrike, cosStrike);
    SinCosOfWholeDegrees(plane.dip, sinDip, cosDip);
    SinCosOfWholeDegrees(plane.rake, sinRake, cosRake);
    const Direction along{sinStrike, cosStrike, 0};
    const Direction dipward{cosStrike, -sinStrike, 0};  // level, towards strike + 90
    const Direction downDip = Sum(Scale(dipward, cosDip), Direction{0, 0, -sinDip});
    FocalVectors v;
    v.normal = Sum(Scale(dipward, sinDip), Direction{0, 0, cosDip});
    // Rake is measured from the strike towards up-dip, hence the minus: at rake 90 the slip points
    // straight up the dip.
    v.slip = Sum(Scale(along, cosRake), Scale(downDip, -sinRake));
    return v;
}

// The inverse of VectorsOfPlane. The slip is split along the strike and up the dip, and atan2 of
// the two parts gives the rake with its sign, whatever the slip's length.
PlaneAngles AnglesOfPlane(const FocalVectors& given) {
    FocalVectors v = given;
    // A normal pointing down points into the footwall: the hanging wall's slip is the opposite.
    if (v.normal.up < Ext(0)) v = {Negated(v.normal), Negated(v.slip)};
    const Ext level = sqrt(v.normal.east * v.normal.east + v.normal.north * v.normal.north);
    PlaneAngles a;
    a.dip = Degrees(atan2(level, v.normal.up));
    // The level line with the dip on its right, and the dip direction.
    const Direction along = level.IsZero() ? Direction{0, 1, 0}
                                           : Direction{-(v.normal.north / level), v.normal.east / level, 0};
    const Direction dipward{along.north, -along.east, 0};
    a.strike = Azimuth(along.east, along.north);
    const Ext sinDip = level, cosDip = v.normal.up;
    const Direction downDip = Sum(Scale(dipward, cosDip), Direction{0, 0, -sinDip});
    a.rake = Degrees(atan2(-Dot(v.slip, downDip), Dot(v.slip, along)));
    return a;
}

Mechanism RoundedPlane(const PlaneAngles& angles) {
    const auto rake = static_cast<int>(RoundToInt64(angles.rake));
    // A rake that rounds to -180 becomes 180, the form ParseMechanism gives.
    return {WholeAzimuth(angles.strike), static_cast<int16>(RoundToInt64(angles.dip)),
            static_cast<int16>(rake <= -180 ? rake + 360 : rake)};
}

// Both vectors are turned over together, which leaves the mechanism the same. For 0/90/0 the
// result is the plane 270/90/180.
FocalVectors AuxiliaryOf(const FocalVectors& v) {
    FocalVectors other{v.slip, v.normal};
    if (other.normal.up < Ext(0)) other = {Negated(other.normal), Negated(other.slip)};
    return other;
}

// An axis has two ends, and an upward one is swapped for its opposite. A vertical axis has no
// trend and gets 0.
Axis AxisOf(Direction v) {
    if (v.up > Ext(0)) v = Negated(v);
    const Ext level = sqrt(v.east * v.east + v.north * v.north);
    const Ext plunge = Degrees(atan2(-v.up, level));
    return {level.IsZero() ? int16{0} : WholeAzimuth(Azimuth(v.east, v.north)),
            static_cast<int16>(RoundToInt64(plunge))};
}

// The P axis halves the angle between the normal and the reversed slip. For 0/90/0 it is level and
// trends 135, with T at 45.
Direction PressureOf(const FocalVectors& v) {
    return Scale(Sum(v.normal, Negated(v.slip)), HalfRootTwo());
}
Direction TensionOf(const FocalVectors& v) { return Scale(Sum(v.normal, v.slip), HalfRootTwo()); }

MomentTensor MomentOf(const FocalVectors& v) {
    const std::array<Ext, 3> n{v.normal.east, v.normal.north, v.normal.up};
    const std::array<Ext, 3> u{v.slip.east, v.slip.north, v.slip.up};
    MomentTensor m{};
    for (std::size_t i = 0; i < 3; ++i) {
        // Symmetric in normal and slip, so both nodal planes give the same tensor.
        for (std::size_t j = 0; j < 3; ++j) m[i][j] = n[i] * u[j] + n[j] * u[i];
    }
    return m;
}

SceneMovement MovementOfPlane(const Mechanism& plane, int slip) {
    Ext s, c;
    SinCosOfWholeDegrees(plane.rake, s, c);
    // Right moves the hanging wall along the strike, Down down the dip.
    return {plane.dip, RoundToInt16(Ext(slip) * c), RoundToInt16(-(Ext(slip) * s))};
}

FocalVectors VectorsOfScene(int16 dipAngle, int16 strikeSlip, int16 dipSlip, int16 strike) {
    const FaultDirections f = DirectionsOfFault(dipAngle, strikeSlip, dipSlip);
    // Normal and slip are turned by the same strike, which keeps the angle between them.
    return {TurnedByStrike(f.normal, strike), f.moved ? TurnedByStrike(f.slip, strike) : Direction{0, 0, 0}};
}

}  // namespace model
