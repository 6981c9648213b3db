// The key-legend panels: their texts, where they land, and the viewport they leave.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>

#include "gfx/graph.hpp"
#include "scene/scene.hpp"
#include "screens/legends.hpp"

namespace {

using screens::LegendLine;

constexpr int kPanel = 1, kText = 15;

int Pixel(int x, int y) { return gfx::screen()[static_cast<std::size_t>(y * gfx::kScreenWidth + x)]; }

// Length of the run of spaces that follows `after` in `text`.
int SpacesAfter(std::string_view text, std::string_view after) {
    const std::size_t at = text.find(after);
    if (at == std::string_view::npos) return -1;
    const std::size_t from = at + after.size();
    const std::size_t to = text.find_first_not_of(' ', from);
    return static_cast<int>((to == std::string_view::npos ? text.size() : to) - from);
}

TEST(LegendTexts, CharacterForCharacter) {
    struct Expected {
        const LegendLine& line;
        int x, fromBottom;
        std::size_t length;
        std::string_view start;  // the glyphs the line opens with
    };
    const std::array<Expected, 5> table = {{
        {screens::kDipLegend[0], 12, 28, 65, "\x18\x19  Change amount of dip"},
        {screens::kDipLegend[1], 12, 12, 52, "<\xC4\xD9 Done"},
        {screens::kMoveLegend[0], 15, 28, 42, "\x18\x19\x1B\x1A Move Hanging Wall <\xC4\xD9 Classification "},
        {screens::kMoveLegend[1], 370, 28, 30, " F1 Description  F4 change dip"},
        {screens::kMoveLegend[2], 15, 12, 77, " F2 Hidden Lines ON/OFF   F3 Show/Hide Bedding  +-  Change speed   F10 - Quit"},
    }};
    for (const Expected& e : table) {
        SCOPED_TRACE(e.start);
        EXPECT_EQ(e.line.x, e.x);
        EXPECT_EQ(e.line.fromBottom, e.fromBottom);
        EXPECT_EQ(e.line.text.english.size(), e.length);
        EXPECT_TRUE(e.line.text.english.starts_with(e.start));
    }
    const std::string_view dip1 = screens::kDipLegend[0].text, dip2 = screens::kDipLegend[1].text;
    EXPECT_EQ(SpacesAfter(dip1, "\x19"), 2);
    EXPECT_EQ(SpacesAfter(dip1, "dip"), 13);
    EXPECT_EQ(SpacesAfter(dip1, "F5/F6"), 3);
    EXPECT_TRUE(dip1.ends_with("F5/F6   Change size of block"));
    EXPECT_EQ(SpacesAfter(dip2, "Done"), 31);
    EXPECT_EQ(SpacesAfter(dip2, "F10"), 5);
    EXPECT_TRUE(dip2.ends_with("F10     Quit "));
    // The longest line ends inside the panel, at x = 630.
    const LegendLine& longest = screens::kMoveLegend[2];
    EXPECT_EQ(longest.x + static_cast<int>(longest.text.english.size()) * 8 - 1, 630);
}

// Whatever the texts say, each legend's lines lie inside the panel bar and
// their character cells do not overlap.
TEST(LegendTexts, LinesFitThePanelWithoutOverlapping) {
    const int maxX = gfx::kScreenWidth - 1, maxY = gfx::kScreenHeight - 1;
    struct Box {
        int left, top, right, bottom;
    };
    const auto box = [&](const LegendLine& l) {
        const int row = maxY - l.fromBottom;
        return Box{l.x, row - 4, l.x + 8 * static_cast<int>(l.text.english.size()) - 1, row + 3};
    };
    const auto check = [&](std::span<const LegendLine> lines) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const Box a = box(lines[i]);
            SCOPED_TRACE(lines[i].text.english);
            EXPECT_GE(a.left, screens::kPanelInset);
            EXPECT_LE(a.right, maxX - screens::kPanelInset);
            EXPECT_GE(a.top, maxY - screens::kPanelTop);
            EXPECT_LE(a.bottom, maxY - screens::kPanelInset);
            for (std::size_t j = i + 1; j < lines.size(); ++j) {
                const Box b = box(lines[j]);
                const bool apart = a.right < b.left || b.right < a.left || a.bottom < b.top || b.bottom < a.top;
                EXPECT_TRUE(apart) << "overlaps " << lines[j].text.english;
            }
        }
    };
    check(screens::kDipLegend);
    check(screens::kMoveLegend);
}

class Legends : public ::testing::Test {
protected:
    void SetUp() override {
        if (!gfx::graphicsActive()) {
            int driver = gfx::kDriverVga, mode = gfx::kModeVgaHi;
            gfx::initgraph(driver, mode, "");
            ASSERT_TRUE(gfx::graphicsActive());
        }
        gfx::setviewport(0, 0, gfx::getmaxx(), gfx::getmaxy(), true);
        gfx::clearviewport();
        gfx::setbkcolor(8);
        gfx::settextstyle(gfx::kDefaultFont, gfx::kHorizDir, 1);
        gfx::settextjustify(gfx::kLeftText, gfx::kCenterVertText);
        gfx::setcolor(kText);
        scene::scene.panelColor = kPanel;
    }

    // Checks the panel and the text cells of each line after a legend was drawn.
    static void CheckPanel(std::span<const LegendLine> lines) {
        const int maxY = gfx::getmaxy();
        // The bar (4, 439)-(635, 475) holds only the panel colour and the text;
        // the rows and columns around it are untouched.
        for (int y = 430; y < gfx::kScreenHeight; ++y)
            for (int x = 0; x < gfx::kScreenWidth; ++x) {
                const bool inBar = x >= 4 && x <= 635 && y >= maxY - 40 && y <= maxY - 4;
                const int c = Pixel(x, y);
                if (!inBar) {
                    ASSERT_EQ(c, 0) << x << "," << y;
                    continue;
                }
                ASSERT_TRUE(c == kPanel || c == kText) << x << "," << y << " colour " << c;
                if (c != kText) continue;
                // A text pixel lies in the 8x8 cells of one line, centred on its row.
                const bool inCell = std::any_of(lines.begin(), lines.end(), [&](const LegendLine& l) {
                    const int row = maxY - l.fromBottom;
                    return x >= l.x && x < l.x + 8 * static_cast<int>(l.text.english.size()) && y >= row - 4 && y <= row + 4;
                });
                ASSERT_TRUE(inCell) << "stray text pixel at " << x << "," << y;
            }
        // The first and the last character cell of each line hold glyph pixels.
        for (const LegendLine& l : lines) {
            const int row = maxY - l.fromBottom;
            const auto cellLit = [&](std::size_t k) {
                const int left = l.x + 8 * static_cast<int>(k);
                for (int y = row - 4; y <= row + 4; ++y)
                    for (int x = left; x < left + 8; ++x)
                        if (Pixel(x, y) == kText) return true;
                return false;
            };
            const std::size_t first = l.text.english.find_first_not_of(' '), last = l.text.english.find_last_not_of(' ');
            EXPECT_TRUE(cellLit(first)) << l.text.english;
            EXPECT_TRUE(cellLit(last)) << l.text.english;
            if (first > 0) {
                EXPECT_FALSE(cellLit(0)) << l.text.english;
            }
        }
    }

    // The drawing viewport (5, 35)-(635, 438), clipped, with the current
    // position at its corner and bars filled solid in the panel colour.
    static void CheckDrawingViewport() {
        EXPECT_EQ(gfx::getx(), 0);
        EXPECT_EQ(gfx::gety(), 0);
        gfx::putpixel(0, 0, 14);
        gfx::putpixel(630, 403, 14);
        EXPECT_EQ(Pixel(5, 35), 14);
        EXPECT_EQ(Pixel(635, 438), 14);
        const int panelCorner = Pixel(5, 439);
        gfx::putpixel(0, 404, 14);
        gfx::putpixel(631, 0, 14);
        EXPECT_EQ(Pixel(5, 439), panelCorner);
        EXPECT_EQ(Pixel(636, 35), 0);
        gfx::bar(10, 10, 12, 12);
        EXPECT_EQ(Pixel(16, 46), kPanel);
    }
};

TEST_F(Legends, DipLegend) {
    screens::DrawDipLegend();
    CheckPanel(screens::kDipLegend);
    CheckDrawingViewport();
}

TEST_F(Legends, MoveLegendLongestLineEndsAt630) {
    screens::DrawMoveLegend();
    CheckPanel(screens::kMoveLegend);
    int rightmost = -1;
    for (int y = 463; y <= 471; ++y)
        for (int x = 0; x < gfx::kScreenWidth; ++x)
            if (Pixel(x, y) == kText) rightmost = std::max(rightmost, x);
    EXPECT_LE(rightmost, 630);
    EXPECT_GE(rightmost, 623);  // inside the last character cell, 623..630
    CheckDrawingViewport();
}

// The moved block is the hanging wall up to 90 degrees inclusive and the
// footwall beyond; the name is padded so that the rest of the line keeps its
// place, and the other lines are the same.
TEST_F(Legends, MoveLegendNamesTheMovedBlock) {
    struct Case {
        int dip;
        std::string_view name;
    };
    for (const Case c : {Case{12, "Move Hanging Wall <"}, Case{90, "Move Hanging Wall <"},
                         Case{91, "Move Footwall     <"}, Case{110, "Move Footwall     <"}}) {
        SCOPED_TRACE(c.dip);
        scene::scene.dipAngle = static_cast<std::int16_t>(c.dip);
        const auto& legend = screens::MoveLegend();
        const std::string_view first = legend[0].text;
        EXPECT_EQ(first.find(c.name), 5u);
        EXPECT_EQ(first.size(), screens::kMoveLegend[0].text.english.size());
        EXPECT_EQ(first.substr(first.find('<')), screens::kMoveLegend[0].text.english.substr(first.find('<')));
        EXPECT_EQ(legend[1].text.english, screens::kMoveLegend[1].text.english);
        EXPECT_EQ(legend[2].text.english, screens::kMoveLegend[2].text.english);
        gfx::setviewport(0, 0, gfx::getmaxx(), gfx::getmaxy(), true);
        gfx::clearviewport();
        screens::DrawMoveLegend();
        CheckPanel(legend);
    }
}

// Each legend covers the one before it completely.
TEST_F(Legends, ReplacingTheLegend) {
    screens::DrawDipLegend();
    const gfx::Frame dipOnly = gfx::screen();
    screens::DrawMoveLegend();
    screens::DrawDipLegend();
    EXPECT_TRUE(gfx::screen() == dipOnly);
}

}  // namespace
