// Focal mechanisms against plain long double calculations made here with
// the seismologists' formulas (north, east, down): the vectors of strike,
// dip and rake, their angles back, the auxiliary plane and the moment tensor.
#include "model/mechanism.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ext_support.hpp"

namespace model {
namespace {

using testing_support::LongDoubleOf;

// The L suffix matters: without it the literal would be read as a double, and the reference values
// would carry a double's rounding from the start.
constexpr long double kPiL = 3.141592653589793238462643383279502884L;
constexpr long double kDegree = kPiL / 180;

// Down is positive, so a vector that points upward has a negative d.
struct Ned {
    long double n, e, d;
};
struct PlaneL {
    long double strike, dip, rake;
};

// Takes degrees and returns two unit vectors at right angles. The normal points up for dips below
// 90; the slip is cos(rake) along strike plus sin(rake) up the plane. For 0/60/90 the normal is
// (0, 0.866, -0.5) and the slip (0, -0.5, -0.866), up and to the west.
void VectorsL(PlaneL p, Ned& normal, Ned& slip) {
    const long double s = p.strike * kDegree, d = p.dip * kDegree, r = p.rake * kDegree;
    normal = {-std::sin(d) * std::sin(s), std::sin(d) * std::cos(s), -std::cos(d)};
    slip = {std::cos(r) * std::cos(s) + std::sin(r) * std::cos(d) * std::sin(s),
            std::cos(r) * std::sin(s) - std::sin(r) * std::cos(d) * std::cos(s), -std::sin(r) * std::sin(d)};
}

// Inverts VectorsL and expects unit vectors at right angles. Strike comes back from 0 to 360, dip
// from 0 to 90 and rake from -180 to 180. The rake is divided by the sine of the dip, so strike
// and rake mean nothing for a level plane; ExpectSamePlane leaves them out there.
PlaneL AnglesL(Ned normal, Ned slip) {
    // The angle formulas need an upward normal. Both vectors must turn together: reversing one
    // alone would reverse the movement, while reversing both leaves it the same.
    if (normal.d > 0) {
        normal = {-normal.n, -normal.e, -normal.d};
        slip = {-slip.n, -slip.e, -slip.d};
    }
    // Rounding can leave a unit vector's part slightly above 1, where acos gives NaN. No lower
    // limit is needed, since the turn above makes -normal.d zero or more.
    const long double d = std::acos(std::fmin(1.0L, -normal.d));
    const long double s = std::atan2(-normal.n, normal.e);
    // The first argument reduces to sin(rake), the second, the slip's part along strike, to
    // cos(rake), so atan2 finds the right quadrant.
    const long double r = std::atan2(-slip.d / std::sin(d), slip.n * std::cos(s) + slip.e * std::sin(s));
    long double strike = s / kDegree;
    if (strike < 0) strike += 360;
    return {strike, d / kDegree, r / kDegree};
}

// The auxiliary plane by the textbook: the slip and the normal exchanged.
PlaneL AuxiliaryL(PlaneL p) {
    Ned n{}, u{};
    VectorsL(p, n, u);
    // For 0/60/90 the slip (0, -0.5, -0.866) becomes the normal: dip acos(0.866) = 30, strike 180,
    // and the old normal gives a rake of 90.
    return AnglesL(u, n);
}

// Angles compared round the circle.
long double Apart(long double a, long double b) {
    // 359.9 and 0.1 differ by 359.8, which becomes 0.2; rakes of -180 and 180 come out 0 apart.
    // The fmod also takes in the strikes above 360 that ExpectSamePlane makes by adding 180.
    long double d = std::fmod(std::fabs(a - b), 360.0L);
    return d > 180 ? 360 - d : d;
}

// The same plane, allowing the two ways a vertical plane is written.
void ExpectSamePlane(PlaneAngles got, PlaneL want, long double tolerance, const std::string& what) {
    const PlaneL g{LongDoubleOf(got.strike), LongDoubleOf(got.dip), LongDoubleOf(got.rake)};
    EXPECT_NEAR(static_cast<double>(g.dip), static_cast<double>(want.dip), static_cast<double>(tolerance)) << what;
    if (want.dip < 1e-6L) return;  // a level plane has no strike
    const bool same = Apart(g.strike, want.strike) <= tolerance && Apart(g.rake, want.rake) <= tolerance;
    // At a dip of 90 rounding alone decides which side the normal points to, so 10/90/30 may
    // equally come back as 190/90/-30.
    const bool turned = std::fabs(want.dip - 90) < 1e-6L && Apart(g.strike, want.strike + 180) <= tolerance &&
                        Apart(g.rake, -want.rake) <= tolerance;
    EXPECT_TRUE(same || turned) << what << ": got " << static_cast<double>(g.strike) << "/"
                                << static_cast<double>(g.dip) << "/" << static_cast<double>(g.rake) << ", want "
                                << static_cast<double>(want.strike) << "/" << static_cast<double>(want.dip) << "/"
                                << static_cast<double>(want.rake);
}

// The moment tensor of unit moment (north, east, down) by the textbook.
std::array<long double, 6> MomentL(PlaneL p) {
    const long double s = p.strike * kDegree, d = p.dip * kDegree, r = p.rake * kDegree;
    using std::cos;
    using std::sin;
    // These are the products n_i u_j + n_j u_i of the vectors from VectorsL, written out in
    // angles. Exchanging normal and slip leaves them unchanged, and the first three add up to
    // zero. For 0/90/0 only ne remains, and it is 1.
    return {-(sin(d) * cos(r) * sin(2 * s) + sin(2 * d) * sin(r) * sin(s) * sin(s)),
            sin(d) * cos(r) * sin(2 * s) - sin(2 * d) * sin(r) * cos(s) * cos(s),
            sin(2 * d) * sin(r),
            sin(d) * cos(r) * cos(2 * s) + 0.5L * sin(2 * d) * sin(r) * sin(2 * s),
            -(cos(d) * cos(r) * cos(s) + cos(2 * d) * sin(r) * sin(s)),
            -(cos(d) * cos(r) * sin(s) - cos(2 * d) * sin(r) * cos(s))};  // nn ee dd ne nd ed
}

template <typename Each>
void ForSweep(Each each) {
    // Steps of 23 give the strikes 0, 23, ... 345, which meet the quadrant limits only at 0.
    for (int strike = 0; strike < 360; strike += 23) {
        for (int dip = kLowestDip; dip <= 90; dip += 6) {
            for (int rake = -180; rake <= 180; rake += 15) each(Mechanism{static_cast<int16>(strike), static_cast<int16>(dip), static_cast<int16>(rake)});
        }
        // Vertical planes are visited here whatever kLowestDip is, since the steps of 6 above
        // reach 90 only from some starting dips.
        for (const int rake : {-90, 0, 90, 180}) each(Mechanism{static_cast<int16>(strike), 90, static_cast<int16>(rake)});
    }
}

std::string Named(const Mechanism& m) {
    return std::to_string(m.strike) + "/" + std::to_string(m.dip) + "/" + std::to_string(m.rake);
}

TEST(Mechanism, ThroughTheSceneAndBackWithinTheRounding) {
    // Each part rounded to a whole unit of 40 moves the rake by at most atan(0.5 sqrt 2 / 40).
    const long double rounding = std::atan(std::sqrt(0.5L) / kMechanismSlip) / kDegree;
    ForSweep([&](const Mechanism& m) {
        // Only the two slip parts are rounded to whole units. Dip and strike pass through as they
        // are, so they must return to within 1e-12, while the rake is allowed about 1.01 degrees
        // for a slip of 40.
        const SceneMovement scene = MovementOfPlane(m);
        EXPECT_EQ(scene.dipAngle, m.dip);
        const PlaneAngles back = AnglesOfPlane(VectorsOfScene(scene.dipAngle, scene.strikeSlip, scene.dipSlip, m.strike));
        EXPECT_LT(Apart(LongDoubleOf(back.strike), m.strike), 1e-12L) << Named(m);
        EXPECT_NEAR(static_cast<double>(LongDoubleOf(back.dip)), m.dip, 1e-12) << Named(m);
        EXPECT_LE(Apart(LongDoubleOf(back.rake), m.rake), rounding) << Named(m);
    });
}

TEST(Mechanism, AuxiliaryPlaneAsTheTextbookGivesIt) {
    ForSweep([](const Mechanism& m) {
        const PlaneL want = AuxiliaryL({static_cast<long double>(m.strike), static_cast<long double>(m.dip),
                                        static_cast<long double>(m.rake)});
        // The sweep yields auxiliary planes that are vertical (a rake of 0) and level (90 at a dip
        // of 90), so the angles cannot simply be compared one by one.
        ExpectSamePlane(AnglesOfPlane(AuxiliaryOf(VectorsOfPlane(m))), want, 1e-9L, Named(m));
    });
}

// Pure dip slip: the auxiliary plane strikes along the fault's dip direction
// turned a right angle, the other way up; a vertical strike slip's plane is
// the vertical plane across it.
TEST(Mechanism, AuxiliaryPlanesOfTheSpecialCases) {
    const struct {
        Mechanism fault, auxiliary;
    } cases[] = {
        {{0, 60, 90}, {180, 30, 90}},    {{0, 60, -90}, {180, 30, -90}}, {{122, 42, 90}, {302, 48, 90}},
        {{40, 45, -90}, {220, 45, -90}}, {{0, 90, 0}, {270, 90, 180}},   {{0, 90, 180}, {90, 90, 0}},
    };
    for (const auto& c : cases) {
        // This comparison is exact, so it also settles how a vertical plane is written: 270/90/180
        // passes, the equivalent 90/90/-180 does not.
        EXPECT_EQ(RoundedPlane(AnglesOfPlane(AuxiliaryOf(VectorsOfPlane(c.fault)))), c.auxiliary) << Named(c.fault);
    }
}

TEST(Mechanism, BothPlanesGiveTheSameMomentTensor) {
    ForSweep([](const Mechanism& m) {
        const PlaneL first{static_cast<long double>(m.strike), static_cast<long double>(m.dip),
                           static_cast<long double>(m.rake)};
        const PlaneAngles other = AnglesOfPlane(AuxiliaryOf(VectorsOfPlane(m)));
        const PlaneL second{LongDoubleOf(other.strike), LongDoubleOf(other.dip), LongDoubleOf(other.rake)};
        const auto a = MomentL(first), b = MomentL(second);
        for (std::size_t i = 0; i < a.size(); ++i) EXPECT_NEAR(static_cast<double>(a[i]), static_cast<double>(b[i]), 1e-9) << Named(m) << " " << i;
        // The program's own tensor of either plane, against the textbook's of the first.
        const MomentTensor own = MomentOf(AuxiliaryOf(VectorsOfPlane(m)));
        // The program's axes run east, north, up, so own[1][1] is north-north. Turning down into
        // up changes the sign of a part with one vertical index, hence -a[4] below, and leaves
        // a[2], with two, as it is.
        const long double mNorthNorth = LongDoubleOf(own[1][1]), mUpUp = LongDoubleOf(own[2][2]);
        const long double mEastNorth = LongDoubleOf(own[0][1]), mNorthUp = LongDoubleOf(own[1][2]);
        EXPECT_NEAR(static_cast<double>(mNorthNorth), static_cast<double>(a[0]), 1e-12) << Named(m);
        EXPECT_NEAR(static_cast<double>(mUpUp), static_cast<double>(a[2]), 1e-12) << Named(m);
        EXPECT_NEAR(static_cast<double>(mEastNorth), static_cast<double>(a[3]), 1e-12) << Named(m);
        EXPECT_NEAR(static_cast<double>(mNorthUp), static_cast<double>(-a[4]), 1e-12) << Named(m);
    });
}

// A vertical strike slip at any strike has level P and T: each marked at both ends of the net.
TEST(Mechanism, LevelAxesAreMarkedAtBothEnds) {
    for (const int16 strike : {0, 40, 122, 300}) {
        // Normal and slip are both level here, and P and T lie halfway between them in the same
        // level plane, so their plunge is 0.
        const FocalVectors v = VectorsOfPlane({strike, 90, 0});
        StereonetGeometry net;
        ComputeStereonet(FaultDirections{v.normal, {}, v.slip, true}, net);
        EXPECT_EQ(net.pressure.count, 2) << strike;
        EXPECT_EQ(net.tension.count, 2) << strike;
        EXPECT_EQ(AxisOf(PressureOf(v)).plunge, 0) << strike;
    }
}

// The strike-slip part is 40 cos(rake) and the dip-slip part -40 sin(rake), positive down the
// plane. A rake of 109 gives -13.02 and -37.82, rounded to -13 and -38.
TEST(Mechanism, SceneMovementOfARake) {
    const struct {
        Mechanism plane;
        SceneMovement scene;
    } cases[] = {
        {{0, 60, 0}, {60, 40, 0}},       // left-lateral: the right block away
        {{0, 60, 180}, {60, -40, 0}},    // right-lateral
        {{0, 60, -90}, {60, 0, 40}},     // normal: down the plane
        {{0, 60, 90}, {60, 0, -40}},     // reverse
        {{122, 42, 109}, {42, -13, -38}},
    };
    for (const auto& c : cases) EXPECT_EQ(MovementOfPlane(c.plane), c.scene) << Named(c.plane);
}

TEST(Mechanism, BadMechanismsGiveTheirReason) {
    const struct {
        std::string_view text, message;
    } cases[] = {
        {"122/42", "three whole numbers, strike/dip/rake, such as 122/42/109: 122/42"},
        {"122/42/109/3", "three whole numbers, strike/dip/rake, such as 122/42/109: 122/42/109/3"},
        {"north/42/109", "three whole numbers, strike/dip/rake, such as 122/42/109: north/42/109"},
        {"122.5/42/109", "three whole numbers, strike/dip/rake, such as 122/42/109: 122.5/42/109"},
        {"", "three whole numbers, strike/dip/rake, such as 122/42/109"},
        {"361/42/109", "the strike lies from 0\u00b0 to 360\u00b0: 361"},
        {"-1/42/109", "the strike lies from 0\u00b0 to 360\u00b0: -1"},
        {"122/91/109", "the dip lies from 0\u00b0 to 90\u00b0: 91"},
        {"122/-5/109", "the dip lies from 0\u00b0 to 90\u00b0: -5"},
        {"122/10/109", "dips below 12\u00b0 cannot be drawn: 10"},
        {"122/42/181", "the rake lies from -180\u00b0 to 180\u00b0: 181"},
        {"122/42/-200", "the rake lies from -180\u00b0 to 180\u00b0: -200"},
    };
    // A malformed text is quoted whole in its message, a number out of range alone, and an empty
    // text leaves out the colon too. A dip of 10 is within 0 to 90 but still refused, with a
    // message of its own.
    for (const auto& c : cases) {
        Mechanism m{};
        const MechanismCheck check = ParseMechanism(c.text, m);
        EXPECT_NE(check.problem, MechanismProblem::none) << c.text;
        EXPECT_EQ(MechanismMessage(check, c.text, lang::Language::en, "\u00b0"), c.message) << c.text;
    }
    const struct {
        std::string_view text;
        Mechanism m;
    } good[] = {{"122/42/109", {122, 42, 109}}, {" 360 / 12 / -180 ", {0, 12, 180}}, {"0/90/+5", {0, 90, 5}}};
    // Spaces and a plus sign are accepted, and both ends of the ranges are allowed but stored in
    // one form: a strike of 360 becomes 0 and a rake of -180 becomes 180.
    for (const auto& c : good) {
        Mechanism m{};
        EXPECT_EQ(ParseMechanism(c.text, m).problem, MechanismProblem::none) << c.text;
        EXPECT_EQ(m, c.m) << c.text;
    }
}

}  // namespace
}  // namespace model
