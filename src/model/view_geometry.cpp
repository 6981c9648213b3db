// The geometry of the fault-plane view and the stereonet, in the model's numbers and integers.
#include "model/view_geometry.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "model/angles.hpp"

namespace model {

namespace {

__extension__ typedef __int128 i128;

// Sine and cosine of whole degrees, exact at 0, 90 and 180.
void SinCosOfDegrees(int degrees, Ext& s, Ext& c) {
    switch (degrees) {
        case 0: s = 0, c = 1; return;
        case 90: s = 1, c = 0; return;
        case 180: s = 0, c = -1; return;
        default: break;
    }
    const Ext radians = Ext(degrees) * kPi / k180;
    s = sin(radians);
    c = cos(radians);
}

Direction Scale(Direction v, Ext by) { return {v.east * by, v.north * by, v.up * by}; }
Direction Negated(Direction v) { return {-v.east, -v.north, -v.up}; }
Direction Sum(Direction a, Direction b) { return {a.east + b.east, a.north + b.north, a.up + b.up}; }
Direction Difference(Direction a, Direction b) { return {a.east - b.east, a.north - b.north, a.up - b.up}; }

Ext HalfRootTwo() {
    static const Ext value = sqrt(Ext(2)) / Ext(2);
    return value;
}

// x * 2^30 to the nearest integer, halves to even (|x| well below 2^32; the
// product is exact).
std::int64_t FixedOf(Ext x) { return numbers::RoundToInt64(x * Ext::Scaled(1, 30)); }

// The sign of sqrt(rootOf) * a - b, rootOf > 0, exactly.
int SignOfRootForm(std::int64_t a, std::int64_t b, std::int64_t rootOf) {
    if (a == 0) return b > 0 ? -1 : (b < 0 ? 1 : 0);
    const int signA = a > 0 ? 1 : -1;
    if (b == 0 || (b > 0) != (a > 0)) return signA;
    const i128 left = i128{rootOf} * a * a;
    const i128 right = i128{b} * b;
    if (left == right) return 0;
    return left > right ? signA : -signA;
}

// The unit vectors along the great circle's polyline: 3 degrees apart.
struct CircleSteps {
    std::array<Ext, kCirclePoints> cosine{}, sine{};
    std::array<double, kCirclePoints> cosineDouble{}, sineDouble{};
};
const CircleSteps& StepsOfCircle() {
    static const CircleSteps steps = [] {
        CircleSteps s;
        for (int i = 0; i < kCirclePoints; ++i) {
            SinCosOfDegrees(i * 180 / (kCirclePoints - 1), s.sine[static_cast<std::size_t>(i)],
                            s.cosine[static_cast<std::size_t>(i)]);
            s.sineDouble[static_cast<std::size_t>(i)] = s.sine[static_cast<std::size_t>(i)].ToDouble();
            s.cosineDouble[static_cast<std::size_t>(i)] = s.cosine[static_cast<std::size_t>(i)].ToDouble();
        }
        return s;
    }();
    return steps;
}


// --- the compressional pixels, row by row ---------------------------------------
//
// Along a row the quadrant test changes only where the row crosses one of
// the two great circles. The circles are followed in doubles, finely enough
// that every crossing lies within kGuideMargin of a step's box; the pixel on
// the far side of each crossing is marked, and the row's ends where they lie
// on the primitive (a level plane's sign is 0 there alone).
// The exact test then decides every marked pixel, and the first pixel of each
// run of unmarked ones, which the whole run shares. The doubles only choose
// where to look: the pixels are the exact test's alone.

constexpr int kGuideSteps = 256;
// The net's scale is at most R pixels a radian, so a point between two steps
// lies within R * pi / kGuideSteps / 2 (0.49) of one of them; with room for the
// doubles' rounding and the fixed point of the exact test.
constexpr double kGuideMargin = 0.55;
constexpr double kPiDouble = 3.14159265358979323846;

struct GuideSteps {
    std::array<double, kGuideSteps + 1> cosine{}, sine{};
};
const GuideSteps& StepsOfGuide() {
    static const GuideSteps steps = [] {
        GuideSteps s;
        for (int i = 0; i <= kGuideSteps; ++i) {
            const double t = kPiDouble * i / kGuideSteps;
            s.cosine[static_cast<std::size_t>(i)] = std::cos(t);
            s.sine[static_cast<std::size_t>(i)] = std::sin(t);
        }
        return s;
    }();
    return steps;
}

// The whole pixels from the net's centre within each row of the disc.
struct RowReach {
    std::array<int, kNetSpan> half{};
};
const RowReach& ReachOfRows() {
    static const RowReach reach = [] {
        RowReach r;
        for (int y = -kNetRadius; y <= kNetRadius; ++y) {
            int w = 0;
            while ((w + 1) * (w + 1) + y * y <= kNetRadius * kNetRadius) ++w;
            r.half[static_cast<std::size_t>(y + kNetRadius)] = w;
        }
        return r;
    }();
    return reach;
}

// Sets the columns first..last (0 .. kNetSpan - 1) of a row.
void SetColumns(NetRow& row, int first, int last) {
    if (first / 64 == last / 64 && last - first < 63) {
        row[static_cast<std::size_t>(first / 64)] |= ((std::uint64_t{1} << (last - first + 1)) - 1) << (first % 64);
        return;
    }
    for (int word = first / 64; word <= last / 64; ++word) {
        const int from = std::max(first, word * 64) - word * 64, to = std::min(last, word * 64 + 63) - word * 64;
        const std::uint64_t ones = to - from == 63 ? ~std::uint64_t{0} : ((std::uint64_t{1} << (to - from + 1)) - 1) << from;
        row[static_cast<std::size_t>(word)] |= ones;
    }
}

// Marks the pixels beyond the crossings of the great circle of this normal
// with the rows (nothing for a level plane: its circle is the primitive).
void MarkCrossings(const Direction& normal, NetRows& marks) {
    const double ne = normal.east.ToDouble(), nn = normal.north.ToDouble(), nu = normal.up.ToDouble();
    const double level = ne * ne + nn * nn;
    if (level == 0) return;
    const double k = std::sqrt(level);
    const double he = -nn / k, hn = ne / k;
    const double we = hn * nu, wn = -he * nu;
    const GuideSteps& steps = StepsOfGuide();
    const double radius = kNetRadius;
    double px = 0, py = 0;
    for (std::size_t i = 0; i <= kGuideSteps; ++i) {
        const double c = steps.cosine[i], s = steps.sine[i];
        const double factor = radius / std::sqrt(1 + k * s);
        const double x = (he * c + we * s) * factor, y = -((hn * c + wn * s) * factor);
        if (i > 0) {
            // In columns and rows (0 .. kNetSpan - 1) plus kShift, where every
            // bound is positive and floor is truncation.
            constexpr double kShift = 2, kOffset = kNetRadius + kShift;
            const auto floorOf = [](double v) { return static_cast<int>(v) - static_cast<int>(kShift); };
            const auto ceilOf = [](double v) {
                const int whole = static_cast<int>(v);
                return whole + (static_cast<double>(whole) < v ? 1 : 0) - static_cast<int>(kShift);
            };
            const int top = std::max(0, ceilOf(std::min(py, y) + kOffset - kGuideMargin));
            const int bottom = std::min(kNetSpan - 1, floorOf(std::max(py, y) + kOffset + kGuideMargin));
            const int left = std::max(0, ceilOf(std::min(px, x) + kOffset - kGuideMargin));
            const int right = std::min(kNetSpan - 1, floorOf(std::max(px, x) + kOffset + 1 + kGuideMargin));
            for (int row = top; row <= bottom && left <= right; ++row) {
                SetColumns(marks[static_cast<std::size_t>(row)], left, right);
            }
        }
        px = x;
        py = y;
    }
}

// The signs of Compressional, in doubles where their result is
// clear of their rounding and exactly where it is not. Each dot product's
// parts are whole numbers below 2^43, exact as doubles; the root is
// correctly rounded, so S a - b comes out within |S a| 2^-51 of its value.
int QuickSignOfRootForm(std::int64_t a, std::int64_t b, double root, std::int64_t rootOf) {
    const double sa = root * static_cast<double>(a);
    const double d = sa - static_cast<double>(b);
    if (std::fabs(d) > std::fabs(sa) * 0x1p-45) return d > 0 ? 1 : -1;
    return SignOfRootForm(a, b, rootOf);
}

// The sign of v . (the pixel's direction), v in the exact test's fixed point.
int QuickSign(const std::array<std::int64_t, 3>& v, int x, int y) {
    const std::int64_t r2 = std::int64_t{x} * x + std::int64_t{y} * y;
    constexpr std::int64_t big = std::int64_t{kNetRadius} * kNetRadius;
    const std::int64_t rootOf = 2 * big - r2;
    const double root = std::sqrt(static_cast<double>(rootOf));
    return QuickSignOfRootForm(x * v[0] - y * v[1], (big - r2) * v[2], root, rootOf);
}

// The pixels of the disc on either side of the plane with this normal (v its
// fixed point): the exact sign at each marked pixel and at the first of
// each run of unmarked ones, which the run shares.
void FillSides(const std::array<std::int64_t, 3>& v, const Direction& normal, PlaneSides& sides) {
    NetRows marks{};
    MarkCrossings(normal, marks);
    sides = {};
    const RowReach& reach = ReachOfRows();
    for (int y = -kNetRadius; y <= kNetRadius; ++y) {
        const auto index = static_cast<std::size_t>(y + kNetRadius);
        const int half = reach.half[index];
        NetRow& marked = marks[index];
        const int first = kNetRadius - half, last = kNetRadius + half;
        if (half * half + y * y == kNetRadius * kNetRadius) {
            // The row's ends lie on the primitive, where a level plane's sign is 0.
            SetColumns(marked, first, first);
            SetColumns(marked, last, last);
        }
        int column = first;
        while (column <= last) {
            const int sign = QuickSign(v, column - kNetRadius, y);
            const bool isMarked = ((marked[static_cast<std::size_t>(column / 64)] >> (column % 64)) & 1) != 0;
            const int end = isMarked ? column : std::min(last, NextColumn(marked, column, true) - 1);
            if (sign > 0) SetColumns(sides.above[index], column, end);
            if (sign < 0) SetColumns(sides.below[index], column, end);
            column = end + 1;
        }
    }
}

}  // namespace

void NetCoordinates(Direction down, Ext radius, Ext& x, Ext& y) {
    // With v a unit vector, r = R sqrt(1 + up), the horizontal part's length sqrt(1 - up^2).
    const Ext factor = radius / sqrt(Ext(1) - down.up);
    x = down.east * factor;
    y = -(down.north * factor);
}

NetPoint NetPointOf(Direction down, int16 radius) {
    Ext x, y;
    NetCoordinates(down, Ext(radius), x, y);
    return {RoundToInt16(x), RoundToInt16(y)};
}

LineMarks MarksOfLine(Direction v, int16 radius) {
    if (v.up > Ext(0)) v = Negated(v);
    LineMarks marks;
    marks.points[0] = NetPointOf(v, radius);
    marks.count = 1;
    if (v.up.IsZero()) {
        marks.points[1] = NetPointOf(Negated(v), radius);
        marks.count = 2;
    }
    return marks;
}

FaultDirections DirectionsOfFault(int16 dipAngle, int16 strikeSlip, int16 dipSlip) {
    const bool overturned = dipAngle > 90;
    const int trueDip = overturned ? 180 - dipAngle : dipAngle;
    Ext s, c;
    SinCosOfDegrees(trueDip, s, c);
    const Ext side = overturned ? Ext(-1) : Ext(1);  // the way the plane dips: east, or west beyond 90
    FaultDirections f;
    f.normal = {side * s, 0, c};
    f.downDip = {side * c, 0, -s};
    f.moved = strikeSlip != 0 || dipSlip != 0;
    if (f.moved) {
        // The right block moves strikeSlip towards north and dipSlip down the
        // plane; beyond 90 degrees it is the footwall, and the hanging wall
        // moves the other way relative to it.
        const long squares = long{strikeSlip} * strikeSlip + long{dipSlip} * dipSlip;
        const Ext length = sqrt(Ext(squares));
        const Ext along = Ext(overturned ? -strikeSlip : strikeSlip) / length;
        const Ext down = Ext(overturned ? -dipSlip : dipSlip) / length;
        f.slip = Sum(Direction{0, along, 0}, Scale(f.downDip, down));
    }
    return f;
}

Direction PressureAxis(const FaultDirections& fault) {
    return Scale(Difference(fault.normal, fault.slip), HalfRootTwo());
}

Direction TensionAxis(const FaultDirections& fault) { return Scale(Sum(fault.normal, fault.slip), HalfRootTwo()); }

QuadrantTest QuadrantTestOf(const FaultDirections& fault) {
    return {{FixedOf(fault.normal.east), FixedOf(fault.normal.north), FixedOf(fault.normal.up)},
            {FixedOf(fault.slip.east), FixedOf(fault.slip.north), FixedOf(fault.slip.up)}};
}

bool Compressional(const QuadrantTest& test, int x, int y, int radius) {
    // The pixel's direction is (x S, -y S, -(R^2 - r^2)) / R^2 with
    // S = sqrt(2 R^2 - r^2): each dot product is S a - b.
    const std::int64_t r2 = std::int64_t{x} * x + std::int64_t{y} * y;
    const std::int64_t big = std::int64_t{radius} * radius;
    const std::int64_t rootOf = 2 * big - r2;
    const auto sign = [&](const std::array<std::int64_t, 3>& v) {
        return SignOfRootForm(x * v[0] - y * v[1], (big - r2) * v[2], rootOf);
    };
    return sign(test.normal) * sign(test.slip) > 0;
}

bool GreatCircleOf(Direction normal, int16 radius, GreatCircle& circle) {
    const Ext level = normal.east * normal.east + normal.north * normal.north;
    if (level.IsZero()) return false;
    const Ext k = sqrt(level);
    // h: the plane's level line; w = h x n: its line of steepest descent.
    const Direction h{-(normal.north / k), normal.east / k, 0};
    const Direction w{h.north * normal.up, -(h.east * normal.up), -k};
    const CircleSteps& steps = StepsOfCircle();
    // Each point first in doubles, from the same steps and vectors: their
    // error is far below kClearOfHalf of a pixel, so a coordinate that far
    // from a half rounds as the model's numbers round it; a point nearer a
    // half is worked out in the model's numbers.
    constexpr double kClearOfHalf = 1e-6;
    const double he = h.east.ToDouble(), hn = h.north.ToDouble(), we = w.east.ToDouble(), wn = w.north.ToDouble();
    const double wu = w.up.ToDouble(), r = radius;
    const auto clear = [](double v) { return std::fabs(v - std::floor(v) - 0.5) > kClearOfHalf; };
    for (std::size_t i = 0; i < circle.size(); ++i) {
        const double c = steps.cosineDouble[i], s = steps.sineDouble[i];
        const double factor = r / std::sqrt(1 - wu * s);
        const double x = (he * c + we * s) * factor, y = -((hn * c + wn * s) * factor);
        if (clear(x) && clear(y)) {
            circle[i] = {static_cast<int16>(std::floor(x + 0.5)), static_cast<int16>(std::floor(y + 0.5))};
        } else {
            circle[i] = NetPointOf(Sum(Scale(h, steps.cosine[i]), Scale(w, steps.sine[i])), radius);
        }
    }
    return true;
}

void ComputeStereonet(int16 dipAngle, int16 strikeSlip, int16 dipSlip, StereonetGeometry& net) {
    ComputeStereonet(DirectionsOfFault(dipAngle, strikeSlip, dipSlip), net);
}

void ComputeStereonet(const FaultDirections& fault, StereonetGeometry& net) {
    const Direction& n = fault.normal;
    if (!net.planeKept || !(net.planeNormal.east == n.east && net.planeNormal.north == n.north && net.planeNormal.up == n.up)) {
        GreatCircleOf(n, kNetRadius, net.faultPlane);
        net.pole = MarksOfLine(n, kNetRadius);
        FillSides(QuadrantTestOf(fault).normal, n, net.planeSides);
        net.planeKept = true;
        net.planeNormal = n;
    }
    net.moved = fault.moved;
    net.compressional = {};
    if (!fault.moved) return;
    net.slip = MarksOfLine(fault.slip, kNetRadius);
    net.pressure = MarksOfLine(PressureAxis(fault), kNetRadius);
    net.tension = MarksOfLine(TensionAxis(fault), kNetRadius);
    net.auxiliaryIsPrimitive = !GreatCircleOf(fault.slip, kNetRadius, net.auxiliaryPlane);
    // Compressional where the pixel lies on the same side of both planes.
    PlaneSides slipSides;
    FillSides(QuadrantTestOf(fault).slip, fault.slip, slipSides);
    for (std::size_t row = 0; row < net.compressional.size(); ++row) {
        for (std::size_t word = 0; word < net.compressional[row].size(); ++word) {
            net.compressional[row][word] = (net.planeSides.above[row][word] & slipSides.above[row][word]) |
                                           (net.planeSides.below[row][word] & slipSides.below[row][word]);
        }
    }
}

void ComputeFaultPlane(int16 strikeSlip, int16 dipSlip, FaultPlaneGeometry& plane) {
    plane = FaultPlaneGeometry{};
    plane.moved = strikeSlip != 0 || dipSlip != 0;
    if (!plane.moved) return;
    const int larger = std::max(std::abs(int{strikeSlip}), std::abs(int{dipSlip}));
    const auto reach = [larger](int part) {  // part * kArrowReach / larger, rounded, halves away from 0
        const int n = part * kArrowReach;
        return static_cast<int16>(n >= 0 ? (n + larger / 2) / larger : -((-n + larger / 2) / larger));
    };
    plane.tip = {reach(strikeSlip), reach(dipSlip)};
    plane.rake = RakeOfNetSlip(strikeSlip, dipSlip);

    // The arc from the strike to the slip, at the slip's own angle. Its value
    // goes in the middle of a wide arc, and beside the arrow, away from the
    // strike, for a narrow one (above the strike without dip slip): far
    // enough from the strike line to clear the words at its ends.
    const Ext angle = strikeSlip == 0 ? kPi / Ext(2)
                                      : atan(Ext(std::abs(int{dipSlip})) / Ext(std::abs(int{strikeSlip})));
    const Ext alongSign = strikeSlip < 0 ? Ext(-1) : Ext(1);
    const Ext downSign = dipSlip > 0 ? Ext(1) : Ext(-1);
    const auto at = [&](Ext phi, int radius) {
        const Ext r = Ext(radius);
        return NetPoint{RoundToInt16(alongSign * r * cos(phi)), RoundToInt16(downSign * r * sin(phi))};
    };
    const Ext narrow = kPi / Ext(6), besideArrow = kPi * Ext(7) / Ext(36);
    plane.rakeLabel = at(angle < narrow ? angle + besideArrow : angle / Ext(2), kRakeLabelRadius);
    if (dipSlip == 0) return;
    plane.arcCount = kArcPoints;
    for (int i = 0; i < kArcPoints; ++i) {
        plane.arc[static_cast<std::size_t>(i)] = at(angle * Ext(i) / Ext(kArcPoints - 1), kArcRadius);
    }
}

}  // namespace model
