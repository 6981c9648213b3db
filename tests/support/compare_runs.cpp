// compare_runs EXPECTED ACTUAL: compares two trees of kept program runs (see
// FAULTBLOCK_KEEP_RUNS in run_program.hpp), such as a native and a cross
// build's. Every trace must be byte-identical and every PNG picture
// pixel-identical, and both trees must hold the same traces and pictures.
// Prints each difference and exits 1 if there is any.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <string>

#include "png_read.hpp"

namespace {

namespace fs = std::filesystem;

// Gathers the traces and pictures below each root as relative paths, compares each expected file
// with the one at the same path in the actual tree, then looks for files that only the actual tree
// holds. The two difference functions return an empty string for a match and otherwise a reason,
// which main prints after the path. Exit code 2 means unusable arguments, as distinct from 1 for a
// failed comparison.
bool Compared(const fs::path& file) { return file.filename() == "trace.jsonl" || file.extension() == ".png"; }

// Paths are kept relative to the root so that the same run gives the same key in both trees; the
// ordered set also makes the report's order repeatable.
std::set<fs::path> ComparedFiles(const fs::path& root) {
    std::set<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file() && Compared(entry.path())) files.insert(fs::relative(entry.path(), root));
    }
    return files;
}

std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Empty when the same, else what differs.
std::string TraceDifference(const fs::path& expected, const fs::path& actual) {
    const std::string a = Contents(expected), b = Contents(actual);
    if (a == b) return "";
    const auto [at, unused] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    const auto line = 1 + std::count(a.begin(), at, '\n');
    return "differs from line " + std::to_string(line) + " (" + std::to_string(a.size()) + " and " +
           std::to_string(b.size()) + " bytes)";
}

std::string PictureDifference(const fs::path& expected, const fs::path& actual) {
    const auto a = testing_support::ReadPng(expected.string()), b = testing_support::ReadPng(actual.string());
    // ReadPng reports failure as an empty picture, so without this test two unreadable files would
    // count as equal.
    if (a.Empty() || b.Empty()) return "cannot be read";
    if (a.width != b.width || a.height != b.height) return "has another size";
    if (a.pixels == b.pixels) return "";
    // The equal sizes checked above keep this walk inside b. Pixels run row by row, so with width
    // 640 index 1290 is shown as (10, 2).
    const auto first = std::mismatch(a.pixels.begin(), a.pixels.end(), b.pixels.begin()).first - a.pixels.begin();
    std::size_t count = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) count += a.pixels[i] != b.pixels[i];
    return std::to_string(count) + " pixels differ, the first at (" + std::to_string(first % a.width) + ", " +
           std::to_string(first / a.width) + ")";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: compare_runs EXPECTED ACTUAL\n";
        return 2;
    }
    const fs::path expectedRoot = argv[1], actualRoot = argv[2];
    for (const fs::path& root : {expectedRoot, actualRoot}) {
        if (!fs::is_directory(root)) {
            std::cerr << "compare_runs: " << root.string() << " is not a directory\n";
            return 2;
        }
    }
    const auto expected = ComparedFiles(expectedRoot), actual = ComparedFiles(actualRoot);
    int differences = 0, traces = 0, pictures = 0, extra = 0;
    for (const fs::path& file : expected) {
        if (!actual.contains(file)) {
            std::cout << file.string() << ": missing from " << actualRoot.string() << "\n";
            ++differences;
            continue;
        }
        const bool isTrace = file.extension() == ".jsonl";
        (isTrace ? traces : pictures) += 1;
        const std::string why = isTrace ? TraceDifference(expectedRoot / file, actualRoot / file)
                                        : PictureDifference(expectedRoot / file, actualRoot / file);
        if (!why.empty()) {
            std::cout << file.string() << ": " << why << "\n";
            ++differences;
        }
    }
    for (const fs::path& file : actual) {
        if (!expected.contains(file)) {
            std::cout << file.string() << ": not in " << expectedRoot.string() << "\n";
            ++differences;
            ++extra;
        }
    }
    // Without this, two empty trees would pass. Only traces present in both trees are counted.
    if (traces == 0) {
        std::cout << "no traces to compare in " << expectedRoot.string() << "\n";
        return 1;
    }
    // Each file of either tree passes when its counterpart is there and the same.
    const int files = static_cast<int>(expected.size()) + extra;
    // A file adds at most one difference: 5 expected files, one of them missing, plus 1 extra make
    // 6 files, 2 failed and 4 passed.
    std::cout << traces << " traces and " << pictures << " pictures compared\n"
              << "compare_runs: " << files - differences << " passed, " << differences << " failed\n";
    return differences == 0 ? 0 : 1;
}
