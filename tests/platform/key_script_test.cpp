/*
 * Checks the path from a script's text to the codes a program reads. Parsed turns text into a
 * KeyScript of steps with repeat counts, Play draws them one by one from a ScriptPlayer, and the
 * result is compared as strings with what Codes makes of the expected numbers. Further tests cover
 * the limits on length, the refusal of bad tokens, and the three sources of a script: a file,
 * standard input and the argument itself.
 */
#include "platform/key_script.hpp"
#include "platform/scripted.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "base/quote.hpp"

namespace platform {
namespace {

// Plays a whole script: each key character as its code, each snap as "snap:FILE".
std::vector<std::string> Play(const KeyScript& script) {
    ScriptPlayer player(script);
    std::vector<std::string> out;
    for (;;) {
        const ScriptPlayer::Step step = player.Next();
        // The end is a step of its own kind, so the loop needs no count of steps or repeats.
        if (step.kind == ScriptPlayer::Step::Kind::end) break;
        if (step.kind == ScriptPlayer::Step::Kind::snap) {
            out.push_back("snap:" + *step.snapPath);
        } else {
            // One entry is one character, not one key: F1 gives "0" and then "59", and y gives
            // "121".
            out.push_back(std::to_string(step.character));
        }
    }
    return out;
}

std::vector<std::string> Codes(std::initializer_list<int> codes) {
    std::vector<std::string> out;
    for (int c : codes) out.push_back(std::to_string(c));
    return out;
}

KeyScript Parsed(std::string_view text) {
    KeyScript script;
    std::string error;
    EXPECT_TRUE(ParseKeyScript(text, script, error)) << text << ": " << error;
    return script;
}

// Standard input read from a pipe holding `text`, for the life of the object.
class StdinFrom {
public:
    // The real standard input is duplicated before anything replaces it, so that the destructor
    // can put it back.
    explicit StdinFrom(const std::string& text) : saved_(dup(STDIN_FILENO)) {
        int fds[2];
        EXPECT_EQ(pipe(fds), 0);
        // Nothing reads the pipe yet, so the text has to fit in its buffer; a longer one would
        // block here for good.
        EXPECT_EQ(write(fds[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
        // With the last write end closed, a reader meets end of file after the text instead of
        // waiting for more.
        close(fds[1]);
        dup2(fds[0], STDIN_FILENO);
        close(fds[0]);
    }
    ~StdinFrom() {
        dup2(saved_, STDIN_FILENO);
        close(saved_);
    }
    // A copy would restore and close the same saved descriptor a second time.
    StdinFrom(const StdinFrom&) = delete;
    StdinFrom& operator=(const StdinFrom&) = delete;

private:
    int saved_;
};

struct TokenCase {
    const char* token;
    std::initializer_list<int> codes;
};

TEST(KeyScript, TokensGiveDosCodes) {
    // Extended keys give 0 and then a second code. F1 to F10 run on from 59, or from 84 with
    // Shift, 94 with Ctrl and 104 with Alt, so Shift+F6 is 84 + 5 = 89; F11 and F12 lie outside
    // these runs. Ctrl with a letter gives its place in the alphabet, in either case.
    const TokenCase cases[] = {
        {"Enter", {13}}, {"Esc", {27}}, {"Tab", {9}}, {"Backspace", {8}},
        {"Up", {0, 72}}, {"Down", {0, 80}}, {"Left", {0, 75}}, {"Right", {0, 77}},
        {"Home", {0, 71}}, {"End", {0, 79}}, {"PgUp", {0, 73}}, {"PgDn", {0, 81}},
        {"Ins", {0, 82}}, {"Del", {0, 83}},
        {"F1", {0, 59}}, {"F6", {0, 64}}, {"F10", {0, 68}}, {"F11", {0, 133}}, {"F12", {0, 134}},
        {"Shift+F1", {0, 84}}, {"Shift+F6", {0, 89}}, {"Shift+F10", {0, 93}},
        {"Ctrl+F1", {0, 94}}, {"Ctrl+F10", {0, 103}}, {"Alt+F1", {0, 104}}, {"Alt+F10", {0, 113}},
        {"Shift+F11", {0, 135}}, {"Shift+F12", {0, 136}}, {"Ctrl+F11", {0, 137}}, {"Ctrl+F12", {0, 138}},
        {"Alt+F11", {0, 139}}, {"Alt+F12", {0, 140}},
        {"Ctrl+a", {1}}, {"Ctrl+Z", {26}}, {"Alt+X", {0, 45}}, {"Alt+q", {0, 16}}, {"Alt+m", {0, 50}},
        {"Alt+1", {0, 120}}, {"Alt+0", {0, 129}}, {"Alt+-", {0, 130}}, {"Shift+y", {'Y'}}, {"Shift+Tab", {0, 15}},
        {"Ctrl+Left", {0, 115}}, {"Alt+Enter", {0, 28}},
        {"enter", {13}}, {"PGDN", {0, 81}}, {"shift+f6", {0, 89}},  // names in any letter case
        {"y", {'y'}}, {"N", {'N'}}, {"+", {'+'}}, {"-", {'-'}}, {"*", {'*'}}, {"5", {'5'}},
        {"\xC3\xA9", {130}}, {"\xC2\xB0", {248}},  // UTF-8 e-acute and degree sign
        {"code:0", {0}}, {"code:65", {65}}, {"code:255", {255}}, {"ext:77", {0, 77}}, {"ext:0", {0, 0}},
    };
    for (const TokenCase& c : cases) {
        EXPECT_EQ(Play(Parsed(c.token)), Codes(c.codes)) << c.token;
    }
}

TEST(KeyScript, RepeatsSnapsAndWhiteSpace) {
    EXPECT_EQ(Play(Parsed("Down*3")), Codes({0, 80, 0, 80, 0, 80}));
    // Only the last star starts a count: "**2" is the star key pressed twice.
    EXPECT_EQ(Play(Parsed("**2 a*1")), Codes({'*', '*', 'a'}));
    EXPECT_EQ(Play(Parsed("  y\n\tEnter\r\n")), Codes({'y', 13}));
    EXPECT_EQ(Play(Parsed("")), Codes({}));

    // In a snap, a star not followed by a number belongs to the file name, so a*b.png is kept
    // whole.
    const std::vector<std::string> expected = {"0", "59", "snap:one.png", "snap:one.png", "27", "snap:a*b.png"};
    EXPECT_EQ(Play(Parsed("F1 snap:one.png*2 Esc snap:a*b.png")), expected);
}

TEST(KeyScript, LongRepeatIsNotExpanded) {
    const KeyScript script = Parsed("Right*1000000");
    ASSERT_EQ(script.steps.size(), 1u);
    ScriptPlayer player(script);
    // Each Right is two characters, 0 and 77, so a million presses take two million calls.
    for (int i = 0; i < 2'000'000; ++i) ASSERT_EQ(player.Next().kind, ScriptPlayer::Step::Kind::character);
    EXPECT_EQ(player.Next().kind, ScriptPlayer::Step::Kind::end);
    // Asking again after the end gives the end again.
    EXPECT_EQ(player.Next().kind, ScriptPlayer::Step::Kind::end);
}

TEST(KeyScript, KeyPressesAndSnapsAreCountedAndBoundedAndEqualNeighboursJoined) {
    std::string tenMillion;
    // Ten equal tokens that reach the limit exactly; being neighbours they join into a single
    // step.
    for (int i = 0; i < 10; ++i) tenMillion += "Right*1000000 ";
    const std::string tooMany = "key script: more than 10000000 key presses and snaps";
    const std::string tooManySnaps = "key script: more than 10000 snaps";
    struct Case {
        std::string text;
        std::string error;  // "" when it parses
        // Counts presses with their repeats, and snaps, but not codes: "a a*3 snap:s.png a b b a"
        // is 4 + 1 + 1 + 2 + 1 = 9. Equal snaps side by side stay separate steps.
        std::uint64_t presses;
        std::size_t steps;
    };
    const Case cases[] = {
        {tenMillion, "", 10'000'000, 1},
        {tenMillion + "x", tooMany, 0, 0},
        {tenMillion + "snap:s.png", tooMany, 0, 0},  // a snap counts like a key press
        {"a a*3 snap:s.png a b b a", "", 9, 5},      // a*4, snap, a, b*2, a
        {"snap:s.png snap:s.png", "", 2, 2},
        {"snap:/dev/null*10000 x", "", 10'001, 2},
        {"snap:/dev/null*10000 x snap:s.png", tooManySnaps, 0, 0},
        {"snap:/dev/null*1000000", tooManySnaps, 0, 0},
    };
    for (const Case& c : cases) {
        KeyScript script;
        std::string error;
        ASSERT_EQ(ParseKeyScript(c.text, script, error), c.error.empty()) << c.text.substr(0, 40) << ": " << error;
        if (!c.error.empty()) {
            EXPECT_EQ(error, c.error) << c.text.substr(0, 40);
            continue;
        }
        EXPECT_EQ(script.keyPresses, c.presses);
        EXPECT_EQ(script.steps.size(), c.steps);
    }
    EXPECT_EQ(Play(Parsed("a a*3 snap:s.png a b b a")),
              (std::vector<std::string>{"97", "97", "97", "97", "snap:s.png", "97", "98", "98", "97"}));
}

TEST(KeyScript, MalformedTokensAreRefusedWithTheirName) {
    // Several lie just outside a range: code:256 is one above the highest code, and a*0 and
    // a*1000001 are on either side of the allowed counts.
    const char* bad[] = {"Foo",    "F13",       "Shift+F13", "Ctrl+1",  "Shift+5",   "Alt+%",    "Ctrl+Alt+x",
                         "code:",  "code:256",  "code:-1",   "ext:x",   "ext:1000",  "snap:",    "a*",
                         "a*0",    "a*1000001", "Up*x3",     "\xE2\x82\xAC"};
    for (const char* token : bad) {
        KeyScript script;
        // The Enter ahead of the bad token parses well, so a size still at 3 shows that no partial
        // result is handed out.
        script.steps.resize(3);  // left alone on failure
        std::string error;
        const std::string text = std::string("Enter ") + token + " Esc";
        EXPECT_FALSE(ParseKeyScript(text, script, error)) << token;
        EXPECT_NE(error.find(base::Quoted(token)), std::string::npos) << token << " -> " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
        EXPECT_EQ(script.steps.size(), 3u);
    }
}

TEST(KeyScript, SourcesFileStdinAndLiteral) {
    const std::string path = ::testing::TempDir() + "platform_script.txt";
    // The unnamed stream closes at the end of this statement, so the text is in the file before it
    // is loaded.
    std::ofstream(path) << "Down*2\nsnap:x.png\n";
    KeyScript script;
    std::string error;
    ASSERT_TRUE(LoadKeyScript("@" + path, script, error)) << error;
    EXPECT_EQ(Play(script), (std::vector<std::string>{"0", "80", "0", "80", "snap:x.png"}));
    std::remove(path.c_str());

    // The file is gone now, so the same argument must fail, and with the path in the message.
    EXPECT_FALSE(LoadKeyScript("@" + path, script, error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_FALSE(LoadKeyScript("@", script, error));

    {
        StdinFrom input("Esc y");
        // As a source, "-" means standard input, although within a script the same character is
        // the minus key.
        ASSERT_TRUE(LoadKeyScript("-", script, error)) << error;
        EXPECT_EQ(Play(script), Codes({27, 'y'}));
    }

    ASSERT_TRUE(LoadKeyScript("Enter", script, error));
    EXPECT_EQ(Play(script), Codes({13}));
}

}  // namespace
}  // namespace platform
