// The names of the two blocks at every dip and block size, in every language,
// at rest and moved: both drawn, inside the drawing area, and clear of every
// other text of the screen, whose places are taken here from the screens and
// modes that draw them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "default_scene.hpp"
#include "gfx/graph.hpp"
#include "lang/language.hpp"
#include "lang/text.hpp"
#include "modes/shared.hpp"
#include "render/overlay.hpp"
#include "render/view_panel.hpp"
#include "scene/scene.hpp"
#include "screens/dip_readout.hpp"
#include "screens/legends.hpp"

namespace {

using render::ScreenBox;
using scene::scene;

constexpr int kLeftColour = 14, kRightColour = 15;

// The other texts' places on the screen, with the 8x8 cells' rows (a line
// centred on row y covers y - 4 to y + 3).
std::vector<ScreenBox> OtherTexts() {
    const int ox = screens::kDrawingLeft, oy = screens::kDrawingTop;
    const screens::ReadoutBox r = screens::DipReadoutBox();
    constexpr int kSpacing = 20;  // the report's and practice's lines
    return {
        {r.left + ox, r.top - 4 + oy, std::min(r.right + ox, gfx::kScreenWidth - 1), r.bottom + oy},  // the dip readout
        // Practice's heading, on the readout's row from the left.
        {ox, screens::kDipReadoutY - 4 + oy, screens::kDrawingRight, screens::kDipReadoutY + 3 + oy},
        render::kViewPanel,
        // The report's three lines, and practice's two lines of a mark above them.
        {modes::kReportX + ox, modes::kReportY - 2 * kSpacing - 4 + oy, screens::kDrawingRight,
         modes::kReportY + 2 * kSpacing + 3 + oy},
        // The legend's panel.
        {0, gfx::kScreenHeight - 1 - screens::kPanelTop, gfx::kScreenWidth - 1, gfx::kScreenHeight - 1},
    };
}

void SetDip(int dip) {
    scene.dipAngle = static_cast<numbers::int16>(dip);
    scene.dipComplement = numbers::Real(static_cast<numbers::Ext>(90 - dip));
    testing_support::LayOutTrace();
}

void Move(int strikeSlip, int dipSlip) {
    scene.strikeSlip = static_cast<numbers::int16>(strikeSlip);
    scene.dipSlip = static_cast<numbers::int16>(dipSlip);
    modes::ProjectMovement();
    modes::PlaceHangingWall();
}

std::string Where(const render::NamePlace& p) {
    std::string s = std::to_string(p.count) + " lines in " + std::to_string(p.box.left) + "," + std::to_string(p.box.top) +
                    " - " + std::to_string(p.box.right) + "," + std::to_string(p.box.bottom);
    if (p.leader) s += ", leader to " + std::to_string(p.to.x) + "," + std::to_string(p.to.y);
    return s;
}

long Count(int colour) { return std::count(gfx::screen().begin(), gfx::screen().end(), static_cast<std::uint8_t>(colour)); }

// A place in screen coordinates: the names are placed in the drawing viewport.
render::NamePlace OnScreen(render::NamePlace p) {
    const int ox = screens::kDrawingLeft, oy = screens::kDrawingTop;
    p.box = {p.box.left + ox, p.box.top + oy, p.box.right + ox, p.box.bottom + oy};
    p.from = {static_cast<numbers::int16>(p.from.x + ox), static_cast<numbers::int16>(p.from.y + oy)};
    p.to = {static_cast<numbers::int16>(p.to.x + ox), static_cast<numbers::int16>(p.to.y + oy)};
    return p;
}

// Whether a pixel is one of the place's: in its cells, or on its leader.
bool OfPlace(const render::NamePlace& p, int x, int y) {
    if (x >= p.box.left && x <= p.box.right && y >= p.box.top && y <= p.box.bottom) return true;
    return p.leader && render::SegmentMeetsBox(p.from, p.to, {x - 1, y - 1, x + 1, y + 1});
}

// Both names drawn on a cleared screen, the left one first: each has pixels,
// all of them its cells' or its leader's, in the drawing area and off every
// other text; their cells keep off the views' panel (a leader to a block
// under it goes under it). Apart: neither name's pixels or leader touch the
// other name; else (the right block may have moved over the left name) a
// right name beside its block keeps its cells off the left one.
void ExpectBothClear(const std::string& shown, bool apart) {
    testing_support::StartMainFrameGraphics();
    const render::NamePlace l = OnScreen(render::PlaceLeftBlockName()), r = OnScreen(render::PlaceRightBlockName());
    const std::string what = shown + " (on the screen, left: " + Where(l) + "; right: " + Where(r) + ")";
    scene.showLabels = true;
    render::DrawLeftBlockName(kLeftColour);
    const long left = Count(kLeftColour);
    render::DrawRightBlockName(kRightColour);
    ASSERT_GT(left, 0) << what << ": the left name";
    ASSERT_GT(Count(kRightColour), 0) << what << ": the right name";
    if (apart) {
        ASSERT_EQ(Count(kLeftColour), left) << what << ": the right name over the left one";
    }
    const std::vector<ScreenBox> others = OtherTexts();
    for (int y = 0; y < gfx::kScreenHeight; ++y) {
        for (int x = 0; x < gfx::kScreenWidth; ++x) {
            const int c = gfx::screen()[static_cast<std::size_t>(y * gfx::kScreenWidth + x)];
            if (c != kLeftColour && c != kRightColour) continue;
            ASSERT_TRUE(OfPlace(c == kLeftColour ? l : r, x, y)) << what << ": a stray pixel at " << x << "," << y;
            ASSERT_TRUE(x >= screens::kDrawingLeft && x <= screens::kDrawingRight && y >= screens::kDrawingTop &&
                        y <= screens::kDrawingBottom)
                << what << ": outside the drawing area at " << x << "," << y;
            for (const ScreenBox& b : others) {
                if (b.left == render::kViewPanel.left && b.top == render::kViewPanel.top) continue;
                ASSERT_FALSE(x >= b.left && x <= b.right && y >= b.top && y <= b.bottom)
                    << what << ": over another text at " << x << "," << y;
            }
        }
    }
    for (const render::NamePlace* p : {&l, &r}) EXPECT_FALSE(render::BoxesMeet(p->box, render::kViewPanel)) << what;
    if (apart || r.leader) {
        EXPECT_FALSE(render::BoxesMeet(l.box, r.box)) << what;
    }
    if (!apart) return;
    EXPECT_FALSE(l.leader && render::SegmentMeetsBox(l.from, l.to, r.box)) << what;
    EXPECT_FALSE(r.leader && render::SegmentMeetsBox(r.from, r.to, l.box)) << what;
}

class BlockNames : public testing::Test {
protected:
    void TearDown() override {
        lang::Choose(lang::Language::en);
        gfx::setcharset(gfx::Charset::cp437);
    }
    static void Speak(lang::Language language) {
        lang::Choose(language);
        gfx::setcharset(language == lang::Language::en ? gfx::Charset::cp437 : gfx::Charset::utf8);
    }
};

TEST_F(BlockNames, BothClearOfEveryTextAtEveryDipAndSizeAtRest) {
    for (int l = 0; l < lang::kLanguageCount; ++l) {
        const auto language = static_cast<lang::Language>(l);
        Speak(language);
        for (const int height : {10, 90, 250}) {
            for (int dip = 12; dip <= 110; ++dip) {
                testing_support::SetSceneAtHeight(static_cast<numbers::int16>(height));
                SetDip(dip);
                Move(0, 0);
                ExpectBothClear(std::string(lang::CodeOf(language)) + ": height " + std::to_string(height) + ", dip " +
                                    std::to_string(dip),
                                true);
            }
        }
    }
}

// Moved, the right block's name goes with it; on its face it may cover the
// left name, as the block itself does; beside the block it keeps off it.
TEST_F(BlockNames, BothClearOfEveryTextWhereverTheBlockMoves) {
    const std::array<std::array<int, 2>, 9> movements = {{
        {6, 12}, {-40, -40}, {60, 60}, {-200, 0}, {0, -200}, {0, 300}, {300, -300}, {-1000, 1000}, {1000, -1000},
    }};
    for (int l = 0; l < lang::kLanguageCount; ++l) {
        const auto language = static_cast<lang::Language>(l);
        Speak(language);
        for (const int height : {10, 90, 250}) {
            for (const int dip : {12, 30, 45, 60, 89, 90, 91, 100, 105, 110}) {
                for (const auto& [strike, down] : movements) {
                    testing_support::SetSceneAtHeight(static_cast<numbers::int16>(height));
                    SetDip(dip);
                    Move(strike, down);
                    const std::string what = std::string(lang::CodeOf(language)) + ": height " + std::to_string(height) +
                                             ", dip " + std::to_string(dip) + ", moved " + std::to_string(strike) +
                                             "," + std::to_string(down);
                    ExpectBothClear(what, false);
                }
            }
        }
    }
}

// The places kept free of names hold the texts that the screens draw.
TEST_F(BlockNames, TheNamesKeepOffWhereTheOtherTextsAre) {
    const std::array<ScreenBox, 3> kept = render::NoNameBoxes();
    for (const ScreenBox& text : OtherTexts()) {
        if (text.top > screens::kDrawingBottom) continue;  // the legend: below the drawing area
        const bool covered = std::any_of(kept.begin(), kept.end(), [&](const ScreenBox& k) {
            return text.left >= k.left && text.right <= k.right && text.top >= k.top && text.bottom <= k.bottom;
        });
        EXPECT_TRUE(covered) << text.left << "," << text.top << " - " << text.right << "," << text.bottom;
    }
}

}  // namespace
