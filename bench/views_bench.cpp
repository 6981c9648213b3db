// The cost of the linked views' panel beside the move step it follows.
//
// - A move step as the move mode makes it for an arrow key (project the slip,
//   recompute the hanging wall's outline, move it over the kept layer of what
//   lies under it), at the default block height with bedding: alone, and with
//   each view drawn after it, the view worked out afresh for the new movement.
// - The panel redrawn for an unchanged movement (its geometry kept), and
//   worked out and drawn for a new one, for each view at a few movements.
#include <benchmark/benchmark.h>

#include "default_scene.hpp"
#include "gfx/changed.hpp"
#include "gfx/graph.hpp"
#include "gfx/layers.hpp"
#include "model/outlines.hpp"
#include "model/projection.hpp"
#include "render/blocks.hpp"
#include "render/view_panel.hpp"
#include "scene/scene.hpp"

namespace {

using numbers::int16;
using scene::scene;

gfx::Layer under;  // the footwall, as the move mode keeps it

void ComputeHangingWall() {
    testing_support::PlaceHangingWallAt(numbers::Checked<int16>(scene.hangingWallX + scene.strikeShiftX + scene.dipShiftX), numbers::Checked<int16>(scene.hangingWallY + scene.strikeShiftY + scene.dipShiftY));
}

void DrawBothBlocks() {
    ComputeHangingWall();
    gfx::ClearLayer(under);
    gfx::BeginLayer(under);
    render::DrawFootwall(scene.drawColor);
    gfx::EndLayer();
    gfx::RestoreWritten(under, under.written);
    render::StampHangingWall(scene.drawColor);
}

void MoveStep(int& key) {
    constexpr int kSlip[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};  // Right, Down, Left, Up
    scene.strikeSlip = static_cast<int16>(scene.strikeSlip + kSlip[key][0] * scene.stepSize);
    scene.dipSlip = static_cast<int16>(scene.dipSlip + kSlip[key][1] * scene.stepSize);
    model::ProjectSlip(scene.strikeLineAngle, scene.strikeSlip, scene.strikeShiftX, scene.strikeShiftY);
    model::ProjectSlip(scene.dipComplement, scene.dipSlip, scene.dipShiftX, scene.dipShiftY);
    key = (key + 1) & 3;
    ComputeHangingWall();
    render::MoveHangingWall(scene.drawColor, under);
    gfx::ForgetChanged();  // as a present does
}

// Arg: 0 without the panel, else the view drawn after each step.
void BM_MoveStepWithPanel(benchmark::State& state) {
    testing_support::StartMainFrameGraphics();
    testing_support::SetDefaultScene();
    scene.strikeSlip = 6;
    scene.dipSlip = 10;
    model::ProjectSlip(scene.strikeLineAngle, scene.strikeSlip, scene.strikeShiftX, scene.strikeShiftY);
    model::ProjectSlip(scene.dipComplement, scene.dipSlip, scene.dipShiftX, scene.dipShiftY);
    DrawBothBlocks();
    const auto view = static_cast<render::byte>(state.range(0));
    int key = 0;
    for (auto _ : state) {
        MoveStep(key);
        render::DrawViewPanel(view, scene.dipAngle, scene.strikeSlip, scene.dipSlip);
        benchmark::DoNotOptimize(gfx::screen().data());
    }
}
BENCHMARK(BM_MoveStepWithPanel)->Arg(0)->Arg(render::kViewFaultPlane)->Arg(render::kViewStereonet)
    ->ArgName("view")->Unit(benchmark::kMicrosecond);

// Args: view; the dip slip (strike slip 12); whether the movement changes at each redraw.
void BM_PanelRedraw(benchmark::State& state) {
    testing_support::StartMainFrameGraphics();
    const auto view = static_cast<render::byte>(state.range(0));
    const auto dipSlip = static_cast<int16>(state.range(1));
    const bool fresh = state.range(2) != 0;
    int16 strikeSlip = 12;
    for (auto _ : state) {
        if (fresh) strikeSlip = static_cast<int16>(strikeSlip == 12 ? 13 : 12);
        render::DrawViewPanel(view, 45, strikeSlip, dipSlip);
        benchmark::DoNotOptimize(gfx::screen().data());
    }
}
BENCHMARK(BM_PanelRedraw)
    ->ArgsProduct({{render::kViewFaultPlane, render::kViewStereonet}, {0, 20}, {0, 1}})
    ->ArgNames({"view", "dipSlip", "fresh"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
