// Cost of drawing the blocks of the default scene, and of one move-mode step.
#include <benchmark/benchmark.h>

#include "gfx/graph.hpp"
#include "render/blocks.hpp"
#include "shell/scene.hpp"

namespace {

using shell::scene;

void SetUpDefaultScene() {
    if (!gfx::graphicsActive()) {
        int driver = gfx::kDriverVga, mode = gfx::kModeVgaHi;
        gfx::initgraph(driver, mode, "");
    }
    gfx::setbkcolor(8);
    gfx::setviewport(0, 0, gfx::getmaxx(), gfx::getmaxy(), true);
    gfx::clearviewport();
    gfx::setviewport(5, 35, 635, 438, true);
    gfx::setlinestyle(gfx::kSolidLine, 0, gfx::kNormWidth);
    scene.blockWidth = 90;
    scene.blockHeight = 90;
    scene.depthDx = 36;
    scene.depthDy = 36;
    scene.faultOffset = 90;
    for (int i = 1; i <= 4; ++i) {
        const auto v = static_cast<model::int16>(30 * (i - 1));
        scene.beddingLayers[i] = model::BeddingLayer{v, 205, v};
    }
    scene.drawColor = 11;
    scene.backColor = 8;
    scene.layerColors[2] = 10;
    scene.layerColors[3] = 6;
    scene.beddingPatternBase = 8;
    scene.showBedding = true;
    scene.showHiddenLines = false;
    render::ComputeFootwallOutline(25, 150, scene.dims, 90);
    render::ComputeHangingWallOutline(115, 150, scene.dims, 90);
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
        render::ComputeHangingWallOutline(static_cast<model::int16>(115 + step / 2),
                                          static_cast<model::int16>(150 - step / 2), scene.dims, scene.faultOffset);
        render::DrawFootwall(scene.drawColor);
        render::DrawHangingWall(scene.drawColor);
    }
}
BENCHMARK(BM_MoveStep);

}  // namespace
