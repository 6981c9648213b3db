// The geometry of the two linked views of the fault: the fault plane seen
// square on, and the lower-hemisphere equal-area net with the focal
// mechanism.
//
// The picture's geography: it is seen looking north, so the strike runs
// north, away from the viewer, and the right block lies to the east. Up to
// 90 degrees the plane strikes 000 and dips dipAngle towards 090; beyond, it
// strikes 180 and dips 180 - dipAngle towards 270. Directions are given as
// east, north and up parts; net points as whole pixels from the net's centre,
// x to the right (east) and y down (south), as the screen counts them.
// Everything is computed in the model's numbers or in integers; doubles only
// choose where the exact tests look, or give a point where they round as the
// model's numbers would, far from a half.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "model/convention.hpp"

namespace model {

struct Direction {
    Ext east, north, up;
};

struct NetPoint {
    int16 x = 0, y = 0;
    friend bool operator==(const NetPoint&, const NetPoint&) = default;
};

// The radius of the net's primitive circle, in pixels.
inline constexpr int16 kNetRadius = 80;

// The equal-area projection of a unit direction pointing down (or level):
// r = R * sqrt(2) * sin(theta / 2), theta the angle from the downward
// vertical, towards the direction's azimuth; unrounded, then to whole pixels.
void NetCoordinates(Direction down, Ext radius, Ext& x, Ext& y);
NetPoint NetPointOf(Direction down, int16 radius);

// A line on the net: by its downward end, or by both ends when it is level
// (both then on the primitive).
struct LineMarks {
    std::array<NetPoint, 2> points{};
    int count = 0;
};
LineMarks MarksOfLine(Direction v, int16 radius);

// The fault as directions: the unit normal into the hanging wall (at 90
// degrees the right block is taken as the hanging wall), the down-dip
// direction, and when the blocks have moved the unit slip of the hanging
// wall relative to the footwall.
struct FaultDirections {
    Direction normal, downDip, slip;
    bool moved = false;
};
FaultDirections DirectionsOfFault(int16 dipAngle, int16 strikeSlip, int16 dipSlip);

// The pressure and tension axes, (n - d) / sqrt 2 and (n + d) / sqrt 2.
Direction PressureAxis(const FaultDirections& fault);
Direction TensionAxis(const FaultDirections& fault);

// The quadrant test of the focal mechanism at a pixel of the net: whether
// the direction that projects to (x, y) (pixels from the centre, inside the
// primitive of the given radius) has (v . n)(v . d) > 0, the compressional
// quadrants, which hold T. Exact in integers, from n and d held in fixed
// point.
struct QuadrantTest {
    std::array<std::int64_t, 3> normal{}, slip{};  // east, north, up, in units of 2^-30
};
QuadrantTest QuadrantTestOf(const FaultDirections& fault);
bool Compressional(const QuadrantTest& test, int x, int y, int radius);

// A great circle as a polyline of its lower half, from one end on the
// primitive to the other.
inline constexpr int kCirclePoints = 61;
using GreatCircle = std::array<NetPoint, kCirclePoints>;
// The great circle of the plane with this unit normal; false, and nothing
// written, when the plane is horizontal (its circle is the primitive).
bool GreatCircleOf(Direction normal, int16 radius, GreatCircle& circle);

// The whole stereonet at radius kNetRadius: the fault plane and its pole;
// with a movement the slip direction, the auxiliary plane, P and T and the
// compressional pixels, row by row (row y + R, bit x + R).
inline constexpr int kNetSpan = 2 * kNetRadius + 1;
using NetRow = std::array<std::uint64_t, (kNetSpan + 63) / 64>;
using NetRows = std::array<NetRow, kNetSpan>;
// The pixels of the disc where the direction's dot product with a plane's
// normal is above zero, and where below (neither: on the plane, or outside).
struct PlaneSides {
    NetRows above{}, below{};
};
struct StereonetGeometry {
    bool moved = false;
    GreatCircle faultPlane{};
    LineMarks pole{}, slip{}, pressure{}, tension{};
    // The normal the fault plane's circle, pole and sides were worked out
    // for: they are kept while it stays (a movement does not turn the plane).
    bool planeKept = false;
    Direction planeNormal{};
    PlaneSides planeSides{};
    bool auxiliaryIsPrimitive = false;  // a horizontal auxiliary plane
    GreatCircle auxiliaryPlane{};
    NetRows compressional{};
};
void ComputeStereonet(int16 dipAngle, int16 strikeSlip, int16 dipSlip, StereonetGeometry& net);
// The same of a fault given by its directions (downDip unused), as a
// mechanism in its true orientation gives them.
void ComputeStereonet(const FaultDirections& fault, StereonetGeometry& net);
// The first column at or after from that is set (or clear), or kNetSpan.
inline int NextColumn(const NetRow& row, int from, bool set) {
    for (int word = from / 64; word < static_cast<int>(row.size()); ++word) {
        std::uint64_t bits = set ? row[static_cast<std::size_t>(word)] : ~row[static_cast<std::size_t>(word)];
        if (word == from / 64) bits &= ~std::uint64_t{0} << (from % 64);
        if (bits != 0) return std::min(kNetSpan, word * 64 + __builtin_ctzll(bits));
    }
    return kNetSpan;
}
inline bool IsCompressional(const StereonetGeometry& net, int x, int y) {
    const int row = y + kNetRadius, column = x + kNetRadius;
    if (row < 0 || row >= kNetSpan || column < 0 || column >= kNetSpan) return false;
    return ((net.compressional[static_cast<std::size_t>(row)][static_cast<std::size_t>(column / 64)] >> (column % 64)) & 1) != 0;
}

// The fault plane seen square on from the side of the right block: x along
// the strike, "away" (the way Right moves the block) to the right, y down
// the dip. The net slip of the right block as an arrow from the origin, its
// larger part kArrowReach pixels long; the rake as an arc of radius kArcRadius
// from the strike (on the side the strike slip went, "away" without one) to
// the arrow, and the place of its value.
inline constexpr int kArrowReach = 70;
inline constexpr int kArcRadius = 24;
inline constexpr int kRakeLabelRadius = 40;
inline constexpr int kArcPoints = 13;
struct FaultPlaneGeometry {
    bool moved = false;
    NetPoint tip{};      // the arrow's tip; its parts are (tip.x, 0) and (0, tip.y)
    int16 rake = 0;      // the rake shown: whole degrees, 1..89 for a diagonal slip
    int arcCount = 0;    // 0 without a dip-slip part
    std::array<NetPoint, kArcPoints> arc{};
    NetPoint rakeLabel{};  // the centre of the rake's value
};
void ComputeFaultPlane(int16 strikeSlip, int16 dipSlip, FaultPlaneGeometry& plane);

}  // namespace model
