// The package's zip: a site of the web page's size (its program about 650 KB,
// a score of smaller files) deflated in memory.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "scorm/package.hpp"

namespace {

std::vector<scorm::Entry> SiteLikeEntries() {
    std::vector<scorm::Entry> entries;
    // Bytes of six random bits: about as hard to deflate as the program's.
    std::string program;
    std::uint64_t bits = 42;
    while (program.size() < 650'000) {
        bits = bits * 6364136223846793005u + 1442695040888963407u;
        program += static_cast<char>((bits >> 58) & 0x3F);
    }
    entries.push_back({"faultblock.wasm", program});
    for (int i = 0; i < 20; ++i) {
        std::string page;
        while (page.size() < 8'000) page += "<p>A page of the site, " + std::to_string(i) + ", with its words.</p>\n";
        entries.push_back({"page-" + std::to_string(i) + ".html", page});
    }
    return entries;
}

void BM_ZipSite(benchmark::State& state) {
    const std::vector<scorm::Entry> entries = SiteLikeEntries();
    std::string zip, error;
    for (auto _ : state) {
        zip.clear();
        benchmark::DoNotOptimize(scorm::Zip(entries, zip, error));
    }
    state.counters["zip bytes"] = static_cast<double>(zip.size());
}
BENCHMARK(BM_ZipSite)->Unit(benchmark::kMillisecond);

}  // namespace
