// The geometry of the fault-plane view and the stereonet, against plain
// long double calculations made independently here: the net by its formula
// r = R sqrt(2) sin(theta / 2), the fault's vectors by the seismologists'
// formulas from strike, dip and rake.
#include "model/view_geometry.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "ext_support.hpp"
#include "model/mechanism.hpp"

namespace model {
namespace {

using testing_support::LongDoubleOf;

constexpr long double kPiL = 3.141592653589793238462643383279502884L;
constexpr long double kDegree = kPiL / 180;

struct Vec {
    long double east, north, up;
};

Vec Of(Direction d) { return {LongDoubleOf(d.east), LongDoubleOf(d.north), LongDoubleOf(d.up)}; }
long double Dot(Vec a, Vec b) { return a.east * b.east + a.north * b.north + a.up * b.up; }

void ExpectNear(Direction got, Vec want, const std::string& what) {
    const Vec g = Of(got);
    EXPECT_NEAR(static_cast<double>(g.east), static_cast<double>(want.east), 1e-15) << what << " east";
    EXPECT_NEAR(static_cast<double>(g.north), static_cast<double>(want.north), 1e-15) << what << " north";
    EXPECT_NEAR(static_cast<double>(g.up), static_cast<double>(want.up), 1e-15) << what << " up";
}

// The net point of a downward unit vector by the textbook formula.
void NetOfL(Vec v, long double& x, long double& y) {
    const long double theta = std::acos(-v.up);
    const long double r = kNetRadius * std::sqrt(2.0L) * std::sin(theta / 2);
    const long double level = std::hypot(v.east, v.north);
    x = level == 0 ? 0 : r * v.east / level;
    y = level == 0 ? 0 : -r * v.north / level;
}

// Whole pixels of a long double net point, unless it lies too near a half
// for the comparison to mean anything.
bool NearHalf(long double v) { return std::fabs(std::fabs(v - std::floor(v)) - 0.5L) < 1e-9L; }

void ExpectMarks(LineMarks got, Vec v, const std::string& what) {
    if (v.up > 0) v = {-v.east, -v.north, -v.up};
    long double x = 0, y = 0;
    NetOfL(v, x, y);
    const bool level = std::fabs(v.up) < 1e-18L;
    ASSERT_EQ(got.count, level ? 2 : 1) << what;
    if (NearHalf(x) || NearHalf(y)) return;
    const NetPoint want{static_cast<int16>(std::lround(x)), static_cast<int16>(std::lround(y))};
    // A level line's two ends, in either order.
    const bool swapped = level && got.points[1] == want;
    EXPECT_EQ(got.points[swapped ? 1 : 0], want) << what << " at " << x << ", " << y;
    if (level) {
        EXPECT_EQ(got.points[swapped ? 0 : 1], (NetPoint{static_cast<int16>(-want.x), static_cast<int16>(-want.y)})) << what;
    }
}

TEST(Net, EqualAreaProjectionOfDirections) {
    const long double h = std::sqrt(0.5L);
    struct Case {
        const char* name;
        Direction v;
        NetPoint point;
        long double radius;  // the distance from the centre, unrounded
    };
    const Ext half = Ext::Scaled(1, -1);
    const Ext rootHalf = testing_support::ExtOf(h);
    const Case cases[] = {
        {"vertical", {0, 0, -1}, {0, 0}, 0},
        {"north", {0, 1, 0}, {0, -80}, 80},
        {"east", {1, 0, 0}, {80, 0}, 80},
        {"south", {0, -1, 0}, {0, 80}, 80},
        {"west", {-1, 0, 0}, {-80, 0}, 80},
        {"45 down to the east", {rootHalf, 0, -rootHalf}, {43, 0}, 80 * std::sqrt(2.0L) * std::sin(22.5L * kDegree)},
        {"plunging 60 to the north", {0, half, -testing_support::ExtOf(std::sqrt(0.75L))}, {0, -29},
         80 * std::sqrt(2.0L) * std::sin(15 * kDegree)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NetPointOf(c.v, kNetRadius), c.point) << c.name;
        Ext x, y;
        NetCoordinates(c.v, Ext(kNetRadius), x, y);
        EXPECT_NEAR(static_cast<double>(std::hypot(LongDoubleOf(x), LongDoubleOf(y))), static_cast<double>(c.radius), 1e-15)
            << c.name;
    }
    // A line plunging 30 towards the south-west (225): theta 60 from the vertical.
    const Ext c30 = testing_support::ExtOf(std::cos(30 * kDegree)), s30 = half;
    const Direction sw{-(c30 * rootHalf), -(c30 * rootHalf), -s30};
    const long double r = 80 * std::sqrt(2.0L) * std::sin(30 * kDegree);
    EXPECT_EQ(NetPointOf(sw, kNetRadius),
              (NetPoint{static_cast<int16>(std::lround(-r * h)), static_cast<int16>(std::lround(r * h))}));
    // A line is plotted by its downward end; a level one by both ends.
    EXPECT_EQ(MarksOfLine({0, 0, 1}, kNetRadius).points[0], (NetPoint{0, 0}));
    const LineMarks level = MarksOfLine({1, 0, 0}, kNetRadius);
    ASSERT_EQ(level.count, 2);
    EXPECT_EQ(level.points[0], (NetPoint{80, 0}));
    EXPECT_EQ(level.points[1], (NetPoint{-80, 0}));
}

// The hanging wall's normal and slip by strike, dip and rake (the rake from
// -180 to 180, measured from the strike with the plane dipping to its right).
struct Reference {
    Vec normal, slip, p, t;
};
Reference ReferenceOf(int dipAngle, int strikeSlip, int dipSlip) {
    const bool over = dipAngle > 90;
    const long double strike = (over ? 180 : 0) * kDegree, dip = (over ? 180 - dipAngle : dipAngle) * kDegree;
    const long double rake = over ? std::atan2(static_cast<long double>(dipSlip), static_cast<long double>(strikeSlip))
                                  : std::atan2(static_cast<long double>(-dipSlip), static_cast<long double>(strikeSlip));
    // North, east, down.
    const long double nN = -std::sin(dip) * std::sin(strike), nE = std::sin(dip) * std::cos(strike), nD = -std::cos(dip);
    const long double dN = std::cos(rake) * std::cos(strike) + std::cos(dip) * std::sin(rake) * std::sin(strike);
    const long double dE = std::cos(rake) * std::sin(strike) - std::cos(dip) * std::sin(rake) * std::cos(strike);
    const long double dD = -std::sin(rake) * std::sin(dip);
    Reference r;
    r.normal = {nE, nN, -nD};
    r.slip = {dE, dN, -dD};
    const long double k = 1 / std::sqrt(2.0L);
    r.p = {(nE - dE) * k, (nN - dN) * k, (-nD + dD) * k};
    r.t = {(nE + dE) * k, (nN + dN) * k, (-nD - dD) * k};
    return r;
}

TEST(FocalMechanism, AxesAgainstStrikeDipAndRake) {
    struct Movement {
        const char* name;
        int16 strikeSlip, dipSlip;
    };
    const Movement movements[] = {{"down", 0, 20},  {"up", 0, -20},    {"right", -20, 0},
                                  {"left", 20, 0},  {"oblique", 12, 20}, {"oblique up right", -7, -15}};
    for (const int16 dip : {30, 60, 90, 110}) {
        for (const Movement& m : movements) {
            const std::string what = std::to_string(dip) + " " + m.name;
            const FaultDirections f = DirectionsOfFault(dip, m.strikeSlip, m.dipSlip);
            const Reference r = ReferenceOf(dip, m.strikeSlip, m.dipSlip);
            ASSERT_TRUE(f.moved) << what;
            ExpectNear(f.normal, r.normal, what + " normal");
            ExpectNear(f.slip, r.slip, what + " slip");
            ExpectNear(PressureAxis(f), r.p, what + " P");
            ExpectNear(TensionAxis(f), r.t, what + " T");

            StereonetGeometry net;
            ComputeStereonet(dip, m.strikeSlip, m.dipSlip, net);
            ExpectMarks(net.slip, r.slip, what + " slip on the net");
            ExpectMarks(net.pressure, r.p, what + " P on the net");
            ExpectMarks(net.tension, r.t, what + " T on the net");
            // T lies in the compressional quadrants, P outside them, as seismology shades the ball.
            const QuadrantTest test = QuadrantTestOf(f);
            for (int i = 0; i < net.tension.count; ++i) {
                const NetPoint t = net.tension.points[static_cast<std::size_t>(i)];
                if (t.x * t.x + t.y * t.y < 78 * 78) {
                    EXPECT_TRUE(Compressional(test, t.x, t.y, kNetRadius)) << what;
                }
            }
            for (int i = 0; i < net.pressure.count; ++i) {
                const NetPoint p = net.pressure.points[static_cast<std::size_t>(i)];
                if (p.x * p.x + p.y * p.y < 78 * 78) {
                    EXPECT_FALSE(Compressional(test, p.x, p.y, kNetRadius)) << what;
                }
            }
        }
    }
}

// Every point of a great circle is the projection, in the model's numbers,
// of its direction h cos t + w sin t (3 degrees apart), for planes of every
// dip and strike, the steep and the nearly level among them.
TEST(FocalMechanism, GreatCircleIsTheNetPointOfEachStep) {
    for (int16 dip = 1; dip <= 180; dip = static_cast<int16>(dip + 3)) {
        for (const int16 strike : {0, 17, 90, 145, 200, 333}) {
            const FaultDirections f = DirectionsOfFault(dip, 5, 9);
            for (const Direction n : {TurnedByStrike(f.normal, strike), TurnedByStrike(f.slip, strike)}) {
                GreatCircle circle{};
                if (!GreatCircleOf(n, kNetRadius, circle)) continue;
                const Ext k = sqrt(n.east * n.east + n.north * n.north);
                const Direction h{-(n.north / k), n.east / k, 0};
                const Direction w{h.north * n.up, -(h.east * n.up), -k};
                for (int i = 0; i < kCirclePoints; ++i) {
                    Ext s, c;
                    SinCosOfWholeDegrees(static_cast<int16>(i * 3), s, c);
                    const Direction v{h.east * c + w.east * s, h.north * c + w.north * s, w.up * s};
                    ASSERT_EQ(circle[static_cast<std::size_t>(i)], NetPointOf(v, kNetRadius))
                        << "dip " << dip << " strike " << strike << " step " << i;
                }
            }
        }
    }
}

// The shading found row by row from the circles' crossings is the exact
// quadrant test's at every pixel: across the dips, slips on every side,
// turned to strikes that lay a vertical plane along a row or a column, and
// the level planes, whose circle is the primitive.
TEST(FocalMechanism, FillIsTheExactTestAtEveryPixel) {
    constexpr int kSlips[][2] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}, {6, 10}, {-12, 5}, {7, -3}, {-1, -40}, {33, 2}};
    constexpr int16 kStrikes[] = {0, 37, 90, 180, 233, 270, 301};
    StereonetGeometry net;  // one for all, as the panel keeps it: what it keeps of a plane must follow the plane
    for (int16 dip = 0; dip <= 180; dip = static_cast<int16>(dip + (dip % 45 == 0 ? 1 : 11))) {
        for (const int16 strike : kStrikes) {
            for (const auto& slip : kSlips) {
                FaultDirections fault = DirectionsOfFault(dip, static_cast<int16>(slip[0]), static_cast<int16>(slip[1]));
                fault.normal = TurnedByStrike(fault.normal, strike);
                fault.slip = TurnedByStrike(fault.slip, strike);
                ComputeStereonet(fault, net);
                const QuadrantTest test = QuadrantTestOf(fault);
                for (int y = -kNetRadius; y <= kNetRadius; ++y) {
                    for (int x = -kNetRadius; x <= kNetRadius; ++x) {
                        const bool inside = x * x + y * y <= kNetRadius * kNetRadius;
                        ASSERT_EQ(IsCompressional(net, x, y), inside && Compressional(test, x, y, kNetRadius))
                            << "dip " << dip << " slip " << slip[0] << "/" << slip[1] << " strike " << strike << " at " << x
                            << ", " << y;
                    }
                }
            }
        }
    }
}

// Every pixel of the disc is shaded exactly where (v . n)(v . d) > 0 for the
// direction that projects to it, except within a hair of a nodal plane.
TEST(FocalMechanism, FillAgreesWithTheQuadrantsPixelByPixel) {
    struct Case {
        int16 dip, strikeSlip, dipSlip;
    };
    for (const Case c : {Case{30, 0, 20}, Case{60, 0, -20}, Case{90, -20, 0}, Case{45, 12, 20}, Case{110, -7, -15}}) {
        StereonetGeometry net;
        ComputeStereonet(c.dip, c.strikeSlip, c.dipSlip, net);
        const Reference r = ReferenceOf(c.dip, c.strikeSlip, c.dipSlip);
        int shaded = 0, disc = 0;
        for (int y = -kNetRadius; y <= kNetRadius; ++y) {
            for (int x = -kNetRadius; x <= kNetRadius; ++x) {
                const long double r2 = x * x + y * y, big = kNetRadius * kNetRadius;
                if (r2 > big) {
                    ASSERT_FALSE(IsCompressional(net, x, y)) << "outside at " << x << ", " << y;
                    continue;
                }
                ++disc;
                const long double up = r2 / big - 1, k = std::sqrt(2 * big - r2) / big;
                const Vec v{x * k, -y * k, up};
                const long double product = Dot(v, r.normal) * Dot(v, r.slip);
                shaded += IsCompressional(net, x, y) ? 1 : 0;
                if (std::fabs(product) < 1e-9L) continue;
                ASSERT_EQ(IsCompressional(net, x, y), product > 0)
                    << "dip " << c.dip << " slip " << c.strikeSlip << "/" << c.dipSlip << " at " << x << ", " << y;
            }
        }
        // Two quadrants of equal area each.
        EXPECT_NEAR(shaded, disc / 2, disc / 50) << "dip " << c.dip;
    }
}

TEST(FocalMechanism, CentreOfTheBallForPureDipSlip) {
    for (const int16 dip : {30, 60}) {
        StereonetGeometry net;
        ComputeStereonet(dip, 0, 20, net);
        EXPECT_FALSE(IsCompressional(net, 0, 0)) << "normal at " << dip;
        ComputeStereonet(dip, 0, -20, net);
        EXPECT_TRUE(IsCompressional(net, 0, 0)) << "reverse at " << dip;
    }
    // Beyond 90 degrees Down moves the footwall down: the hanging wall goes up.
    StereonetGeometry net;
    ComputeStereonet(110, 0, 20, net);
    EXPECT_TRUE(IsCompressional(net, 0, 0));
}

// The fault plane's great circle runs from N to S through the point of its
// dip line, on the side it dips to; its pole lies opposite.
TEST(Net, FaultPlaneAndPole) {
    for (const int16 dip : {12, 30, 45, 60, 89, 90, 91, 110}) {
        StereonetGeometry net;
        ComputeStereonet(dip, 0, 0, net);
        EXPECT_FALSE(net.moved);
        const bool over = dip > 90;
        const long double trueDip = (over ? 180 - dip : dip) * kDegree;
        const int side = over ? -1 : 1;
        EXPECT_EQ(net.faultPlane.front(), (NetPoint{0, static_cast<int16>(over ? 80 : -80)})) << dip;
        EXPECT_EQ(net.faultPlane.back(), (NetPoint{0, static_cast<int16>(over ? -80 : 80)})) << dip;
        const long double middle = 80 * std::sqrt(1 - std::sin(trueDip));
        EXPECT_EQ(net.faultPlane[kCirclePoints / 2], (NetPoint{static_cast<int16>(side * std::lround(middle)), 0})) << dip;
        const long double pole = 80 * std::sqrt(1 - std::cos(trueDip));
        // A vertical plane's pole is level: both its ends, on the primitive.
        ASSERT_EQ(net.pole.count, dip == 90 ? 2 : 1) << dip;
        EXPECT_EQ(net.pole.points[net.pole.count - 1], (NetPoint{static_cast<int16>(-side * std::lround(pole)), 0})) << dip;
    }
}

// A vertical fault slipping down the dip: the auxiliary plane is horizontal, the primitive.
TEST(Net, AuxiliaryPlaneOfAVerticalDipSlip) {
    StereonetGeometry net;
    ComputeStereonet(90, 0, 20, net);
    EXPECT_TRUE(net.auxiliaryIsPrimitive);
    ComputeStereonet(90, 20, 0, net);
    EXPECT_FALSE(net.auxiliaryIsPrimitive);
    // A vertical plane striking east-west: a straight line through the centre.
    EXPECT_EQ(net.auxiliaryPlane[kCirclePoints / 2], (NetPoint{0, 0}));
    EXPECT_EQ(net.auxiliaryPlane.front().y, 0);
}

TEST(FaultPlaneView, ArrowPartsAndRakeArc) {
    struct Case {
        int16 strikeSlip, dipSlip;
        NetPoint tip;
        int16 rake;
        int arcCount;
        NetPoint arcEnd;
    };
    const Case cases[] = {
        {20, 20, {70, 70}, 45, kArcPoints, {17, 17}},
        {-10, 40, {-18, 70}, 76, kArcPoints, {-6, 23}},
        {0, -8, {0, -70}, 90, kArcPoints, {0, -24}},
        {-6, 0, {-70, 0}, 0, 0, {}},
        {-120, 1, {-70, 1}, 1, kArcPoints, {-24, 0}},
        {-1, 120, {-1, 70}, 89, kArcPoints, {0, 24}},
    };
    for (const Case& c : cases) {
        FaultPlaneGeometry g;
        ComputeFaultPlane(c.strikeSlip, c.dipSlip, g);
        const std::string what = std::to_string(c.strikeSlip) + "/" + std::to_string(c.dipSlip);
        EXPECT_TRUE(g.moved) << what;
        EXPECT_EQ(g.tip, c.tip) << what;
        EXPECT_EQ(g.rake, c.rake) << what;
        ASSERT_EQ(g.arcCount, c.arcCount) << what;
        if (c.arcCount == 0) continue;
        // From the strike, on the side the strike slip went, to the slip.
        EXPECT_EQ(g.arc.front(), (NetPoint{static_cast<int16>(c.strikeSlip < 0 ? -24 : 24), 0})) << what;
        EXPECT_EQ(g.arc.back(), c.arcEnd) << what;
    }
    FaultPlaneGeometry still;
    ComputeFaultPlane(0, 0, still);
    EXPECT_FALSE(still.moved);
    EXPECT_EQ(still.arcCount, 0);
}

}  // namespace
}  // namespace model
