// The key script of "Copy link to this scene": played from the start, it
// rebuilds the scene state the program had when the link was made, every
// traced field but the last key equal, from any mix of keys, in fewer keys.
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <random>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "input/services.hpp"
#include "platform/backend.hpp"
#include "platform/headless.hpp"
#include "platform/key_script.hpp"
#include "shell/options.hpp"
#include "shell/run.hpp"
#include "record/run_log.hpp"
#include "record/scene_link.hpp"

namespace {

namespace fs = std::filesystem;

std::string lastState;  // the traced state at the last wait, without its last key
std::string lastWait;

void OnWait(input::Wait wait) {
    char* text = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&text, &size);
    record::run_log::WriteState(out);
    std::fclose(out);
    lastState = std::regex_replace(std::string(text, size), std::regex("\"lastKey\": [0-9a-z]+, "), "");
    std::free(text);
    lastWait = input::WaitName(wait);
}

struct Ending {
    std::string wait, state, link;
};

// Plays a script headless to its end; the wait it ends in, its state and the link made there.
Ending Play(const std::string& keys) {
    platform::KeyScript script;
    std::string error;
    EXPECT_TRUE(platform::ParseKeyScript(keys, script, error)) << error << ": " << keys;
    platform::HeadlessBackend backend;
    input::SetObservers(OnWait, nullptr);
    shell::RunProgram(backend, shell::Options{}, std::move(script));
    input::SetObservers(nullptr, nullptr);
    platform::Install(nullptr);
    std::array<char, 65536> link{};
    EXPECT_TRUE(record::scene_link::Script(link));
    return {lastWait, lastState, link.data()};
}

std::size_t Presses(const std::string& keys) {
    platform::KeyScript script;
    std::string error;
    return platform::ParseKeyScript(keys, script, error) ? script.keyPresses : 0;
}

class SceneLink : public ::testing::Test {
protected:
    void SetUp() override {
        // One directory per test process: ctest runs the cases of a suite side by side.
        const fs::path dir = fs::path(FAULTBLOCK_BUILD_DIR) / "test-scratch" / ("scene_link." + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy_file(FAULTBLOCK_HELP_FILE, dir / "tectoblk.hlp");
        previous_ = fs::current_path();
        fs::current_path(dir);
    }
    void TearDown() override { fs::current_path(previous_); }

    // The link made at the end of `keys`, checked to rebuild that ending.
    std::string ExpectRebuilt(const std::string& keys) {
        const Ending made = Play(keys);
        const Ending followed = Play(made.link);
        EXPECT_EQ(followed.wait, made.wait) << keys << "\nlink: " << made.link;
        EXPECT_EQ(followed.state, made.state) << keys << "\nlink: " << made.link;
        EXPECT_LE(Presses(made.link), Presses(keys) + 1) << keys << "\nlink: " << made.link;
        return made.link;
    }

private:
    fs::path previous_;
};

TEST_F(SceneLink, RebuildsTheSceneInEveryWaitAndAfterEveryKindOfKey) {
    const std::vector<std::string> scripts = {
        "",                                                      // the title
        "x",                                                     // setting the dip, nothing changed
        "x Up*5 Down*2 F5*3 F6 Up*40 Up",                        // the flat limit refuses
        "x Down*15 Enter Right*9 Down*11 Left*3 Up*2 F7 F2 F2 + + -",
        "x Enter Right*4 Enter x Left*8 F1 x F4 F5*4 Up*3 F1 x Enter Down*6",  // rake, help pages, a new size
        "x Enter Right F10 n Down*3 F4 Up*33 F10 Esc Enter",     // quit boxes cancelled
        "x F6*80 F6 F6 Enter +*7 + Right*30 Left*30 Right*2",    // limits of size and step
        "x Enter Right*2 Enter",                                 // the report open
        "x F1",                                                  // a help page open
        "x Enter F10",                                           // the quit box open
        "x Enter m p q g 5 K a",                                 // letters that act as keys
        "x Down*65 Enter Up*9 F7 Enter x F1 x F3 F4 F6*5 Enter",
        "x F1 PgDn*2 Down PgUp x Enter Right*3 F1 PgDn*9 x F8 x Down",  // help pages turned, to the end
        "x Enter Down*4 F1 Up PgDn",                             // a help page open, turned
        "x Enter Right*5 F8",                                    // the full description open
        "x F9 C F9 C Down*3 Enter Right*2 c F9 F9 c F9",         // the views cycled in both modes
        "x Enter F9*3 Right F9 F1 x F9*2",                       // three presses come back to none
    };
    for (const std::string& keys : scripts) ExpectRebuilt(keys);
}

// Home and Backspace change the movement: Home back to rest, Backspace the
// last movement key undone. Whatever the link kept of that key, and
// whatever came between, the link rebuilds the scene; where nothing between
// saw the movement it needs no Backspace of its own.
TEST_F(SceneLink, RebuildsHomeAndBackspace) {
    struct Case {
        std::string keys;
        bool backspaceInLink;
    };
    const std::vector<Case> cases = {
        {"x Enter Right*3 Down*2 Home", false},
        {"x Enter Right*3 Down*2 Home Backspace", false},          // Home undone
        {"x Enter Right*3 Backspace", false},                      // a step counted down again
        {"x Enter Right Backspace Backspace", false},              // one level: the second beeps
        {"x Enter Right*3 Left Backspace", false},                 // the opposite that cancelled one
        {"x Enter Right Left Backspace", false},                   // ... and the step it dropped
        {"x Enter Right + F2 Backspace", false},                   // keys between that do not see it
        {"x Enter Up F2 Down F2 Backspace Right", false},
        {"x Enter Right*2 Home Right Left Backspace", false},
        {"x Enter Right*2 Enter x Backspace", true},               // the report saw the movement
        {"x Enter Down Home F1 x Backspace", true},                // so did the help page
        {"x Enter Right*3 Left Enter x + + Backspace", false},     // moved back by the step it took
        {"x Enter Down Up F8 x - Backspace Enter", false},
        {"x Enter Right F10 n Left F10 n Backspace Right", false},
        {"x Enter Right F4 Enter Backspace", false},               // nothing left to undo
        {"x Enter m g a G ;", false},                              // typed g and G are Home
        {"x Enter Right Right Ctrl+H Enter", false},               // Ctrl+H is Backspace
    };
    for (const Case& c : cases) {
        const std::string link = ExpectRebuilt(c.keys);
        EXPECT_EQ(link.find("Backspace") != std::string::npos, c.backspaceInLink) << c.keys << "\nlink: " << link;
    }
}

TEST_F(SceneLink, RebuildsRandomSessionsInFewerKeys) {
    const std::vector<std::string> keys = {"Up", "Down", "Left", "Right", "Enter", "F1",  "F2", "F3",  "F4",  "F5",
                                           "F6", "F7",   "F8",   "+",     "-",     "x",   "F10", "n",  "Esc", "PgDn",
                                           "PgUp", "F9", "Home", "Backspace"};
    std::mt19937 random(20261225);
    std::size_t linkPresses = 0, sessionPresses = 0;
    for (int session = 0; session < 40; ++session) {
        std::string script = "x";
        for (int i = 0; i < 300; ++i) {
            // Moving keys more often than the rest, as a user presses them.
            const std::size_t k = random() % 3 == 0 ? random() % keys.size() : random() % 4;
            script += " " + keys[k];
        }
        linkPresses += Presses(ExpectRebuilt(script));
        sessionPresses += Presses(script);
    }
    EXPECT_LT(linkPresses * 2, sessionPresses);
}

}  // namespace
