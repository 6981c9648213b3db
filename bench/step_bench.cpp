// The cost of one step of each mode, against the memory limit.
//
// - A move step: what the move mode does for an arrow key (take the hanging
//   wall off by putting back the kept layer of what lies under it, project
//   the slip, recompute its outline, draw the hanging wall), with Right,
//   Down, Left and Up in turn.
// - A dip step: what the dip mode does for Up or Down (note the footwall as
//   drawn, lay out the trace, take the old footwall off where the new one
//   differs, change the readout where it differs, draw the footwall there).
// Both at block heights 10, 90 and 250, bedding on (1) and off (0).
// - A memset of 89,571 bytes: the pixel writes of a move step at height 90
//   two rounds of trimming ago (70,804 after the first); kept as the
//   reference so that the ratios stay comparable. The ratio of each step to
//   it is printed at the end.
// - The whole program headless over `x Enter` and 100,000 arrow keys, without
//   and with its trace; the traced run's time as a multiple of the other's is
//   printed at the end.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "default_scene.hpp"
#include "gfx/layers.hpp"
#include "gfx/graph.hpp"
#include "model/outlines.hpp"
#include "model/projection.hpp"
#include "model/trace.hpp"
#include "platform/headless.hpp"
#include "platform/key_script.hpp"
#include "render/blocks.hpp"
#include "render/footwall_change.hpp"
#include "scene/scene.hpp"
#include "screens/dip_readout.hpp"
#include "shell/options.hpp"
#include "shell/run.hpp"

namespace {

using numbers::int16;
using scene::scene;

void SetUp(benchmark::State& state) {
    testing_support::StartMainFrameGraphics();
    testing_support::SetSceneAtHeight(static_cast<int16>(state.range(0)));
    scene.showBedding = state.range(1) != 0;
}

void ComputeHangingWall() {
    testing_support::PlaceHangingWallAt(numbers::Checked<int16>(scene.hangingWallX + scene.strikeShiftX + scene.dipShiftX), numbers::Checked<int16>(scene.hangingWallY + scene.strikeShiftY + scene.dipShiftY));
}

gfx::Layer under;  // the footwall, as the move mode keeps it

void BM_MoveStep(benchmark::State& state) {
    SetUp(state);
    ComputeHangingWall();
    gfx::ClearLayer(under);
    gfx::BeginLayer(under);
    render::DrawFootwall(scene.drawColor);
    gfx::EndLayer();
    gfx::RestoreWritten(under, under.written);
    render::StampHangingWall(scene.drawColor);
    constexpr int kSlip[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};  // Right, Down, Left, Up
    int key = 0;
    for (auto _ : state) {
        scene.strikeSlip = static_cast<int16>(scene.strikeSlip + kSlip[key][0] * scene.stepSize);
        scene.dipSlip = static_cast<int16>(scene.dipSlip + kSlip[key][1] * scene.stepSize);
        model::ProjectSlip(scene.strikeLineAngle, scene.strikeSlip, scene.strikeShiftX, scene.strikeShiftY);
        model::ProjectSlip(scene.dipComplement, scene.dipSlip, scene.dipShiftX, scene.dipShiftY);
        key = (key + 1) & 3;
        ComputeHangingWall();
        render::MoveHangingWall(scene.drawColor, under);
        gfx::ForgetChanged();  // as a present does
        benchmark::DoNotOptimize(gfx::screen().data());
    }
}
BENCHMARK(BM_MoveStep)->ArgsProduct({{10, 90, 250}, {1, 0}})->ArgNames({"height", "bedding"})
    ->Unit(benchmark::kMicrosecond);

void BM_DipStep(benchmark::State& state) {
    SetUp(state);
    screens::DipReadout readout = screens::FormDipReadout(scene.dipAngle);
    gfx::setcolor(15);
    gfx::outtextxy(screens::kDipReadoutX, screens::kDipReadoutY, readout.data());
    render::DrawFootwall(scene.drawColor);
    int by = 1;  // Down, then Up
    const screens::ReadoutBox b = screens::DipReadoutBox();
    const render::FootwallBox readoutBox{true, b.left, b.top, b.right, b.bottom};
    for (auto _ : state) {
        const screens::DipReadout shown = readout;
        const render::FootwallDrawn drawn = render::FootwallNow();
        scene.dipAngle = static_cast<int16>(scene.dipAngle + by);
        scene.dipComplement = numbers::Real(static_cast<numbers::Ext>(90 - scene.dipAngle));
        by = -by;
        testing_support::LayOutTrace();
        const render::FootwallBox box = render::TakeOffFootwall(drawn, readoutBox);
        readout = screens::FormDipReadout(scene.dipAngle);
        screens::ChangeDipReadout(shown, readout);
        render::DrawChangedFootwall(box, scene.drawColor);
        gfx::ForgetChanged();
        benchmark::DoNotOptimize(gfx::screen().data());
    }
}
BENCHMARK(BM_DipStep)->ArgsProduct({{10, 90, 250}, {1, 0}})->ArgNames({"height", "bedding"})
    ->Unit(benchmark::kMicrosecond);

constexpr std::size_t kMemsetBytes = 89'571;

void BM_Memset89571(benchmark::State& state) {
    static std::uint8_t area[kMemsetBytes];
    int value = 0;
    for (auto _ : state) {
        std::memset(area, value, sizeof area);
        value = (value + 1) & 15;
        benchmark::DoNotOptimize(area);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Memset89571)->Unit(benchmark::kMicrosecond);

// `x Enter`, then Right, Down, Left, Up in turn, 100,000 arrows in all.
constexpr int kArrows = 100'000;

void BM_HeadlessKeys(benchmark::State& state) {
    std::string text = "x Enter";
    for (int i = 0; i < kArrows / 4; ++i) text += " Right Down Left Up";
    platform::KeyScript script;
    std::string error;
    if (!platform::ParseKeyScript(text, script, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    // With 1, the run writes its trace to a file in the working directory
    // (a local file system), removed afterwards.
    shell::Options options;
    if (state.range(0) != 0) options.tracePath = "step_bench_trace.jsonl";
    for (auto _ : state) {
        if (!options.tracePath.empty()) {
            // A new file each time: freeing the last run's is not this run's cost.
            state.PauseTiming();
            std::remove(options.tracePath.c_str());
            state.ResumeTiming();
        }
        platform::HeadlessBackend backend;
        benchmark::DoNotOptimize(shell::RunProgram(backend, options, script));
    }
    platform::Install(nullptr);
    if (!options.tracePath.empty()) std::remove(options.tracePath.c_str());
    state.counters["keys_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * (kArrows + 2), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessKeys)->Arg(0)->Arg(1)->ArgName("traced")->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

// The console report, and then each move step's time as a multiple of the
// memset's (the medians when the benchmarks are repeated).
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            if (run.run_type == Run::RT_Iteration) Keep(run.run_name.str(), run.GetAdjustedRealTime(), false);
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                Keep(run.run_name.str(), run.GetAdjustedRealTime(), true);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        double memset = 0;
        for (const Time& t : times_) {
            if (t.name == "BM_Memset89571") memset = t.time;
        }
        double untraced = 0, traced = 0;
        for (const Time& t : times_) {
            if (t.name.rfind("BM_HeadlessKeys/traced:0", 0) == 0) untraced = t.time;
            if (t.name.rfind("BM_HeadlessKeys/traced:1", 0) == 0) traced = t.time;
        }
        if (untraced > 0 && traced > 0) std::printf("\ntraced run / untraced run: %.2fx\n", traced / untraced);
        if (memset <= 0) return;
        std::printf("\nstep / memset of %zu bytes:\n", kMemsetBytes);
        for (const Time& t : times_) {
            if (t.name.rfind("BM_MoveStep/", 0) == 0 || t.name.rfind("BM_DipStep/", 0) == 0)
                std::printf("  %-40s %6.1fx\n", t.name.c_str(), t.time / memset);
        }
    }

private:
    struct Time {
        std::string name;
        double time;
        bool median;
    };
    // A median replaces the single runs of its benchmark.
    void Keep(const std::string& name, double time, bool median) {
        for (Time& t : times_) {
            if (t.name != name) continue;
            if (median || !t.median) t = {name, time, median};
            return;
        }
        times_.push_back({name, time, median});
    }
    std::vector<Time> times_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
