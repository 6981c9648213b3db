// Whole interactions through the real modes: the title screen, an arrow key
// in the move mode, and an Enter with its report. Keys come from a back end
// that replays a fixed sequence without waiting.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>

#include "gfx/graph.hpp"
#include "input/services.hpp"
#include "platform/backend.hpp"
#include "scene/scene.hpp"
#include "screens/main_frame.hpp"
#include "modes/modes.hpp"
#include "modes/start.hpp"

namespace {

constexpr int kKeysPerRun = 1000;

// Replays one pattern of key characters; raises ScriptEnded after `presses` key presses.
class ReplayBackend final : public platform::Backend {
public:
    void Load(std::initializer_list<std::uint8_t> pattern, int charsPerPress, int presses) {
        pattern_.fill(0);
        length_ = 0;
        for (const std::uint8_t c : pattern) pattern_[length_++] = c;
        left_ = presses * charsPerPress;
        next_ = 0;
    }
    bool Open(std::string&) override { return true; }
    void Close() override {}
    void Present(const base::Frame&, const base::Palette&, const base::ChangedRows&) override {}
    void Played(std::uint8_t) override {}
    std::uint8_t ReadKey() override {
        if (left_-- <= 0) throw platform::ScriptEnded{};
        const std::uint8_t c = pattern_[next_];
        next_ = (next_ + 1) % length_;
        return c;
    }
    void ToneOn(int) override {}
    void ToneOff() override {}
    void Delay(int) override {}

private:
    std::array<std::uint8_t, 8> pattern_{};
    std::size_t length_ = 1, next_ = 0;
    int left_ = 0;
};

ReplayBackend backend;

void StartProgram() {
    static bool started = false;
    if (started) return;
    started = true;
    platform::Install(&backend);
    input::InitServices();
    modes::StartGraphics("");
    modes::SetStartValues();
    backend.Load({'x'}, 1, 1);
    screens::ShowTitleScreen();
    screens::DrawMainFrame();
    backend.Load({13}, 1, 1);
    modes::DipSettingMode();  // one pass, then Enter
}

// Runs the move mode for kKeysPerRun key presses of the pattern.
void RunMoveMode(benchmark::State& state, std::initializer_list<std::uint8_t> pattern, int charsPerPress) {
    StartProgram();
    for (auto _ : state) {
        backend.Load(pattern, charsPerPress, kKeysPerRun);
        try {
            modes::BlockMovingMode();
        } catch (const platform::ScriptEnded&) {
        }
    }
    state.SetItemsProcessed(state.iterations() * kKeysPerRun);
    state.counters["per_key_us"] =
        benchmark::Counter(static_cast<double>(state.iterations() * kKeysPerRun),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::OneK::kIs1000);
}

void BM_TitleScreen(benchmark::State& state) {
    StartProgram();
    for (auto _ : state) {
        backend.Load({'x'}, 1, 1);
        screens::ShowTitleScreen();
    }
}
BENCHMARK(BM_TitleScreen)->Unit(benchmark::kMicrosecond);

// Right then Left, alternately: erase, project, recompute the outline, draw both blocks.
void BM_MoveModeArrowKey(benchmark::State& state) { RunMoveMode(state, {0, 77, 0, 75}, 2); }
BENCHMARK(BM_MoveModeArrowKey)->Unit(benchmark::kMillisecond);

// Enter, then the key that closes the report: measure, classify, report, erase, redraw.
void BM_MoveModeEnterWithReport(benchmark::State& state) {
    StartProgram();
    scene::scene.strikeSlip = 8;
    scene::scene.dipSlip = 4;
    RunMoveMode(state, {13, 'x'}, 2);
}
BENCHMARK(BM_MoveModeEnterWithReport)->Unit(benchmark::kMillisecond);

}  // namespace
