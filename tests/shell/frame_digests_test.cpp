// What the user sees at every wait stays as recorded. Each fixture in
// frame_digests/ holds a long key script and, for every key press the
// program waits for and every beep, the kind of wait and a digest of the
// displayed frame: the colour each pixel shows, so that colour index 0 and
// the background colour's index, which look alike, count as the same.
//
// The drawing may change how it gets there (fewer calls, other orders);
// a changed digest means a pixel on the screen changed.
//
// Setting FAULTBLOCK_RECORD_FRAME_DIGESTS=1 writes the fixtures afresh from
// seeded random scripts instead of comparing: only for a deliberate change of
// the picture.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "gfx/graph.hpp"
#include "input/services.hpp"
#include "platform/headless.hpp"
#include "platform/key_script.hpp"
#include "platform/png_file.hpp"
#include "shell/options.hpp"
#include "shell/run.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path kFixtureDir = fs::path(FAULTBLOCK_SOURCE_DIR) / "tests" / "shell" / "frame_digests";

struct WaitDigest {
    std::string kind;
    std::uint64_t digest = 0;
    friend bool operator==(const WaitDigest&, const WaitDigest&) = default;
};

// The digest of the frame as displayed: index 0 shows the background colour.
std::uint64_t DisplayedDigest() {
    const gfx::Frame& frame = gfx::screen();
    std::array<std::uint8_t, 256> shown{};
    for (std::size_t i = 0; i < shown.size(); ++i) shown[i] = static_cast<std::uint8_t>(i & 15);
    shown[0] = static_cast<std::uint8_t>(gfx::getbkcolor());
    std::uint64_t h = 0x243F6A8885A308D3ull;
    for (std::size_t i = 0; i < frame.size(); i += 8) {
        std::uint64_t word = 0;
        for (std::size_t k = 0; k < 8; ++k) word |= static_cast<std::uint64_t>(shown[frame[i + k]]) << (8 * k);
        h = (h ^ word) * 0x9E3779B97F4A7C15ull;
        h ^= h >> 31;
    }
    return h;
}


// The run being recorded or checked. At the first wait that differs from the
// expected one, the screen is written beside the test for a look.
struct Recorder {
    std::vector<WaitDigest> seen;
    const std::vector<WaitDigest>* expected = nullptr;
    fs::path mismatchPng;
    bool mismatchWritten = false;

    void Take(std::string_view kind) {
        seen.push_back({std::string(kind), DisplayedDigest()});
        const std::size_t i = seen.size() - 1;
        if (expected == nullptr || mismatchWritten) return;
        if (i >= expected->size() || !(seen[i] == (*expected)[i])) {
            std::string error;
            shell::WriteSnap(mismatchPng.string(), error);
            mismatchWritten = true;
        }
    }
};
Recorder recorder;

void OnWait(input::Wait wait) { recorder.Take(input::WaitName(wait)); }
void OnBeep() { recorder.Take("beep"); }

// Runs the whole program headless on a script, in a scratch directory that
// holds the help file, and collects the digests.
std::vector<WaitDigest> Play(const std::string& name, const std::string& keys,
                             const std::vector<WaitDigest>* expected) {
    const fs::path dir = fs::path(FAULTBLOCK_BUILD_DIR) / "test-scratch" / ("frame_digests." + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy_file(FAULTBLOCK_HELP_FILE, dir / "tectoblk.hlp");
    const fs::path previous = fs::current_path();
    fs::current_path(dir);

    platform::KeyScript script;
    std::string error;
    EXPECT_TRUE(platform::ParseKeyScript(keys, script, error)) << error;
    platform::HeadlessBackend backend;
    recorder = Recorder{};
    recorder.expected = expected;
    recorder.mismatchPng = dir / "first_mismatch.png";
    input::SetObservers(OnWait, OnBeep);
    const int code = shell::RunProgram(backend, shell::Options{}, std::move(script));
    input::SetObservers(nullptr, nullptr);
    platform::Install(nullptr);
    fs::current_path(previous);
    EXPECT_EQ(code, 0);
    return recorder.seen;
}

std::string Hex(std::uint64_t v) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

struct Fixture {
    std::string keys;
    std::vector<WaitDigest> waits;
};

Fixture ReadFixture(const fs::path& path) {
    Fixture f;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        if (line.rfind("keys: ", 0) == 0) {
            f.keys = line.substr(6);
            continue;
        }
        std::istringstream fields(line);
        WaitDigest w;
        std::string hex;
        fields >> w.kind >> hex;
        w.digest = std::strtoull(hex.c_str(), nullptr, 16);
        f.waits.push_back(w);
    }
    return f;
}

// ---------------------------------------------------------------- recording

// splitmix64: the same numbers on every platform.
struct Random {
    std::uint64_t state;
    std::uint64_t Next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
    int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
};

void Add(std::string& keys, const std::string& token, int times = 1) {
    keys += ' ';
    keys += token;
    if (times == 1) return;
    keys += '*';
    keys += std::to_string(times);
}

// A pass of the dip mode: dip changes, size changes, sometimes help, then Enter.
void DipPass(Random& r, std::string& keys, int sizeSpread) {
    const int actions = r.Between(1, 6);
    for (int a = 0; a < actions; ++a) {
        switch (r.Below(6)) {
            case 0: case 1: Add(keys, r.Below(2) ? "Up" : "Down", r.Between(1, 40)); break;
            case 2: case 3: Add(keys, r.Below(2) ? "F5" : "F6", r.Between(1, sizeSpread)); break;
            case 4: Add(keys, "F1"); Add(keys, "x"); break;
            default: Add(keys, r.Below(2) ? "a" : "Esc"); break;
        }
    }
    Add(keys, "Enter");
}

// The boxes of the move mode: the full description, or a help page turned
// through with the page keys (typed letters among them) before it is closed.
void BoxAction(Random& r, std::string& keys) {
    static constexpr std::array<const char*, 8> kPageKeys = {"PgDn", "PgUp", "Down", "Up", "q", "I", "p", "H"};
    if (r.Below(2) == 0) {
        Add(keys, r.Below(3) == 0 ? "b" : "F8");
        Add(keys, "x");
        return;
    }
    Add(keys, "F1");
    const int turns = r.Between(1, 8);
    for (int t = 0; t < turns; ++t) Add(keys, kPageKeys[static_cast<std::size_t>(r.Below(8))], r.Between(1, 3));
    Add(keys, "x");
}

// A random journey: the title, a dip pass that first brings the blocks to
// about `height`, then move-mode actions with returns to the dip mode; with
// `boxes`, a sixth of the actions open the description or turn help pages.
std::string RandomScript(std::uint64_t seed, int height, int actions, bool boxes) {
    Random r{seed};
    std::string keys = "x";
    if (height > 90) Add(keys, "F5", height - 90);
    if (height < 90) Add(keys, "F6", 90 - height);
    DipPass(r, keys, 12);
    static constexpr std::array<const char*, 4> kArrows = {"Right", "Left", "Up", "Down"};
    for (int a = 0; a < actions; ++a) {
        if (boxes && r.Below(6) == 0) {
            BoxAction(r, keys);
            continue;
        }
        const int pick = r.Below(100);
        if (pick < 55) {
            // Mostly short runs; now and then a long one that carries the block off the picture.
            Add(keys, kArrows[static_cast<std::size_t>(r.Below(4))], r.Below(8) ? r.Between(1, 8) : r.Between(20, 90));
        } else if (pick < 65) {
            Add(keys, r.Below(2) ? "+" : "-", r.Between(1, 4));
        } else if (pick < 72) {
            Add(keys, "F2");
        } else if (pick < 79) {
            Add(keys, "F3");
        } else if (pick < 85) {
            Add(keys, "Enter");
            Add(keys, "x");
        } else if (pick < 88) {
            Add(keys, "F1");
            Add(keys, "x");
        } else if (pick < 93) {
            Add(keys, "F4");
            DipPass(r, keys, 30);
        } else if (pick < 96) {
            Add(keys, "F10");
            Add(keys, r.Below(2) ? "N" : "Esc");
        } else if (pick < 99) {
            Add(keys, "F7");
        } else {
            Add(keys, r.Below(2) ? "Home" : "PgDn");
        }
    }
    Add(keys, "F10");
    Add(keys, "y");
    return keys;
}

struct Journey {
    const char* name;
    std::uint64_t seed;
    int height;
    int actions;
    bool boxes;
};
void PrintTo(const Journey& j, std::ostream* out) { *out << j.name; }

constexpr std::array<Journey, 4> kJourneys = {{
    {"height90", 90, 90, 260, false},
    {"height10", 10, 10, 260, false},
    {"height250", 250, 250, 200, false},
    {"boxes", 18, 60, 260, true},
}};

bool Recording() {
    const char* v = std::getenv("FAULTBLOCK_RECORD_FRAME_DIGESTS");
    return v != nullptr && std::strcmp(v, "1") == 0;
}

void Record(const Journey& j) {
    const std::string keys = RandomScript(j.seed, j.height, j.actions, j.boxes);
    const std::vector<WaitDigest> waits = Play(j.name, keys, nullptr);
    fs::create_directories(kFixtureDir);
    std::ofstream out(kFixtureDir / (std::string(j.name) + ".txt"));
    out << "# The displayed frame at every wait of this key script: wait kind, digest.\n";
    out << "keys: " << keys << "\n";
    for (const WaitDigest& w : waits) out << w.kind << ' ' << Hex(w.digest) << "\n";
}

// ---------------------------------------------------------------- checking

class FrameDigests : public ::testing::TestWithParam<Journey> {};

TEST_P(FrameDigests, DisplayedFrameAtEveryWaitIsAsRecorded) {
    const Journey& j = GetParam();
    if (Recording()) {
        Record(j);
        GTEST_SKIP() << "recorded " << j.name;
    }
    const Fixture f = ReadFixture(kFixtureDir / (std::string(j.name) + ".txt"));
    ASSERT_FALSE(f.keys.empty());
    ASSERT_GT(f.waits.size(), 500u);
    const std::vector<WaitDigest> seen = Play(j.name, f.keys, &f.waits);
    std::size_t i = 0;
    while (i < seen.size() && i < f.waits.size() && seen[i] == f.waits[i]) ++i;
    EXPECT_EQ(i, f.waits.size()) << "first difference at wait " << i + 1 << " of " << f.waits.size()
                                 << " (expected " << (i < f.waits.size() ? f.waits[i].kind : "the end")
                                 << ", got " << (i < seen.size() ? seen[i].kind : "the end")
                                 << "); the screen there is in test-scratch/frame_digests." << j.name
                                 << "/first_mismatch.png";
    EXPECT_EQ(seen.size(), f.waits.size());
}

INSTANTIATE_TEST_SUITE_P(Journeys, FrameDigests, ::testing::ValuesIn(kJourneys),
                         [](const ::testing::TestParamInfo<Journey>& p) { return std::string(p.param.name); });

}  // namespace
