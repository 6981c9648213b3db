// The key tables hold: every key of the keyboard without a modifier (and +
// and -) acts in a mode exactly when that mode's table lists the code the
// mode reads for it, and each legend shows every key its table names there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/graph.hpp"
#include "model/practice.hpp"
#include "png_read.hpp"
#include "run_program.hpp"
#include "scene/scene.hpp"
#include "screens/key_tables.hpp"
#include "screens/legends.hpp"

namespace {

using screens::KeyRow;
using testing_support::Json;
using testing_support::RunHeadless;

// A key as the key script presses it and the code it gives: a typed
// character its own code, an extended key its scan code.
struct Key {
    std::string token;
    std::uint8_t code;
    bool typed;
};

std::vector<Key> Keyboard() {
    std::vector<Key> keys = {
        {"Enter", 13, true}, {"Esc", 27, true},   {"Tab", 9, true},     {"Backspace", 8, true}, {"Up", 72, false},
        {"Down", 80, false}, {"Left", 75, false}, {"Right", 77, false}, {"Home", 71, false},    {"End", 79, false},
        {"PgUp", 73, false}, {"PgDn", 81, false}, {"Ins", 82, false},   {"Del", 83, false},     {"F11", 133, false},
        {"F12", 134, false}, {"code:32", ' ', true},
    };
    for (int f = 1; f <= 10; ++f) keys.push_back({"F" + std::to_string(f), static_cast<std::uint8_t>(58 + f), false});
    for (const char c : std::string_view("abcdefghijklmnopqrstuvwxyz0123456789`-=[]\\;',./+"))
        keys.push_back({std::string(1, c), static_cast<std::uint8_t>(c), true});
    return keys;
}

struct Mode {
    const char* name;
    std::span<const KeyRow> table;
    std::string prefix;  // leads there, to a scene where every key of the table acts
    bool upperCased;     // the mode reads typed letters as capitals
    const char* wait;
};

// Set 1: the first task names, the second makes. The prefix answers the
// first task's first question, so that the second (three answers) is asked;
// for the second task, all of the first's and the mark, then one move.
std::vector<Mode> Modes() {
    namespace mp = model::practice;
    mp::TaskSet tasks;
    mp::GenerateSet(1, tasks);
    EXPECT_EQ(tasks[0].kind, mp::TaskKind::name);
    EXPECT_EQ(tasks[1].kind, mp::TaskKind::make);
    std::string answers;
    for (int i = 0; i < mp::QuestionsOf(tasks[0]).count; ++i) answers += " 1";
    return {
        {"dip", screens::kDipKeys, "x", false, "dip"},
        {"move", screens::kMoveKeys, "x Enter Right", true, "move"},
        {"name_it", screens::kNameItKeys, "x F12 1 Enter 1", true, "question"},
        {"make_it", screens::kMakeItKeys, "x F12 1 Enter" + answers + " x Right", true, "question"},
    };
}

std::uint8_t CodeIn(const Mode& mode, const Key& key) {
    const bool lower = key.typed && key.code >= 'a' && key.code <= 'z';
    return mode.upperCased && lower ? static_cast<std::uint8_t>(key.code - 'a' + 'A') : key.code;
}

// The state without the key that was last read.
std::string Without(const Json& state, const std::string& name) {
    std::string text;
    for (const auto& [field, value] : state.fields) {
        if (field == name) continue;
        text += field + "=" + std::to_string(static_cast<int>(value.kind)) + (value.boolean ? "t" : "f") + std::to_string(static_cast<double>(value.number)) + value.text + std::to_string(value.items.size()) + ";";
        for (const Json& item : value.items) text += std::to_string(static_cast<double>(item.number)) + ",";
    }
    return text;
}

// Presses the key after the mode's prefix: whether anything followed from
// it, a change of wait, of the scene, of the screen or a beep.
bool Acts(const Mode& mode, const Key& key) {
    const std::string name = std::string("legend_keys_") + mode.name + "_" + std::to_string(key.code) + (key.typed ? "t" : "x");
    const auto run = RunHeadless(name, mode.prefix + " snap:before.png " + key.token + " snap:after.png");
    std::vector<std::size_t> waits;
    for (std::size_t i = 0; i < run.trace.size(); ++i)
        if (run.trace[i].Has("wait")) waits.push_back(i);
    EXPECT_GE(waits.size(), 2u) << run.errors;
    if (waits.size() < 2) return false;
    const Json& before = run.trace[waits[waits.size() - 2]];
    const Json& after = run.trace[waits.back()];
    EXPECT_EQ(before["wait"].text, mode.wait) << "the prefix does not reach the mode";
    bool beeped = false;
    for (std::size_t i = waits[waits.size() - 2]; i < run.trace.size(); ++i)
        beeped = beeped || (run.trace[i].Has("event") && run.trace[i]["event"].text == "beep");
    // The screen as shown: colours, not the palette indices that drew them.
    const auto shownBefore = testing_support::ReadPng((run.dir / "before.png").string());
    const auto shownAfter = testing_support::ReadPng((run.dir / "after.png").string());
    EXPECT_FALSE(shownBefore.Empty());
    return before["wait"].text != after["wait"].text ||
           Without(before["state"], "lastKey") != Without(after["state"], "lastKey") || beeped ||
           shownBefore.pixels != shownAfter.pixels;
}

TEST(LegendKeys, AKeyActsInAModeExactlyWhenItsTableListsIt) {
    const std::vector<Key> keyboard = Keyboard();
    for (const Mode& mode : Modes()) {
        for (const Key& key : keyboard) {
            const bool inTable = screens::Lists(mode.table, CodeIn(mode, key));
            SCOPED_TRACE(std::string(mode.name) + " mode, key " + key.token);
            EXPECT_EQ(Acts(mode, key), inTable) << (inTable ? "the table lists a key that does nothing here"
                                                            : "a key the table does not list acts here");
        }
        // Each code of the table is some key's: none is listed in vain.
        for (const KeyRow& row : mode.table)
            for (const std::uint8_t c : row.codes) {
                const bool pressed =
                    std::any_of(keyboard.begin(), keyboard.end(), [&](const Key& k) { return CodeIn(mode, k) == c; });
                EXPECT_TRUE(c == 0 || pressed) << mode.name << ": no key gives code " << int{c};
            }
    }
}

// The legend's words for a key code: the arrows (characters 24 to 27), the
// Enter symbol, the F-keys and the rest by their names on the keys.
std::string_view KeyLabel(std::uint8_t code) {
    namespace k = input::keys;
    switch (code) {
        case k::Up: return "\x18";
        case k::Down: return "\x19";
        case k::Left: return "\x1B";
        case k::Right: return "\x1A";
        case k::Enter: return "<\xC4\xD9";
        case k::Plus: return "+";
        case k::Minus: return "-";
        case k::Esc: return "Esc";
        case k::Home: return "Home";
        case k::Backspace: return "Bksp";
        case k::F1: return "F1";
        case k::F2: return "F2";
        case k::F3: return "F3";
        case k::F4: return "F4";
        case k::F5: return "F5";
        case k::F6: return "F6";
        case k::F7: return "F7";
        case k::F8: return "F8";
        case k::F9: return "F9";
        case k::F10: return "F10";
        case k::F12: return "F12";
        case '1': return "1";
        case '2': return "2";
        case '3': return "3";
        default: return "";
    }
}

// Whether the text names the key: its label, not as the start of a longer F-key.
bool Names(std::string_view text, std::string_view label) {
    for (std::size_t at = text.find(label); at != std::string_view::npos; at = text.find(label, at + 1)) {
        const std::size_t end = at + label.size();
        if (end == text.size() || !std::isdigit(static_cast<unsigned char>(text[end]))) return true;
    }
    return false;
}

TEST(LegendKeys, EachLegendShowsEveryKeyItsTableNamesThere) {
    int driver = gfx::kDriverVga, mode = gfx::kModeVgaHi;
    if (!gfx::graphicsActive()) gfx::initgraph(driver, mode, "");
    ASSERT_TRUE(gfx::graphicsActive());
    gfx::settextstyle(gfx::kDefaultFont, gfx::kHorizDir, 1);
    struct Legend {
        const char* name;
        std::span<const KeyRow> table;
        screens::LegendLayout layout;
    };
    scene::scene.dipAngle = 60;
    const screens::LegendLayout move = screens::MoveLegend();
    scene::scene.dipAngle = 100;
    const screens::LegendLayout overturned = screens::MoveLegend();
    screens::ChoosePracticeLegend(screens::PracticeKeys::makeIt);
    const screens::LegendLayout makeIt = screens::PracticeLegend();
    screens::ChoosePracticeLegend(screens::PracticeKeys::nameIt);
    const std::vector<Legend> legends = {
        {"dip", screens::kDipKeys, screens::DipLegend()},
        {"move", screens::kMoveKeys, move},
        {"move beyond 90", screens::kMoveKeys, overturned},
        {"name it", screens::kNameItKeys, screens::PracticeLegend()},
        {"make it", screens::kMakeItKeys, makeIt},
    };
    for (const Legend& legend : legends) {
        SCOPED_TRACE(legend.name);
        std::size_t named = 0;
        for (const KeyRow& row : legend.table) {
            if (row.named == screens::Named::keysPage) continue;
            const int fromBottom = screens::kLegendRows[row.named == screens::Named::firstLine ? 0 : 1];
            ASSERT_LT(named, legend.layout.count);
            const screens::LegendItem& item = legend.layout.items[named++];
            EXPECT_EQ(item.fromBottom, fromBottom) << item.text;
            EXPECT_TRUE(item.text == row.item.english || item.text == row.overturned.english) << item.text;
            for (const std::uint8_t code : row.codes) {
                if (code == 0) continue;
                EXPECT_FALSE(KeyLabel(code).empty()) << "no label known for code " << int{code};
                EXPECT_TRUE(Names(item.text, KeyLabel(code)))
                    << "\"" << item.text << "\" does not show key " << int{code};
            }
        }
        EXPECT_EQ(named, legend.layout.count) << "the legend draws an item its table does not name";
    }
    gfx::closegraph();
}

}  // namespace
