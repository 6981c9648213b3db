// The dip readout: the true dip and an arrow to the side the plane dips
// towards, in every language within its box; changed character by character
// it leaves what drawing the new readout whole leaves.
#include "screens/dip_readout.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "gfx/graph.hpp"
#include "lang/language.hpp"
#include "lang/text.hpp"

namespace {

using numbers::int16;

// Graphics on (no display) with the main frame's text settings, and the
// screen cleared, with the drawing viewport set.
void ClearedScreen() {
    if (!gfx::graphicsActive()) {
        int driver = gfx::kDriverVga, mode = gfx::kModeVgaHi;
        gfx::initgraph(driver, mode, "");
    }
    gfx::setviewport(0, 0, gfx::getmaxx(), gfx::getmaxy(), true);
    gfx::clearviewport();
    gfx::settextstyle(gfx::kDefaultFont, gfx::kHorizDir, 1);
    gfx::settextjustify(gfx::kLeftText, gfx::kCenterVertText);
    gfx::setviewport(5, 35, 635, 438, true);
}

void Speak(lang::Language language) {
    lang::Choose(language);
    gfx::setcharset(language == lang::Language::en ? gfx::Charset::cp437 : gfx::Charset::utf8);
}

class DipReadout : public testing::Test {
protected:
    void TearDown() override { Speak(lang::Language::en); }
};

TEST_F(DipReadout, TrueDipAndTheArrowOfItsSide) {
    struct Case {
        lang::Language language;
        int16 dip;
        std::string_view text;
    };
    const Case cases[] = {
        {lang::Language::en, 60, "DIP = 60\xF8\x1A"},  {lang::Language::en, 12, "DIP = 12\xF8\x1A"},
        {lang::Language::en, 89, "DIP = 89\xF8\x1A"},  {lang::Language::en, 90, "DIP = 90\xF8"},
        {lang::Language::en, 91, "DIP = 89\xF8\x1B"},  {lang::Language::en, 102, "DIP = 78\xF8\x1B"},
        {lang::Language::en, 110, "DIP = 70\xF8\x1B"}, {lang::Language::de, 102, "EINF. 78\xF8\x1B"},
        {lang::Language::fr, 45, "PEND. 45\xF8\x1A"},  {lang::Language::es, 90, "BUZ. 90\xF8"},
    };
    for (const Case& c : cases) {
        Speak(c.language);
        EXPECT_EQ(std::string_view(screens::FormDipReadout(c.dip).data()), c.text)
            << lang::CodeOf(c.language) << " " << c.dip;
    }
}

// Every readout lies in its box, and on the screen, in every language.
TEST_F(DipReadout, EveryReadoutInItsBoxAndOnTheScreen) {
    const screens::ReadoutBox box = screens::DipReadoutBox();
    for (int l = 0; l < lang::kLanguageCount; ++l) {
        Speak(static_cast<lang::Language>(l));
        for (int16 dip = 12; dip <= 110; ++dip) {
            const screens::DipReadout r = screens::FormDipReadout(dip);
            const int width = gfx::textwidth(r.data());
            EXPECT_LE(box.left + width - 1, box.right) << r.data();
            EXPECT_LE(5 + screens::kDipReadoutX + width - 1, gfx::kScreenWidth - 1) << r.data();
        }
    }
}

// Up and Down through every dip, across 90 both ways, and jumps: the
// readout changed where it differs is the new one drawn on a clear screen.
TEST_F(DipReadout, ChangedWhereItDiffersItIsTheNewOneWhole) {
    std::vector<std::pair<int16, int16>> changes;
    for (int16 dip = 12; dip < 110; ++dip) {
        changes.emplace_back(dip, static_cast<int16>(dip + 1));
        changes.emplace_back(static_cast<int16>(dip + 1), dip);
    }
    for (const auto& jump : {std::pair<int16, int16>{12, 110}, {110, 12}, {45, 100}, {100, 80}, {90, 110}}) {
        changes.push_back(jump);
    }
    for (int l = 0; l < lang::kLanguageCount; ++l) {
        const auto language = static_cast<lang::Language>(l);
        Speak(language);
        for (const auto& [from, to] : changes) {
            ClearedScreen();
            screens::DrawDipReadout(screens::FormDipReadout(to), 15);
            const gfx::Frame whole = gfx::screen();
            ClearedScreen();
            const screens::DipReadout shown = screens::FormDipReadout(from);
            screens::DrawDipReadout(shown, 15);
            screens::ChangeDipReadout(shown, screens::FormDipReadout(to));
            EXPECT_TRUE(gfx::screen() == whole) << lang::CodeOf(language) << ": " << from << " to " << to;
        }
    }
}

}  // namespace
