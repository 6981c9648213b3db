// The key-legend panels: their texts, where they land, and the viewport they leave.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "gfx/graph.hpp"
#include "scene/scene.hpp"
#include "screens/key_tables.hpp"
#include "screens/legends.hpp"

namespace {

using screens::KeyRow;
using screens::LegendItem;
using screens::LegendLayout;
using screens::Named;

constexpr int kPanel = 1, kText = 15;
constexpr int kCell = 8;

int Pixel(int x, int y) { return gfx::screen()[static_cast<std::size_t>(y * gfx::kScreenWidth + x)]; }

int Right(const LegendItem& item) { return item.x + kCell * static_cast<int>(item.text.size()) - 1; }

// The English items of a table's rows named in one place, in order.
std::vector<std::string_view> ItemsOn(std::span<const KeyRow> table, Named named) {
    std::vector<std::string_view> items;
    for (const KeyRow& row : table)
        if (row.named == named) items.push_back(row.item.english);
    return items;
}

TEST(LegendTexts, CharacterForCharacter) {
    struct Expected {
        const char* legend;
        std::span<const KeyRow> table;
        std::vector<std::string_view> first, second, keysPage;
    };
    const std::vector<Expected> expected = {
        {"dip", screens::kDipKeys,
         {"\x18\x19 Dip angle", "F5/F6 Block size", "F9 Views"},
         {"<\xC4\xD9 Move the block", "F1 Help", "F12 Practice", "F10 Quit"},
         {"F3: the marker bed's dip and dip direction", "F4: earthquakes and a mechanism typed as strike/dip/rake",
          "Ins: the other nodal plane taken as the fault"}},
        {"move", screens::kMoveKeys,
         {"\x18\x19\x1B\x1A Move hanging wall", "<\xC4\xD9 Name fault", "+- Step", "F1 Help", "F4 Set dip"},
         {"F2 Hidden lines", "F3 Bedding", "F7 Labels", "F8 Description", "F9 Views", "F10 Quit"},
         {"Home: the block back to its rest place", "Backspace: the last movement undone",
          "Ins: the other nodal plane taken as the fault"}},
        {"name it", screens::kNameItKeys, {"1/2/3 Answer", "F1 Help"}, {"Esc End practice", "F10 Quit"}, {}},
        {"make it", screens::kMakeItKeys,
         {"\x18\x19\x1B\x1A Move right block", "+- Step", "Home Reset", "Bksp Undo", "<\xC4\xD9 Answer"},
         {"F1 Help", "F2 Hidden lines", "F3 Bedding", "Esc End practice", "F10 Quit"},
         {}},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.legend);
        EXPECT_EQ(ItemsOn(e.table, Named::firstLine), e.first);
        EXPECT_EQ(ItemsOn(e.table, Named::secondLine), e.second);
        EXPECT_EQ(ItemsOn(e.table, Named::keysPage), e.keysPage);
    }
    // Beyond 90 degrees only the move legend's first item differs.
    for (const KeyRow& row : screens::kMoveKeys) {
        const bool arrows = row.codes[0] == input::keys::Up;
        EXPECT_EQ(row.overturned.english, arrows ? "\x18\x19\x1B\x1A Move footwall" : "") << row.item.english;
    }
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
        scene::scene.dipAngle = 45;
        screens::ChoosePracticeLegend(screens::PracticeKeys::nameIt);
    }

    // Checks the panel and the text cells of each item after a legend was drawn.
    static void CheckPanel(const LegendLayout& layout) {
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
                // A text pixel lies in the 8x8 cells of one item, centred on its row.
                const auto items = layout.Items();
                const bool inCell = std::any_of(items.begin(), items.end(), [&](const LegendItem& i) {
                    const int row = maxY - i.fromBottom;
                    return x >= i.x && x <= Right(i) && y >= row - 4 && y <= row + 4;
                });
                ASSERT_TRUE(inCell) << "stray text pixel at " << x << "," << y;
            }
        // The first and the last character cell of each item hold glyph pixels.
        for (const LegendItem& i : layout.Items()) {
            const int row = maxY - i.fromBottom;
            const auto cellLit = [&](std::size_t k) {
                const int left = i.x + kCell * static_cast<int>(k);
                for (int y = row - 4; y <= row + 4; ++y)
                    for (int x = left; x < left + kCell; ++x)
                        if (Pixel(x, y) == kText) return true;
                return false;
            };
            EXPECT_TRUE(cellLit(0)) << i.text;
            EXPECT_TRUE(cellLit(i.text.size() - 1)) << i.text;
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

    // The layouts of every legend, the move legend on both sides of 90 degrees.
    struct Shown {
        const char* name;
        LegendLayout layout;
        int left;
    };
    static std::vector<Shown> EveryLegend() {
        std::vector<Shown> all;
        all.push_back({"dip", screens::DipLegend(), screens::kDipLegendLeft});
        scene::scene.dipAngle = 90;
        all.push_back({"move", screens::MoveLegend(), screens::kLegendLeft});
        scene::scene.dipAngle = 91;
        all.push_back({"move beyond 90", screens::MoveLegend(), screens::kLegendLeft});
        scene::scene.dipAngle = 45;
        all.push_back({"name it", screens::PracticeLegend(), screens::kLegendLeft});
        screens::ChoosePracticeLegend(screens::PracticeKeys::makeIt);
        all.push_back({"make it", screens::PracticeLegend(), screens::kLegendLeft});
        screens::ChoosePracticeLegend(screens::PracticeKeys::nameIt);
        return all;
    }
};

// Each legend's items lie on its two rows, in the room from its left edge to
// x = 630, in table order, at least the least gap apart.
TEST_F(Legends, ItemsStandInTheirRoomApart) {
    for (const Shown& s : EveryLegend()) {
        SCOPED_TRACE(s.name);
        const auto items = s.layout.Items();
        ASSERT_FALSE(items.empty());
        for (std::size_t i = 0; i < items.size(); ++i) {
            const LegendItem& a = items[i];
            EXPECT_TRUE(a.fromBottom == 28 || a.fromBottom == 12) << a.text;
            EXPECT_GE(a.x, s.left) << a.text;
            EXPECT_LE(Right(a), screens::kLegendRight - 1) << a.text;
            if (i + 1 < items.size() && items[i + 1].fromBottom == a.fromBottom) {
                EXPECT_GE(items[i + 1].x - Right(a) - 1, screens::kLegendMinGap) << a.text;
            }
        }
        // Each line starts at the left edge.
        for (const int row : screens::kLegendRows) {
            const auto first =
                std::find_if(items.begin(), items.end(), [&](const LegendItem& i) { return i.fromBottom == row; });
            ASSERT_NE(first, items.end());
            EXPECT_EQ(first->x, s.left);
        }
    }
    // The move legend's lines, too long for columns, are spread over the
    // room, each to its end at x = 630.
    const LegendLayout move = screens::MoveLegend();
    for (std::size_t i = 0; i + 1 < move.count; ++i) {
        const bool lastOfLine = move.items[i + 1].fromBottom != move.items[i].fromBottom;
        if (lastOfLine) EXPECT_EQ(Right(move.items[i]), 630) << move.items[i].text;
        else EXPECT_LE(move.items[i + 1].x - Right(move.items[i]) - 1, screens::kLegendMaxGap) << move.items[i].text;
    }
    EXPECT_EQ(Right(move.Items().back()), 630);
}

// Where both lines fit in columns (the dip legend and name-it's), the
// second line's items stand under the first's.
TEST_F(Legends, ShortLegendsStandInColumns) {
    for (const Shown& s : EveryLegend()) {
        if (std::string_view(s.name) != "dip" && std::string_view(s.name) != "name it") continue;
        SCOPED_TRACE(s.name);
        std::vector<int> first, second;
        for (const LegendItem& i : s.layout.Items()) (i.fromBottom == 28 ? first : second).push_back(i.x);
        const std::size_t both = std::min(first.size(), second.size());
        for (std::size_t k = 0; k < both; ++k) EXPECT_EQ(first[k], second[k]) << k;
    }
}

TEST_F(Legends, DipLegend) {
    screens::DrawDipLegend();
    CheckPanel(screens::DipLegend());
    CheckDrawingViewport();
}

TEST_F(Legends, MoveLegendLongestLineEndsAt630) {
    screens::DrawMoveLegend();
    CheckPanel(screens::MoveLegend());
    int rightmost = -1;
    for (int y = 463; y <= 471; ++y)
        for (int x = 0; x < gfx::kScreenWidth; ++x)
            if (Pixel(x, y) == kText) rightmost = std::max(rightmost, x);
    EXPECT_LE(rightmost, 630);
    EXPECT_GE(rightmost, 623);  // inside the last character cell, 623..630
    CheckDrawingViewport();
}

// The moved block is the hanging wall up to 90 degrees inclusive and the
// footwall beyond; every other item keeps its place.
TEST_F(Legends, MoveLegendNamesTheMovedBlock) {
    struct Case {
        int dip;
        std::string_view first;
    };
    scene::scene.dipAngle = 45;
    const LegendLayout upright = screens::MoveLegend();
    for (const Case c : {Case{12, "Move hanging wall"}, Case{90, "Move hanging wall"}, Case{91, "Move footwall"},
                         Case{110, "Move footwall"}}) {
        SCOPED_TRACE(c.dip);
        scene::scene.dipAngle = static_cast<std::int16_t>(c.dip);
        const LegendLayout legend = screens::MoveLegend();
        ASSERT_EQ(legend.count, upright.count);
        EXPECT_EQ(legend.items[0].text.substr(5), c.first);
        for (std::size_t i = 1; i < legend.count; ++i) {
            EXPECT_EQ(legend.items[i].text, upright.items[i].text);
            EXPECT_EQ(legend.items[i].x, upright.items[i].x);
        }
        gfx::setviewport(0, 0, gfx::getmaxx(), gfx::getmaxy(), true);
        gfx::clearviewport();
        screens::DrawMoveLegend();
        CheckPanel(legend);
    }
}

// Practice draws the legend of the task it shows: name it unless make it was chosen.
TEST_F(Legends, PracticeLegendOfTheTaskShown) {
    screens::DrawPracticeLegend();
    CheckPanel(screens::PracticeLegend());
    EXPECT_EQ(screens::PracticeLegend().items[0].text, "1/2/3 Answer");
    screens::ChoosePracticeLegend(screens::PracticeKeys::makeIt);
    gfx::setviewport(0, 0, gfx::getmaxx(), gfx::getmaxy(), true);
    gfx::clearviewport();
    screens::DrawPracticeLegend();
    CheckPanel(screens::PracticeLegend());
    EXPECT_EQ(screens::PracticeLegend().items[0].text, "\x18\x19\x1B\x1A Move right block");
}

// Each legend covers the one before it completely.
TEST_F(Legends, ReplacingTheLegend) {
    screens::DrawDipLegend();
    const gfx::Frame dipOnly = gfx::screen();
    screens::DrawMoveLegend();
    screens::ChoosePracticeLegend(screens::PracticeKeys::makeIt);
    screens::DrawPracticeLegend();
    screens::DrawDipLegend();
    EXPECT_TRUE(gfx::screen() == dipOnly);
}

}  // namespace
