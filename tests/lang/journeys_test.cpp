// A journey through every screen in each language: the title, the dip mode,
// a report, the labels, both views, the full description, a help page and the
// quit box, each snap held against the digest of a picture that was looked at
// and found right (the pictures in tests/lang/journeys.txt were reviewed by eye
// when recorded).
//
// FAULTBLOCK_RECORD_LANGUAGE_JOURNEYS=1 writes journeys.txt afresh and keeps
// the pictures in the build directory's test-scratch for the review: only
// for a deliberate change of what the languages show.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "png_read.hpp"
#include "run_program.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path kRecord = fs::path(FAULTBLOCK_SOURCE_DIR) / "tests" / "lang" / "journeys.txt";

struct Journey {
    const char* name;
    std::vector<std::string> extra;
    const char* keys;
    std::vector<const char*> snaps;
};

// The same keys in every language: a diagonal slip's report, its labels,
// views (the map and the section without a marker bed), description and help page, then the quit box (and the key that
// leaves it); and practice set 42's first question, a wrong answer's mark,
// the box that ends practice and the score.
const char* const kKeys =
    "snap:title.png x snap:dip.png Up*15 Enter Down*20 Right*10 Enter "
    "snap:report.png Esc F7 snap:labels.png "
    "F9 snap:plane.png F9 snap:net.png F9 snap:map.png F9 snap:section.png F9 F8 snap:description.png x F1 "
    "snap:help.png x F10 snap:quit.png N";
const Journey kJourneys[] = {
    {"journey", {}, kKeys, {"title", "dip", "report", "labels", "plane", "net", "map", "section", "description", "help", "quit"}},
    {"practice",
     {"--practice", "42"},
     "1 snap:question.png 2 snap:mark.png Esc snap:end.png Y snap:score.png",
     {"question", "mark", "end", "score"}},
};
const char* const kLanguages[] = {"de", "fr", "es"};

std::uint64_t PixelDigest(const testing_support::Picture& p) {
    std::uint64_t h = 0xCBF29CE484222325ull;
    for (const std::uint32_t rgb : p.pixels) h = (h ^ rgb) * 0x100000001B3ull;
    return h;
}

std::string Hex(std::uint64_t v) {
    std::ostringstream s;
    s << std::hex << v;
    return s.str();
}

std::map<std::string, std::string> ReadRecord() {
    std::map<std::string, std::string> digests;
    std::ifstream in(kRecord);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string name, digest;
        words >> name >> digest;
        digests[name] = digest;
    }
    return digests;
}

TEST(LanguageJourneys, EveryScreenAsReviewed) {
    const bool record = std::getenv("FAULTBLOCK_RECORD_LANGUAGE_JOURNEYS") != nullptr;
    const auto recorded = ReadRecord();
    std::ostringstream out;
    out << "# The pictures of tests/lang/journeys_test.cpp, reviewed by eye: "
           "name, pixel digest.\n";
    for (const Journey& journey : kJourneys) {
        for (const char* lang : kLanguages) {
            testing_support::RunSpec spec;
            spec.keys = journey.keys;
            spec.extra = {"--lang", lang};
            spec.extra.insert(spec.extra.end(), journey.extra.begin(), journey.extra.end());
            const auto run = testing_support::RunProgram(std::string(journey.name) + "_" + lang, spec);
            ASSERT_EQ(run.exitCode, 0) << run.errors;
            for (const char* snap : journey.snaps) {
                const std::string name = std::string(lang) + "/" + (journey.extra.empty() ? "" : "practice-") + snap;
                const auto picture = testing_support::ReadPng((run.dir / (std::string(snap) + ".png")).string());
                ASSERT_FALSE(picture.Empty()) << name;
                const std::string digest = Hex(PixelDigest(picture));
                out << name << " " << digest << "\n";
                if (record) continue;
                const auto it = recorded.find(name);
                ASSERT_NE(it, recorded.end()) << name << " was never recorded";
                EXPECT_EQ(digest, it->second) << name << " changed: see " << (run.dir / (std::string(snap) + ".png"));
            }
        }
    }
    if (record) std::ofstream(kRecord) << out.str();
}

}  // namespace
