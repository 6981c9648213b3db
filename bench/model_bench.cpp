// The fault model's per-key costs: the dip mode's layout pass and the move
// mode's Enter measurement.
#include <benchmark/benchmark.h>

#include "default_scene.hpp"
#include "input/services.hpp"
#include "model/angles.hpp"
#include "model/classify.hpp"
#include "model/projection.hpp"
#include "model/trace.hpp"
#include "scene/scene.hpp"

namespace {

using numbers::int16;

void NoBeep() {}

void BM_LayoutFaultTrace(benchmark::State& state) {
    testing_support::SetDefaultScene();
    for (auto _ : state) {
        model::LayoutFaultTrace();
        benchmark::DoNotOptimize(scene::scene.faultOffset);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_LayoutFaultTrace);

// Right once and Down once from the default scene: a diagonal normal fault, with the beep.
void BM_EnterMeasurement(benchmark::State& state) {
    testing_support::SetDefaultScene();
    input::SetObservers(nullptr, NoBeep);
    auto& s = scene::scene;
    s.strikeSlip = 2;
    s.dipSlip = 2;
    model::ProjectSlip(s.strikeLineAngle, s.strikeSlip, s.strikeShiftX, s.strikeShiftY);
    model::ProjectSlip(s.dipComplement, s.dipSlip, s.dipShiftX, s.dipShiftY);
    for (auto _ : state) {
        const int16 raw = model::MeasureRake(s.footwallX, s.footwallY,
                                             numbers::Checked<int16>(s.footwallX + s.strikeShiftX + s.dipShiftX),
                                             numbers::Checked<int16>(s.footwallY + s.strikeShiftY + s.dipShiftY));
        s.rakeAngle = model::FoldRake(raw);
        model::ClassifyFault(s.classGeometric, s.classGenetic);
        benchmark::DoNotOptimize(s.rakeAngle);
        benchmark::ClobberMemory();
    }
    input::SetObservers(nullptr, nullptr);
}
BENCHMARK(BM_EnterMeasurement);

// One arrow key's projection.
void BM_ProjectSlip(benchmark::State& state) {
    testing_support::SetDefaultScene();
    int16 x = 0;
    int16 y = 0;
    int16 amount = 0;
    for (auto _ : state) {
        model::ProjectSlip(scene::scene.strikeLineAngle, amount, x, y);
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(y);
        amount = static_cast<int16>((amount + 2) & 0x3FF);
    }
}
BENCHMARK(BM_ProjectSlip);

}  // namespace
