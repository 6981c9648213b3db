// The real program in a window on a virtual X display, driven by real key
// events through a whole journey, and held against the headless run of the
// same keys: the same trace, the same picture, and the beep it played.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "desktop.hpp"
#include "png_read.hpp"
#include "run_program.hpp"

namespace {

using namespace std::chrono_literals;
using e2e::Child;
using e2e::Deadline;
using e2e::RunTool;
using testing_support::Picture;

struct JourneyKey {
    const char* script;  // the key script token
    const char* keysym;  // the X key that types it
    int repeat;
};

// The picture is taken at the wait after the last of these keys.
constexpr std::array kJourney = {
    JourneyKey{"x", "x", 1},           // leaves the title
    JourneyKey{"Up", "Up", 33},        // dip 45 down to its flat limit, 12
    JourneyKey{"Up", "Up", 1},         // refused there, with the beep
    JourneyKey{"Enter", "Return", 1},  // on to moving the hanging wall
    JourneyKey{"Right", "Right", 1},   // along the strike
    JourneyKey{"Down", "Down", 2},     // down the dip
    JourneyKey{"Enter", "Return", 1},  // the report; the rake of a move with dip slip beeps
    JourneyKey{"x", "x", 1},           // closes it
    JourneyKey{"F2", "F2", 1},         // hidden edges on
};
// The quit box, answered yes.
constexpr std::array kAfterPicture = {JourneyKey{"F10", "F10", 1}, JourneyKey{"y", "y", 1}};
constexpr const char* kSnapFile = "journey.png";

constexpr int kScale = 2;
constexpr const char* kScreen = "1280x1024x24";

// The window back end asks for 48 kHz mono S16, which the disk driver takes
// as asked, writing one buffer per SDL_DISKAUDIODELAY milliseconds of wall
// time. A beep is counted in the samples handed to the device, so that its
// recorded length is exact however late the driver's thread runs.
constexpr int kSampleRate = 48000;
constexpr int kBufferMilliseconds = 5;
constexpr int kBeepHertz = 500;
constexpr int kBeepMilliseconds = 100;

std::string Tokens(const auto& keys) {
    std::string script;
    for (const JourneyKey& key : keys) {
        script += key.script;
        if (key.repeat > 1) script += "*" + std::to_string(key.repeat);
        script += ' ';
    }
    return script;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<std::int16_t> ReadSamples(const std::filesystem::path& path) {
    const std::string bytes = ReadFile(path);
    std::vector<std::int16_t> samples(bytes.size() / sizeof(std::int16_t));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(std::int16_t));  // the machine's byte order
    return samples;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream ss(text);
    for (std::string line; std::getline(ss, line);) lines.push_back(line);
    return lines;
}

// Where two traces part first: the line and the text around the first
// differing character; empty when they are the same.
std::string FirstDifference(const std::vector<std::string>& expected, const std::vector<std::string>& actual) {
    for (std::size_t i = 0; i < std::max(expected.size(), actual.size()); ++i) {
        const std::string e = i < expected.size() ? expected[i] : "(none)";
        const std::string a = i < actual.size() ? actual[i] : "(none)";
        if (e == a) continue;
        const auto parted = std::mismatch(e.begin(), e.end(), a.begin(), a.end()).first;
        const auto at = static_cast<std::size_t>(parted - e.begin());
        const std::size_t from = at > 40 ? at - 40 : 0;
        return "line " + std::to_string(i + 1) + ", column " + std::to_string(at + 1) + ":\n headless: ..." +
               e.substr(from, 100) + "\n window:   ..." + a.substr(from, 100);
    }
    return {};
}

class RealWindow : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "xdotool"}) {
            if (e2e::FindOnPath(tool).empty()) GTEST_SKIP() << tool << " is not installed";
        }
    }

    // The program's window, once it is on the screen.
    static unsigned long FindWindow(const std::string& displayEntry, const Deadline& deadline) {
        while (!deadline.Passed()) {
            const auto found =
                RunTool({"xdotool", "search", "--onlyvisible", "--name", "^faultblock$"}, {displayEntry}, deadline);
            if (found && !found->empty()) return std::stoul(*found);
            std::this_thread::sleep_for(20ms);  // not mapped yet; nothing to wait on but time
        }
        return 0;
    }
};

TEST_F(RealWindow, JourneyMatchesTheHeadlessRunAndBeeps) {
    // The headless run of the same keys, with the picture at the same wait.
    const std::string script = Tokens(kJourney) + "snap:" + kSnapFile + " " + Tokens(kAfterPicture);
    const testing_support::ProgramRun headless = testing_support::RunHeadless("e2e_headless", script);
    ASSERT_EQ(headless.exitCode, 0) << headless.errors;
    const Picture expected = testing_support::ReadPng((headless.dir / kSnapFile).string());
    ASSERT_FALSE(expected.Empty());
    const std::vector<std::string> headlessTrace = Lines(ReadFile(headless.dir / "trace.jsonl"));

    const Deadline deadline(60s);
    const auto dir = testing_support::ScratchDir("e2e_window");
    e2e::VirtualDisplay display;
    std::string why;
    ASSERT_TRUE(display.Start(dir / "xvfb.log", kScreen, deadline, why)) << why;

    const auto tracePath = dir / "trace.jsonl";
    const auto audioPath = dir / "audio.raw";
    const auto logPath = dir / "program.log";
    const e2e::TraceWatch trace(tracePath);
    Child program(e2e::SpawnSpec{
        .argv = {FAULTBLOCK_BINARY, "--scale", std::to_string(kScale), "--trace", tracePath.string()},
        .setEnv = {display.EnvEntry(), "SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + audioPath.string(),
                   "SDL_DISKAUDIODELAY=" + std::to_string(kBufferMilliseconds)},
        .unsetEnv = {"SDL_VIDEODRIVER", "WAYLAND_DISPLAY"},
        .cwd = dir,
        .output = logPath});
    ASSERT_TRUE(program.Started());
    ASSERT_TRUE(trace.WaitForWaits(1, program, deadline)) << "no title wait: " << ReadFile(logPath);

    const unsigned long window = FindWindow(display.EnvEntry(), deadline);
    ASSERT_NE(window, 0u) << "no window named faultblock";
    ASSERT_TRUE(RunTool({"xdotool", "windowfocus", "--sync", std::to_string(window)}, {display.EnvEntry()}, deadline));

    // The program closes its audio device whenever it waits for a key, and
    // the disk driver starts its file anew at every opening: each beep is read
    // back once the program waits again and the file has stopped growing.
    std::vector<e2e::Tone> tones;
    std::size_t beepsHeard = 0;
    auto collectTones = [&] {
        const auto lines = trace.Lines();
        const auto beepsNow = static_cast<std::size_t>(
            std::count(lines.begin(), lines.end(), std::string("{\"event\": \"beep\"}")));
        if (beepsNow == beepsHeard) return;
        beepsHeard = beepsNow;
        std::uintmax_t size = static_cast<std::uintmax_t>(-1);
        auto stableSince = std::chrono::steady_clock::now();
        while (!deadline.Passed() && std::chrono::steady_clock::now() - stableSince < 100ms) {
            std::error_code error;
            const std::uintmax_t now = std::filesystem::file_size(audioPath, error);
            if (error || now != size) {
                size = error ? static_cast<std::uintmax_t>(-1) : now;
                stableSince = std::chrono::steady_clock::now();
            }
            std::this_thread::sleep_for(5ms);  // the driver writes every few milliseconds while open
        }
        for (const e2e::Tone& tone : e2e::FindTones(ReadSamples(audioPath), kSampleRate, kSampleRate / 1000)) {
            tones.push_back(tone);
        }
    };

    // Each key goes out once the program waits for it, as a real key press
    // on the focused window.
    std::size_t sent = 0;
    auto press = [&](const JourneyKey& key) {
        for (int i = 0; i < key.repeat; ++i) {
            if (!trace.WaitForWaits(sent + 1, program, deadline)) return false;
            collectTones();
            if (!RunTool({"xdotool", "key", key.keysym}, {display.EnvEntry()}, deadline)) return false;
            ++sent;
        }
        return true;
    };
    for (const JourneyKey& key : kJourney) ASSERT_TRUE(press(key)) << "stuck before key " << sent + 1 << ", " << key.script;
    ASSERT_TRUE(trace.WaitForWaits(sent + 1, program, deadline));

    // The frame is presented just after the wait record is written, and
    // nothing tells when: look until the window shows it or time is up.
    const e2e::WindowReader reader(display.Name());
    ASSERT_TRUE(reader.Connected());
    Picture shown;
    int factor = 0;
    e2e::Difference difference;
    const Deadline pictureDeadline(10s);
    for (;;) {
        shown = e2e::ScaleBack(reader.Capture(window), expected.width, expected.height, factor, why);
        if (!shown.Empty()) {
            difference = e2e::Compare(expected, shown);
            if (difference.count == 0) break;
        }
        if (pictureDeadline.Passed() || deadline.Passed()) break;
        std::this_thread::sleep_for(10ms);
    }
    ASSERT_FALSE(shown.Empty()) << why;
    EXPECT_EQ(factor, kScale);
    if (difference.count != 0) {
        const auto saved = dir / "window.png";
        e2e::WritePicture(saved, shown);
        ADD_FAILURE() << difference.count << " pixels differ, the first at (" << difference.x << ", " << difference.y
                      << "): headless " << std::hex << difference.expected << ", window " << difference.actual
                      << "; the window's picture is in " << saved << ", the headless one in "
                      << headless.dir / kSnapFile;
    }

#ifdef FAULTBLOCK_WINDOW_ICON
    // The window carries the program's 64 pixel icon.
    const Picture icon = reader.Icon(window);
    const Picture drawn = testing_support::ReadPng(FAULTBLOCK_BUILD_DIR "/generated/icons/icon-64.png");
    ASSERT_FALSE(drawn.Empty());
    ASSERT_EQ(icon.width, drawn.width);
    ASSERT_EQ(icon.height, drawn.height);
    int iconDifferences = 0, transparent = 0;
    for (std::size_t i = 0; i < icon.pixels.size(); ++i) {
        const std::uint32_t argb = icon.pixels[i];
        transparent += (argb >> 24) == 0;
        iconDifferences += (argb >> 24) == 0xFF ? (argb & 0xFFFFFFu) != drawn.pixels[i] : (argb >> 24) != 0;
    }
    EXPECT_EQ(iconDifferences, 0);
    EXPECT_GT(transparent, 0);
#endif

    for (const JourneyKey& key : kAfterPicture) ASSERT_TRUE(press(key)) << "stuck before key " << sent + 1;
    const std::optional<int> exitCode = program.Wait(deadline);
    ASSERT_TRUE(exitCode.has_value()) << "the program did not end";
    EXPECT_EQ(*exitCode, 0) << ReadFile(logPath);

    const std::vector<std::string> windowTrace = trace.Lines();
    ASSERT_FALSE(windowTrace.empty());
    EXPECT_EQ(windowTrace.back(), "{\"exit\": 0}");
    const std::string traceDifference = FirstDifference(headlessTrace, windowTrace);
    EXPECT_TRUE(traceDifference.empty()) << traceDifference;

    // Every beep of the trace (the dip refused at its limit, then the rake
    // measured with movement down the dip) as a symmetric 500 Hz square wave
    // of 100 ms of samples.
    const auto beeps = static_cast<std::size_t>(
        std::count(windowTrace.begin(), windowTrace.end(), std::string("{\"event\": \"beep\"}")));
    ASSERT_EQ(beeps, 2u);
    ASSERT_EQ(tones.size(), beeps);
    for (const e2e::Tone& beep : tones) {
        SCOPED_TRACE("tone at frame " + std::to_string(beep.start));
        EXPECT_NEAR(beep.hertz, kBeepHertz, kBeepHertz / 100.0);
        EXPECT_GT(beep.highest, 0);
        EXPECT_EQ(beep.lowest, -beep.highest);
        EXPECT_EQ(beep.length, static_cast<std::size_t>(kSampleRate / 1000 * kBeepMilliseconds));
    }
}

// The window taken away from outside: destroyed by another client, it is a
// closed window (0); the X server gone is a lost display (1). Either way the
// trace is finished and the screenshot written.
TEST_F(RealWindow, LosingTheWindowOrTheDisplayEndsTheRunCleanly) {
    struct Case {
        const char* name;
        bool killServer;
        int exitCode;
        std::string errors;
    };
    for (const Case& c :
         {Case{"destroyed", false, 0, ""}, Case{"display_gone", true, 1, "faultblock: lost the display\n"}}) {
        SCOPED_TRACE(c.name);
        const Deadline deadline(30s);
        const auto dir = testing_support::ScratchDir(std::string("e2e_lost_") + c.name);
        e2e::VirtualDisplay display;
        std::string why;
        ASSERT_TRUE(display.Start(dir / "xvfb.log", kScreen, deadline, why)) << why;
        const auto tracePath = dir / "trace.jsonl";
        const auto logPath = dir / "program.log";
        const e2e::TraceWatch trace(tracePath);
        Child program(e2e::SpawnSpec{.argv = {FAULTBLOCK_BINARY, "--scale", "1", "--keys", "x", "--trace",
                                              tracePath.string(), "--screenshot", (dir / "shot.png").string()},
                                     .setEnv = {display.EnvEntry(), "SDL_AUDIODRIVER=dummy"},
                                     .unsetEnv = {"SDL_VIDEODRIVER", "WAYLAND_DISPLAY"},
                                     .cwd = dir,
                                     .output = logPath});
        ASSERT_TRUE(program.Started());
        // Past the scripted key, the program waits for the keyboard in the dip mode.
        ASSERT_TRUE(trace.WaitForWaits(2, program, deadline)) << ReadFile(logPath);
        const unsigned long window = FindWindow(display.EnvEntry(), deadline);
        ASSERT_NE(window, 0u) << "no window named faultblock";
        if (c.killServer) {
            display.Stop();
        } else {
            const e2e::WindowReader other(display.Name());
            ASSERT_TRUE(other.Destroy(window));
        }
        const std::optional<int> exitCode = program.Wait(deadline);
        ASSERT_TRUE(exitCode.has_value()) << "the program did not end";
        EXPECT_EQ(*exitCode, c.exitCode);
        EXPECT_EQ(ReadFile(logPath), c.errors);
        const std::vector<std::string> lines = trace.Lines();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), "{\"exit\": " + std::to_string(c.exitCode) + "}");
        const Picture shot = testing_support::ReadPng((dir / "shot.png").string());
        EXPECT_EQ(shot.width, 640);
        EXPECT_EQ(shot.height, 480);
    }
}

}  // namespace
