// The marker bed: its bands against a clip of the faces made independently
// here (corners inside the bed and edge crossings, ordered round their
// middle), and its separations against the cut-off lines worked out in plain
// long double from the bed's and the fault's attitudes and the slip.
#include "model/marker_bed.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ext_support.hpp"
#include "model/block_geometry.hpp"

namespace model {
namespace {

using testing_support::LongDoubleOf;

constexpr long double kDegree = 3.141592653589793238462643383279502884L / 180;

struct V3 {
    long double e, n, u;
};

struct Bed {
    long double ne, nn, nu, lower, upper;  // the unit normal (east, north, up) and the bounds of its level
    long double Level(V3 p) const { return ne * p.e + nn * std::sqrt(2.0L) * p.n + nu * p.u; }
};

// The bed of the footwall as the model lays it: through the middle of its
// fault face, a sixteenth of the height (at least 3) either side.
Bed BedOf(int dip, int direction, scene::BlockDimensions d, int f, bool hangingWall) {
    Bed b{std::sin(dip * kDegree) * std::sin(direction * kDegree), std::sin(dip * kDegree) * std::cos(direction * kDegree),
          std::cos(dip * kDegree), 0, 0};
    const V3 centre{d.blockWidth + f / 2.0L, d.depthDx / 2.0L, -d.blockHeight / 2.0L};
    const long double half = std::max(3, d.blockHeight / 16);
    const long double shift = hangingWall ? b.ne * d.blockWidth : 0;
    b.lower = b.Level(centre) - half - shift;
    b.upper = b.Level(centre) + half - shift;
    return b;
}

// The screen points of the face's part inside the bed.
std::vector<std::pair<long double, long double>> ClipByHand(const FaceCorners& face, const Bed& bed, int x0, int y0) {
    std::vector<V3> corners;
    for (const FramePoint& p : face) corners.push_back({LongDoubleOf(p.e), LongDoubleOf(p.n), LongDoubleOf(p.u)});
    std::vector<V3> kept;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const V3 a = corners[i], b = corners[(i + 1) % corners.size()];
        const long double la = bed.Level(a), lb = bed.Level(b);
        if (la >= bed.lower - 1e-12L && la <= bed.upper + 1e-12L) kept.push_back(a);
        for (const long double bound : {bed.lower, bed.upper}) {
            if ((la - bound) * (lb - bound) < 0) {
                const long double t = (bound - la) / (lb - la);
                kept.push_back({a.e + (b.e - a.e) * t, a.n + (b.n - a.n) * t, a.u + (b.u - a.u) * t});
            }
        }
    }
    std::vector<std::pair<long double, long double>> screen;
    for (const V3& p : kept) screen.emplace_back(x0 + p.e + p.n, y0 - p.u - p.n);
    return screen;
}

struct Frame {
    int size, dip;
};

TEST(MarkerBed, BandsOnEveryFaceAgreeWithAClipByHand) {
    for (const Frame frame : {Frame{90, 45}, Frame{60, 12}, Frame{120, 80}, Frame{90, 90}, Frame{100, 110}}) {
        const scene::BlockDimensions dims = BlockSize(static_cast<int16>(frame.size), static_cast<int16>(frame.size));
        const int f = static_cast<int>(std::lround(frame.size / std::tan(frame.dip * kDegree)));
        for (int dip = 0; dip <= kMarkerMaxDip; dip += 20) {
            for (int direction = 0; direction < 360; direction += 45) {
                const scene::MarkerSetting marker{true, static_cast<int16>(dip), static_cast<int16>(direction)};
                for (const bool hanging : {false, true}) {
                    const int x0 = hanging ? 200 : 25, y0 = 150;
                    const Bed bed = BedOf(dip, direction, dims, f, hanging);
                    const MarkerBands bands =
                        hanging ? HangingWallMarkerBands(marker, dims, static_cast<int16>(f), {static_cast<int16>(x0), 150})
                                : FootwallMarkerBands(marker, dims, static_cast<int16>(f), {static_cast<int16>(x0), 150});
                    for (const Face face : {Face::top, Face::front, Face::side}) {
                        const FaceCorners corners = hanging ? HangingWallFace(face, dims, static_cast<int16>(f))
                                                            : FootwallFace(face, dims, static_cast<int16>(f));
                        const auto want = ClipByHand(corners, bed, x0, y0);
                        const FaceBand& got = bands[static_cast<std::size_t>(face)];
                        const std::string what = "size " + std::to_string(frame.size) + " dip " + std::to_string(frame.dip) +
                                                 " bed " + std::to_string(dip) + "/" + std::to_string(direction) +
                                                 (hanging ? " hanging wall" : " footwall") + " face " +
                                                 std::to_string(static_cast<int>(face));
                        if (want.size() < 3) {
                            // A sliver the clip by hand drops may remain as a degenerate band.
                            if (got.count != 0) {
                                EXPECT_LE(got.count, 4) << what;
                            }
                            continue;
                        }
                        ASSERT_GE(got.count, 4) << what;
                        EXPECT_EQ(got.points[0], got.points[static_cast<std::size_t>(got.count - 1)]) << what << ": closed";
                        // Every corner drawn is a corner of the clip by hand, rounded, and the other way round.
                        const auto near = [](long double x, long double y, scene::ScreenPoint p) {
                            return std::fabs(x - p.x) <= 0.5L + 1e-9L && std::fabs(y - p.y) <= 0.5L + 1e-9L;
                        };
                        for (int i = 0; i + 1 < got.count; ++i) {
                            const scene::ScreenPoint p = got.points[static_cast<std::size_t>(i)];
                            EXPECT_TRUE(std::any_of(want.begin(), want.end(), [&](const auto& w) { return near(w.first, w.second, p); }))
                                << what << ": corner " << p.x << "," << p.y;
                        }
                        for (const auto& w : want) {
                            bool found = false;
                            for (int i = 0; i + 1 < got.count; ++i) found = found || near(w.first, w.second, got.points[static_cast<std::size_t>(i)]);
                            EXPECT_TRUE(found) << what << ": missing " << static_cast<double>(w.first) << "," << static_cast<double>(w.second);
                        }
                    }
                }
            }
        }
    }
}

TEST(MarkerBed, TheFootwallsCopyMeetsTheHangingWallsOnTheFaultAtRest) {
    // Unmoved, the bed runs on across the fault: both copies have the same level at a point of the fault.
    const scene::BlockDimensions dims = BlockSize(90, 90);
    const scene::MarkerSetting marker{true, 35, 120};
    const BedPlanes fw = FootwallBed(marker, dims, 90), hw = HangingWallBed(marker, dims, 90);
    const FramePoint onFault{Ext(90 + 40), Ext(10), Ext(-40)}, same{Ext(40), Ext(10), Ext(-40)};
    EXPECT_NEAR(LevelOf(fw, onFault).ToDouble() - fw.lower.ToDouble(), LevelOf(hw, same).ToDouble() - hw.lower.ToDouble(), 1e-12);
}

// The separations from the cut-offs: the bed meets the fault plane along
// c = n_bed x n_fault; the right block's cut-off is the left block's moved by
// the slip (s along the strike, d down the trace), so along the strike (at
// one depth) the two lie s - d c_dip / c_strike apart and down the trace
// d - s c_strike / c_dip. The vertical separation is the height between the
// two copies of the bed in the section, from the section's own traces.
struct Expected {
    bool onMap, alongDip;
    long double strike, dip, vertical;
};
Expected ByCutOffs(int bedDip, int direction, int faultDip, int s, int d) {
    const long double sb = std::sin(bedDip * kDegree), cb = std::cos(bedDip * kDegree);
    const long double nb[3] = {sb * std::sin(direction * kDegree), sb * std::cos(direction * kDegree), cb};
    const long double sf = std::sin(faultDip * kDegree), cf = std::cos(faultDip * kDegree);
    const long double nf[3] = {sf, 0, cf};
    const long double c[3] = {nb[1] * nf[2] - nb[2] * nf[1], nb[2] * nf[0] - nb[0] * nf[2], nb[0] * nf[1] - nb[1] * nf[0]};
    const long double cStrike = c[1], cDip = c[0] * cf - c[2] * sf;
    Expected x{};
    x.onMap = std::fabs(cDip) > 1e-9L;
    if (x.onMap) x.strike = s - d * cStrike / cDip;
    x.alongDip = std::fabs(cStrike) > 1e-9L;
    if (x.alongDip) x.dip = d - s * cDip / cStrike;
    // The bed's top falls by nb.e / nb.u a unit east and nb.n / nb.u a unit
    // north. The right block's copy, at a point of the section, is the part
    // of the bed that stood the slip's east and north parts back, raised by
    // its up part.
    const long double slipEast = d * cf, slipUp = -d * sf;
    const long double raised = slipUp + (nb[0] / nb[2]) * slipEast + (nb[1] / nb[2]) * s;
    x.vertical = -raised;
    return x;
}

TEST(MarkerBed, SeparationsAgreeWithTheCutOffsOverTheWholeRange) {
    for (int faultDip = 12; faultDip <= 110; faultDip += 7) {
        for (int bedDip = 0; bedDip <= kMarkerMaxDip; bedDip += 10) {
            for (int direction = 0; direction < 360; direction += 30) {
                for (const auto& [s, d] : {std::pair{40, 0}, std::pair{0, 30}, std::pair{-24, 50}, std::pair{13, -70}}) {
                    const scene::MarkerSetting marker{true, static_cast<int16>(bedDip), static_cast<int16>(direction)};
                    const Separations got = SeparationsOf(marker, static_cast<int16>(faultDip), static_cast<int16>(s), static_cast<int16>(d));
                    const Expected want = ByCutOffs(bedDip, direction, faultDip, s, d);
                    const std::string what = "fault " + std::to_string(faultDip) + " bed " + std::to_string(bedDip) + "/" +
                                             std::to_string(direction) + " slip " + std::to_string(s) + "," + std::to_string(d);
                    ASSERT_EQ(got.onMap, want.onMap) << what;
                    ASSERT_EQ(got.alongDip, want.alongDip) << what;
                    const auto close = [](long double value) { return 1e-9 * std::max(1.0, std::fabs(static_cast<double>(value))); };
                    if (want.onMap) {
                        EXPECT_NEAR(got.strike.ToDouble(), static_cast<double>(want.strike), close(want.strike)) << what;
                    }
                    if (want.alongDip) {
                        EXPECT_NEAR(got.dip.ToDouble(), static_cast<double>(want.dip), close(want.dip)) << what;
                    }
                    EXPECT_NEAR(got.vertical.ToDouble(), static_cast<double>(want.vertical), close(want.vertical)) << what;
                }
            }
        }
    }
}

TEST(MarkerBed, TheClassicCases) {
    // Pure strike slip of a bed striking across the fault and dipping along
    // its strike: the map shows the whole slip, the section a vertical
    // separation of s tan(bed dip), though the slip has no dip part.
    {
        const int s = 40, bedDip = 30;
        const Separations x = SeparationsOf({true, bedDip, 180}, 60, s, 0);
        ASSERT_TRUE(x.onMap);
        EXPECT_NEAR(x.strike.ToDouble(), s, 1e-12);
        EXPECT_NEAR(x.vertical.ToDouble(), s * std::tan(static_cast<double>(bedDip * kDegree)), 1e-12);
        EXPECT_EQ(SectionSenseOf(x, 60), SectionSense::normal);  // the right block's copy lies lower
    }
    // Pure normal dip slip of a bed dipping towards the viewer: the hanging
    // wall's outcrop moves away from the viewer, a left separation.
    {
        const Separations x = SeparationsOf({true, 30, 180}, 45, 0, 30);
        ASSERT_TRUE(x.onMap);
        EXPECT_GT(x.strike.ToDouble(), 0);
        EXPECT_EQ(MapSenseOf(x), MapSense::left);
        EXPECT_EQ(SectionSenseOf(x, 45), SectionSense::normal);
    }
    // A level bed: no separation on the map, the dip slip along the fault and the throw vertically.
    for (const int faultDip : {30, 60, 90, 100}) {
        const int d = 50;
        const Separations x = SeparationsOf({true, 0, 0}, static_cast<int16>(faultDip), 17, d);
        EXPECT_FALSE(x.onMap) << faultDip;
        EXPECT_EQ(MapSenseOf(x), MapSense::none);
        ASSERT_TRUE(x.alongDip) << faultDip;
        EXPECT_NEAR(x.dip.ToDouble(), d, 1e-12) << faultDip;
        EXPECT_NEAR(x.vertical.ToDouble(), d * std::sin(static_cast<double>(faultDip * kDegree)), 1e-12) << faultDip;
        // Beyond 90 the right block is the footwall: its going down is reverse.
        EXPECT_EQ(SectionSenseOf(x, static_cast<int16>(faultDip)), faultDip <= 90 ? SectionSense::normal : SectionSense::reverse);
    }
}

}  // namespace
}  // namespace model
