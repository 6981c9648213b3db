// Costs of the headless back end: a snap (PNG of the whole screen) and the
// key-script player.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "gfx/graph.hpp"
#include "platform/key_script.hpp"
#include "platform/png_file.hpp"
#include "platform/scripted.hpp"

namespace {

void BM_WritePng(benchmark::State& state) {
    gfx::Frame frame{};
    // Runs of 37 pixels step through colours 0 to 15, with one extra step every 6400 pixels: pixel
    // 6400 gets (172 + 1) & 15 = 13. The mask keeps each value within sixteen colours.
    for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<std::uint8_t>((i / 37 + i / 6400) & 15);
    const std::string path = "/tmp/faultblock_platform_bench.png";
    std::string error;
    for (auto _ : state) {
        if (!platform::WritePng(path, frame, gfx::kEgaPalette, error)) state.SkipWithError(error.c_str());
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_WritePng)->Unit(benchmark::kMillisecond);

void BM_ScriptPlayerNext(benchmark::State& state) {
    platform::KeyScript script;
    std::string error;
    // Parsed once, ahead of the timed loop, so that only Next() is measured; the repeat counts ask
    // for two million presses.
    platform::ParseKeyScript("Down*1000000 Right*1000000", script, error);
    platform::ScriptPlayer player(script);
    for (auto _ : state) benchmark::DoNotOptimize(player.Next());
}
BENCHMARK(BM_ScriptPlayerNext);

void BM_ParseKeyScript(benchmark::State& state) {
    const std::string text = "F2 Down*33 Enter y Shift+F6 snap:a.png Right*4 Up code:65 ext:77 Esc";
    for (auto _ : state) {
        // Made anew on each pass so that no parse starts from an earlier result; building and
        // destroying both is part of the measured time.
        platform::KeyScript script;
        std::string error;
        benchmark::DoNotOptimize(platform::ParseKeyScript(text, script, error));
    }
}
BENCHMARK(BM_ParseKeyScript);

}  // namespace
