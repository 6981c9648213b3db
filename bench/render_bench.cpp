// Cost of drawing the blocks of the default scene (the steps of the modes are in step_bench).
#include <benchmark/benchmark.h>

#include "default_scene.hpp"
#include "gfx/graph.hpp"
#include "render/blocks.hpp"
#include "scene/scene.hpp"

namespace {

using scene::scene;

void SetUpDefaultScene() {
    testing_support::StartMainFrameGraphics();
    testing_support::SetDefaultScene();
}

void BM_DrawFootwall(benchmark::State& state) {
    SetUpDefaultScene();
    for (auto _ : state) render::DrawFootwall(scene.drawColor);
}
BENCHMARK(BM_DrawFootwall);

void BM_DrawHangingWall(benchmark::State& state) {
    SetUpDefaultScene();
    for (auto _ : state) render::DrawHangingWall(scene.drawColor);
}
BENCHMARK(BM_DrawHangingWall);

}  // namespace
