// Costs of the graphics operations the block diagram and the screens lean on.
#include <benchmark/benchmark.h>

#include "gfx/graph.hpp"

namespace {

void Enter() {
    static bool entered = false;
    if (entered && gfx::graphicsActive()) return;
    gfx::setdisplayhooks({});
    gfx::registerdriver();
    gfx::registerfont();
    int driver = gfx::kDetect;
    int mode = 0;
    gfx::initgraph(driver, mode, FAULTBLOCK_DEFAULT_GRAPHICS_DIR);
    entered = true;
}

void Sink() { benchmark::DoNotOptimize(gfx::screen().data()); }

// A hanging wall's silhouette, 6 vertices, about 300 x 120 pixels, blanked in colour 0.
void BM_FillpolyBlockSilhouette(benchmark::State& state) {
    Enter();
    gfx::setviewport(5, 35, 635, 438, true);
    gfx::setcolor(11);
    gfx::setfillstyle(gfx::kSolidFill, 0);
    const gfx::Point sil[] = {{115, 150}, {151, 114}, {415, 114}, {415, 198}, {379, 234}, {115, 234}};
    for (auto _ : state) {
        gfx::fillpoly(sil);
        Sink();
    }
}
BENCHMARK(BM_FillpolyBlockSilhouette);

// A bedding band: 5 points, the fifth closing it, filled with wide dots.
void BM_FillpolyBand(benchmark::State& state) {
    Enter();
    gfx::setviewport(5, 35, 635, 438, true);
    gfx::setcolor(11);
    gfx::setfillstyle(gfx::kWideDotFill, 10);
    const gfx::Point band[] = {{25, 180}, {145, 180}, {175, 210}, {25, 210}, {25, 180}};
    for (auto _ : state) {
        gfx::fillpoly(band);
        Sink();
    }
}
BENCHMARK(BM_FillpolyBand);

// A 200 x 200 area in a dotted pattern, for scale.
void BM_FillpolyPatterned200(benchmark::State& state) {
    Enter();
    gfx::setviewport(0, 0, 639, 479, true);
    gfx::setfillstyle(gfx::kCloseDotFill, 6);
    const gfx::Point sq[] = {{100, 100}, {299, 100}, {299, 299}, {100, 299}};
    for (auto _ : state) {
        gfx::fillpoly(sq);
        Sink();
    }
}
BENCHMARK(BM_FillpolyPatterned200);

// The legend panel: 632 x 37, solid.
void BM_BarLegendPanel(benchmark::State& state) {
    Enter();
    gfx::setviewport(0, 0, 639, 479, true);
    gfx::setfillstyle(gfx::kSolidFill, 1);
    for (auto _ : state) {
        gfx::bar(4, 439, 635, 475);
        Sink();
    }
}
BENCHMARK(BM_BarLegendPanel);

void BM_Bar200Patterned(benchmark::State& state) {
    Enter();
    gfx::setviewport(0, 0, 639, 479, true);
    gfx::setfillstyle(gfx::kWideDotFill, 10);
    for (auto _ : state) {
        gfx::bar(100, 100, 299, 299);
        Sink();
    }
}
BENCHMARK(BM_Bar200Patterned);

// A 3-pixel line 300 pixels long.
void BM_ThickLine300(benchmark::State& state) {
    Enter();
    gfx::setviewport(0, 0, 639, 479, true);
    gfx::setcolor(15);
    gfx::setlinestyle(gfx::kSolidLine, 0, gfx::kThickWidth);
    for (auto _ : state) {
        gfx::line(100, 200, 399, 260);
        Sink();
    }
    gfx::setlinestyle(gfx::kSolidLine, 0, gfx::kNormWidth);
}
BENCHMARK(BM_ThickLine300);

// One 73-character line of the title screen in the 8x8 font.
void BM_BitmapText73(benchmark::State& state) {
    Enter();
    gfx::setviewport(0, 0, 639, 479, true);
    gfx::settextstyle(gfx::kDefaultFont, gfx::kHorizDir, 1);
    gfx::settextjustify(gfx::kLeftText, gfx::kBottomText);
    for (auto _ : state) {
        gfx::outtextxy(25, 180, " This computer  software is dedicated to all the students of geology who ");
        Sink();
    }
}
BENCHMARK(BM_BitmapText73);

// The title line in triplex size 4.
void BM_TriplexTitle(benchmark::State& state) {
    Enter();
    gfx::setviewport(0, 0, 639, 479, true);
    gfx::settextstyle(gfx::kTriplexFont, gfx::kHorizDir, 4);
    gfx::settextjustify(gfx::kCenterText, gfx::kCenterVertText);
    for (auto _ : state) {
        gfx::outtextxy(319, 60, "PROGRAM FOR LEARNING FAULTS");
        Sink();
    }
}
BENCHMARK(BM_TriplexTitle);

}  // namespace
