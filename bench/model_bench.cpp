// The fault model's per-key costs: the dip mode's layout pass and the move
// mode's Enter measurement: the rake and the names.
#include <benchmark/benchmark.h>

#include "default_scene.hpp"
#include "model/angles.hpp"
#include "model/classify.hpp"
#include "model/projection.hpp"
#include "model/trace.hpp"
#include "scene/scene.hpp"

namespace {

using numbers::int16;

void BM_LayoutFaultTrace(benchmark::State& state) {
    testing_support::SetDefaultScene();
    for (auto _ : state) {
        testing_support::LayOutTrace();
        benchmark::DoNotOptimize(scene::scene.faultOffset);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_LayoutFaultTrace);

// Right once and Down twice from the default scene: a diagonal normal fault.
void BM_EnterMeasurement(benchmark::State& state) {
    testing_support::SetDefaultScene();
    auto& s = scene::scene;
    s.strikeSlip = 2;
    s.dipSlip = 4;
    for (auto _ : state) {
        s.rakeAngle = model::RakeOfNetSlip(s.strikeSlip, s.dipSlip);
        s.Store(model::ClassifyFault(s.dipAngle, s.strikeSlip, s.dipSlip));
        benchmark::DoNotOptimize(s.rakeAngle);
        benchmark::ClobberMemory();
    }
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
