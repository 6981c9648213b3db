/*
 * Runs the headless back end directly and as the target of a ScriptedBackend that supplies the
 * keys. The first use checks a virtual clock, moved by Delay, and the record of tones stamped with
 * it. The second checks the order in which keys, snaps and the end of the script come out of
 * ReadKey. Snaps reach the tests through TakeSnap, which appends to the shared snapsTaken, so a
 * test must clear that list before its first read.
 */
#include "platform/headless.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scripted.hpp"

namespace platform {
namespace {

// A script that does not parse fails the calling test but does not stop it.
KeyScript Script(std::string_view text) {
    KeyScript script;
    std::string error;
    EXPECT_TRUE(ParseKeyScript(text, script, error)) << error;
    return script;
}

TEST(HeadlessBackend, PlaysTheScriptThenEnds) {
    HeadlessBackend headless;
    ScriptedBackend backend(headless, Script("y Shift+F6"), nullptr);
    std::string reason;
    EXPECT_TRUE(backend.Open(reason));
    EXPECT_EQ(backend.ReadKey(), 'y');
    // Shift+F6 takes two reads: 0 first, then the code 89.
    EXPECT_EQ(backend.ReadKey(), 0);
    EXPECT_EQ(backend.ReadKey(), 89);
    EXPECT_THROW(backend.ReadKey(), ScriptEnded);
    EXPECT_THROW(backend.ReadKey(), ScriptEnded);
    // Three characters were read and two reads threw. The throwing reads count as well, and Open
    // adds nothing.
    EXPECT_EQ(headless.Presents(), 5);  // every read shows the picture first
}

TEST(HeadlessBackend, VirtualClockAndToneRecord) {
    HeadlessBackend backend;
    backend.ToneOn(500);
    backend.Delay(100);
    backend.ToneOff();
    backend.ToneOff();  // already off: no effect
    backend.Delay(0);
    backend.Delay(-5);
    backend.ToneOn(440);
    backend.ToneOn(440);  // same pitch: the tone goes on
    backend.Delay(30);
    backend.ToneOn(880);  // new pitch: a new tone
    backend.Delay(20);
    // 100 + 30 + 20. The delays of 0 and -5 leave the clock alone.
    EXPECT_EQ(backend.Now(), 150);
    EXPECT_TRUE(backend.Sounding());
    backend.Close();  // silences
    // The repeated 440 adds no entry. The 880 tone was still sounding, so Close ends it at the
    // current time, 150.
    ASSERT_EQ(backend.ToneCount(), 3u);
    const auto tones = backend.Tones();
    EXPECT_EQ(tones[0].hertz, 500);
    EXPECT_EQ(tones[0].onAt, 0);
    EXPECT_EQ(tones[0].offAt, 100);
    EXPECT_EQ(tones[1].hertz, 440);
    EXPECT_EQ(tones[1].onAt, 100);
    EXPECT_EQ(tones[1].offAt, 130);
    EXPECT_EQ(tones[2].hertz, 880);
    EXPECT_EQ(tones[2].offAt, 150);
    EXPECT_FALSE(backend.Sounding());
}

TEST(HeadlessBackend, ToneRecordKeepsTheFirstTonesAndCountsAll) {
    HeadlessBackend backend;
    // Ten tones more than the record holds. The pitch 100 + i tells which were kept: the last
    // entry must come from i = kToneCapacity - 1, not from the end of the loop.
    const int total = static_cast<int>(HeadlessBackend::kToneCapacity) + 10;
    for (int i = 0; i < total; ++i) {
        backend.ToneOn(100 + i);
        backend.Delay(1);
        backend.ToneOff();
    }
    EXPECT_EQ(backend.ToneCount(), static_cast<std::size_t>(total));
    ASSERT_EQ(backend.Tones().size(), HeadlessBackend::kToneCapacity);
    EXPECT_EQ(backend.Tones().back().hertz, 100 + static_cast<int>(HeadlessBackend::kToneCapacity) - 1);
    EXPECT_EQ(backend.Tones().back().offAt, backend.Tones().back().onAt + 1);
}

std::vector<std::string> snapsTaken;
void TakeSnap(const std::string& path) { snapsTaken.push_back(path); }

// The snaps are written when the program takes the next key: those before a
// key ahead of it, the ones at the end before the script ends the run.
TEST(ScriptedBackend, SnapsComeJustBeforeTheNextKey) {
    HeadlessBackend headless;
    ScriptedBackend backend(headless, Script("a snap:one b snap:two snap:three"), TakeSnap);
    snapsTaken.clear();
    EXPECT_EQ(backend.ReadKey(), 'a');
    EXPECT_TRUE(snapsTaken.empty());
    EXPECT_EQ(backend.ReadKey(), 'b');
    EXPECT_EQ(snapsTaken, std::vector<std::string>{"one"});
    EXPECT_THROW(backend.ReadKey(), ScriptEnded);
    EXPECT_EQ(snapsTaken, (std::vector<std::string>{"one", "two", "three"}));
    // Reading again after the end throws again but does not repeat the closing snaps.
    EXPECT_THROW(backend.ReadKey(), ScriptEnded);
    EXPECT_EQ(snapsTaken.size(), 3u);
}

TEST(ScriptedBackend, WithoutASnapWriterTheSnapsAreSkipped) {
    HeadlessBackend headless;
    ScriptedBackend backend(headless, Script("snap:x.png Esc"), nullptr);
    // The very first read steps over the snap and gives the key after it.
    EXPECT_EQ(backend.ReadKey(), 27);
    EXPECT_THROW(backend.ReadKey(), ScriptEnded);
}

}  // namespace
}  // namespace platform
