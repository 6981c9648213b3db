// The panel of the linked views, drawn alone on a cleared screen: each
// picture as recorded (the recorded ones were looked at), and the colours at
// points worked out here in plain long double, independently of the model.
//
// Setting FAULTBLOCK_RECORD_VIEW_PANELS=1 writes the digests afresh. Either
// way each picture is written to the build directory, for a look.
#include "render/view_panel.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "default_scene.hpp"
#include "panel_pixels.hpp"
#include "gfx/graph.hpp"
#include "lang/language.hpp"
#include "lang/text.hpp"
#include "platform/png_file.hpp"

namespace {

namespace fs = std::filesystem;
using numbers::int16;

const fs::path kDigestFile = fs::path(FAULTBLOCK_SOURCE_DIR) / "tests" / "render" / "view_panels";
const fs::path kPictureDir = fs::path(FAULTBLOCK_BUILD_DIR) / "view_panels";

constexpr long double kPiL = 3.141592653589793238462643383279502884L;
constexpr int kRadius = 80;
constexpr int kBackground = 0, kWhite = 15, kCyan = 11, kRed = 12, kYellow = 14;

using testing_support::At;
using testing_support::InPanel;
using testing_support::PanelDigest;

struct Case {
    const char* name;
    int16 dip, strikeSlip, dipSlip;
    int16 strike = 0;  // the frame's true strike, as a mechanism turns it
};
constexpr Case kCases[] = {
    {"dip30_down", 30, 0, 20},     {"dip30_right", 30, -20, 0},   {"dip30_oblique", 30, 14, -20},
    {"dip110_down", 110, 0, 20},   {"dip110_right", 110, -20, 0}, {"dip110_oblique", 110, 14, -20},
    {"dip30_still", 30, 0, 0},     {"dip110_still", 110, 0, 0},
    // The blocks of three mechanisms, turned to their strikes.
    {"strike122_reverse", 42, -13, -38, 122}, {"strike40_strike_slip", 85, 38, 14, 40},
    {"strike155_normal", 55, 7, 39, 155},
};

// Clears the screen, draws one view and writes its picture for a look.
void Draw(render::byte view, const Case& c, const std::string& name) {
    testing_support::StartMainFrameGraphics();
    render::DrawViewPanel(view, c.dip, c.strikeSlip, c.dipSlip, render::ViewFrame{c.strike});
    fs::create_directories(kPictureDir);
    std::string error;
    platform::WritePng((kPictureDir / (name + ".png")).string(), gfx::screen(), gfx::displaypalette(), error);
}

std::map<std::string, std::uint64_t> ReadDigests() {
    std::map<std::string, std::uint64_t> digests;
    std::ifstream in(kDigestFile);
    std::string name;
    std::string hex;
    while (in >> name >> hex) digests[name] = std::stoull(hex, nullptr, 16);
    return digests;
}

TEST(ViewPanel, PicturesAsRecorded) {
    const bool record = std::getenv("FAULTBLOCK_RECORD_VIEW_PANELS") != nullptr;
    const auto expected = ReadDigests();
    std::ostringstream written;
    for (const Case& c : kCases) {
        for (const auto& [view, prefix] : {std::pair{render::kViewFaultPlane, "plane_"}, std::pair{render::kViewStereonet, "net_"}}) {
            const std::string name = prefix + std::string(c.name);
            Draw(view, c, name);
            const std::uint64_t digest = PanelDigest();
            written << name << ' ' << std::hex << digest << std::dec << '\n';
            if (record) continue;
            const auto found = expected.find(name);
            ASSERT_NE(found, expected.end()) << name << " was never recorded";
            EXPECT_EQ(found->second, digest) << name << ": see " << (kPictureDir / (name + ".png"));
        }
    }
    if (record) std::ofstream(kDigestFile) << written.str();
}

// Nothing of the panel lies outside its box, and it keeps the viewport and colour.
TEST(ViewPanel, StaysInItsBoxAndKeepsTheSettings) {
    for (const render::byte view : {render::kViewFaultPlane, render::kViewStereonet}) {
        testing_support::StartMainFrameGraphics();
        gfx::setcolor(9);
        render::DrawViewPanel(view, 45, 30, 40);
        gfx::ViewPortType after{};
        gfx::getviewsettings(after);
        EXPECT_EQ(after.left, 5);
        EXPECT_EQ(after.top, 35);
        EXPECT_EQ(after.bottom, 438);
        EXPECT_EQ(gfx::getcolor(), 9);
        for (int y = 0; y < gfx::kScreenHeight; ++y) {
            for (int x = 0; x < gfx::kScreenWidth; ++x) {
                const bool inside = x >= render::kViewPanel.left && x <= render::kViewPanel.right &&
                                    y >= render::kViewPanel.top && y <= render::kViewPanel.bottom;
                if (!inside) {
                    ASSERT_EQ(At(x, y), 0) << x << ", " << y;
                }
            }
        }
        // Framed in white.
        EXPECT_EQ(InPanel(0, 0), kWhite);
        EXPECT_EQ(InPanel(render::kPanelWidth - 1, render::kPanelHeight - 1), kWhite);
        render::ClearViewPanel();
        EXPECT_EQ(std::count(gfx::screen().begin(), gfx::screen().end(), 0), static_cast<long>(gfx::screen().size()));
    }
}

// The fault's normal (into the hanging wall) and slip (of the hanging wall),
// east, north and up, from strike, dip and the rake from -180 to 180.
struct Fault {
    long double n[3], d[3];
};
Fault FaultOf(int dipAngle, int strikeSlip, int dipSlip, int frameStrike) {
    const bool over = dipAngle > 90;
    const long double strike = (over ? kPiL : 0) + frameStrike * kPiL / 180, dip = (over ? 180 - dipAngle : dipAngle) * kPiL / 180;
    const long double rake = std::atan2(static_cast<long double>(over ? dipSlip : -dipSlip), static_cast<long double>(strikeSlip));
    return {{std::sin(dip) * std::cos(strike), -std::sin(dip) * std::sin(strike), std::cos(dip)},
            {std::cos(rake) * std::sin(strike) - std::cos(dip) * std::sin(rake) * std::cos(strike),
             std::cos(rake) * std::cos(strike) + std::cos(dip) * std::sin(rake) * std::sin(strike),
             std::sin(rake) * std::sin(dip)}};
}

// The net point of a line by its downward end, in long double.
void NetPoint(const long double (&v)[3], long double& x, long double& y) {
    const long double s = v[2] > 0 ? -1 : 1;
    const long double f = kRadius / std::sqrt(1 - s * v[2]);
    x = s * v[0] * f;
    y = -s * v[1] * f;
}

TEST(ViewPanel, StereonetColoursWhereTheyMustBe) {
    const int cx = render::kNetCentreX, cy = render::kNetCentreY;
    for (const Case& c : kCases) {
        Draw(render::kViewStereonet, c, std::string("net_") + c.name);
        // The fault plane, heavier in the frame's white, meets the primitive
        // at the ends of its strike, 000 and 180 unless turned.
        const long double turned = c.strike * kPiL / 180;
        for (const int end : {1, -1}) {
            const int x = static_cast<int>(std::lround(end * kRadius * std::sin(turned)));
            const int y = static_cast<int>(std::lround(-end * kRadius * std::cos(turned)));
            EXPECT_EQ(InPanel(cx + x, cy + y), kWhite) << c.name << " end " << end;
        }
        // The primitive in cyan at E, where no plane ends (a strike slip's auxiliary plane does).
        if (c.strike == 0 && !(c.dipSlip == 0 && c.strikeSlip != 0)) {
            EXPECT_EQ(InPanel(cx + kRadius, cy), kCyan) << c.name;
        }
        if (c.strikeSlip == 0 && c.dipSlip == 0) {
            for (int y = -kRadius; y <= kRadius; ++y) {
                for (int x = -kRadius; x <= kRadius; ++x) ASSERT_NE(InPanel(cx + x, cy + y), kRed) << c.name;
            }
            continue;
        }
        const Fault f = FaultOf(c.dip, c.strikeSlip, c.dipSlip, c.strike);
        const long double k = 1 / std::sqrt(2.0L);
        const long double p[3] = {(f.n[0] - f.d[0]) * k, (f.n[1] - f.d[1]) * k, (f.n[2] - f.d[2]) * k};
        const long double t[3] = {(f.n[0] + f.d[0]) * k, (f.n[1] + f.d[1]) * k, (f.n[2] + f.d[2]) * k};
        // The letters: P and T in yellow at their points.
        long double px = 0, py = 0, tx = 0, ty = 0, qx = 0, qy = 0;
        NetPoint(p, px, py);
        NetPoint(t, tx, ty);
        NetPoint(f.n, qx, qy);  // the pole
        const auto yellowNear = [&](long double x, long double y) {
            int found = 0;
            for (int dy = -4; dy <= 3; ++dy) {
                for (int dx = -4; dx <= 3; ++dx) found += InPanel(cx + static_cast<int>(std::lround(x)) + dx, cy + static_cast<int>(std::lround(y)) + dy) == kYellow;
            }
            return found;
        };
        EXPECT_GT(yellowNear(px, py), 4) << c.name << " P";
        EXPECT_GT(yellowNear(tx, ty), 4) << c.name << " T";
        // Shaded where (v . n)(v . d) > 0, well away from the nodal planes,
        // the letters, the pole and the slip dot.
        const auto clear = [&](int x, int y, long double ax, long double ay, long double by) {
            return std::hypot(x - ax, y - ay) > by;
        };
        int checked = 0;
        for (int y = -76; y <= 76; y += 4) {
            for (int x = -76; x <= 76; x += 4) {
                const long double r2 = x * x + y * y, big = kRadius * kRadius;
                if (r2 > 76 * 76) continue;
                const long double s = std::sqrt(2 * big - r2) / big;
                const long double v[3] = {x * s, -y * s, r2 / big - 1};
                const long double vn = v[0] * f.n[0] + v[1] * f.n[1] + v[2] * f.n[2];
                const long double vd = v[0] * f.d[0] + v[1] * f.d[1] + v[2] * f.d[2];
                long double sx = 0, sy = 0;
                NetPoint(f.d, sx, sy);
                if (std::fabs(vn) < 0.06L || std::fabs(vd) < 0.06L || !clear(x, y, px, py, 8) || !clear(x, y, tx, ty, 8) ||
                    !clear(x, y, -px, -py, 8) || !clear(x, y, -tx, -ty, 8) || !clear(x, y, qx, qy, 5) || !clear(x, y, sx, sy, 4) ||
                    !clear(x, y, -sx, -sy, 4)) {
                    continue;
                }
                ++checked;
                ASSERT_EQ(InPanel(cx + x, cy + y), vn * vd > 0 ? kRed : kBackground) << c.name << " at " << x << ", " << y;
            }
        }
        EXPECT_GT(checked, 200) << c.name;
    }
}

// A normal fault's ball has its centre in the background, a reverse fault's filled.
TEST(ViewPanel, CentreOfTheBallForPureDipSlip) {
    for (const int16 dip : {30, 60}) {
        for (const int16 dipSlip : {20, -20}) {
            Draw(render::kViewStereonet, Case{"centre", dip, 0, dipSlip}, "net_centre");
            EXPECT_EQ(InPanel(render::kNetCentreX, render::kNetCentreY), dipSlip > 0 ? kBackground : kRed)
                << "dip " << dip << " dip slip " << dipSlip;
        }
    }
}

TEST(ViewPanel, FaultPlaneArrowWhereTheMovementWent) {
    const int ox = render::kPlaneOriginX, oy = render::kPlaneOriginY;
    for (const Case& c : kCases) {
        Draw(render::kViewFaultPlane, c, std::string("plane_") + c.name);
        // The strike line runs across the plane.
        EXPECT_EQ(InPanel(ox - 95, oy), kCyan) << c.name;
        if (c.strikeSlip == 0 && c.dipSlip == 0) {
            EXPECT_EQ(std::count(gfx::screen().begin(), gfx::screen().end(), kYellow), 0) << c.name;
            continue;
        }
        // The larger part reaches 70 pixels; the tip and the shaft's middle are yellow.
        const long double larger = std::max(std::abs(c.strikeSlip), std::abs(c.dipSlip));
        const long double x = c.strikeSlip * 70 / larger, y = c.dipSlip * 70 / larger;
        EXPECT_EQ(InPanel(ox + static_cast<int>(std::lround(x)), oy + static_cast<int>(std::lround(y))), kYellow) << c.name;
        int middle = 0;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) middle += InPanel(ox + static_cast<int>(std::lround(x / 2)) + dx, oy + static_cast<int>(std::lround(y / 2)) + dy) == kYellow;
        }
        EXPECT_GT(middle, 0) << c.name;
        // The dip-slip part, dotted in cyan, runs from the start down or up the plane.
        if (c.dipSlip != 0 && c.strikeSlip != 0) {
            int dots = 0;
            for (int i = 1; i < static_cast<int>(std::fabs(y)); ++i) dots += InPanel(ox, oy + (y > 0 ? i : -i)) == kCyan;
            EXPECT_GT(dots, static_cast<int>(std::fabs(y)) / 3) << c.name;
        }
    }
}

// No word of the panel touches the arrow or a cyan line (the frame, the
// strike line, the dotted parts), in any language: the words at the strike
// line's ends go on the side the arrow does not take. (Near the start the
// arc meets the arrow and the strike line by design.) The rake's value keeps
// a pixel clear all round: of the arc, the lines and the words alike.
TEST(ViewPanel, NoWordOrValueTouchesALineOfTheFaultPlane) {
    const int ox = render::kPlaneOriginX, oy = render::kPlaneOriginY;
    const int16 slips[] = {-60, -20, -10, -8, -3, -1, 0, 1, 3, 8, 10, 20, 60};
    for (int l = 0; l < lang::kLanguageCount; ++l) {
        const auto language = static_cast<lang::Language>(l);
        lang::Choose(language);
        gfx::setcharset(language == lang::Language::en ? gfx::Charset::cp437 : gfx::Charset::utf8);
        for (const int16 strike : slips) {
            for (const int16 dip : slips) {
                testing_support::StartMainFrameGraphics();
                render::DrawViewPanel(render::kViewFaultPlane, 30, strike, dip);
                int touching = 0;
                for (int y = 1; y + 1 < render::kPanelHeight; ++y) {
                    for (int x = 1; x + 1 < render::kPanelWidth; ++x) {
                        const int c = InPanel(x, y);
                        if ((c != kYellow && c != kCyan) || (x - ox) * (x - ox) + (y - oy) * (y - oy) <= 30 * 30) continue;
                        for (int dy = -1; dy <= 1; ++dy)
                            for (int dx = -1; dx <= 1; ++dx) touching += InPanel(x + dx, y + dy) == kWhite;
                    }
                }
                EXPECT_EQ(touching, 0) << lang::CodeOf(language) << ": strike slip " << strike << ", dip slip " << dip;
                const render::ScreenBox v = render::RakeValueCells(strike, dip);
                if (v.right < v.left) continue;
                int value = 0, around = 0;
                for (int y = v.top - 1; y <= v.bottom + 1; ++y) {
                    for (int x = v.left - 1; x <= v.right + 1; ++x) {
                        const bool inside = x >= v.left && x <= v.right && y >= v.top && y <= v.bottom;
                        const int c = InPanel(x, y);
                        if (inside) {
                            value += c == kWhite;
                            EXPECT_TRUE(c == kWhite || c == kBackground) << strike << "," << dip << " at " << x << "," << y;
                        } else {
                            around += c != kBackground;
                        }
                    }
                }
                EXPECT_GT(value, 0) << lang::CodeOf(language) << ": strike slip " << strike << ", dip slip " << dip;
                EXPECT_EQ(around, 0) << lang::CodeOf(language) << ": strike slip " << strike << ", dip slip " << dip;
            }
        }
    }
    lang::Choose(lang::Language::en);
    gfx::setcharset(gfx::Charset::cp437);
}

}  // namespace
