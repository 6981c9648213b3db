// Cost of drawing the blocks of the default scene, and of one move-mode step.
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

// Erase the hanging wall, recompute its outline one step further, draw both blocks.
void BM_MoveStep(benchmark::State& state) {
    SetUpDefaultScene();
    render::DrawFootwall(scene.drawColor);
    render::DrawHangingWall(scene.drawColor);
    int step = 0;
    for (auto _ : state) {
        render::DrawHangingWall(scene.backColor);
        step = (step + 2) % 40;
        model::ComputeHangingWallOutline(static_cast<numbers::int16>(115 + step / 2),
                                          static_cast<numbers::int16>(150 - step / 2), scene.dims, scene.faultOffset);
        render::DrawFootwall(scene.drawColor);
        render::DrawHangingWall(scene.drawColor);
    }
}
BENCHMARK(BM_MoveStep);

}  // namespace
