// The robustness tables' rows: a run, its exit code, its one line on
// standard error and what it must leave behind.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "png_read.hpp"
#include "run_program.hpp"

namespace robustness {

using testing_support::ProgramRun;
using testing_support::RunSpec;

struct Case {
    const char* name;
    RunSpec spec;
    int exitCode;
    std::string error;  // the whole of standard error without its newline; "" for none; "..." ends a prefix
    std::function<void(const ProgramRun&)> check = nullptr;
};

inline void ExpectErrorLine(const ProgramRun& run, const std::string& expected) {
    if (expected.empty()) {
        EXPECT_EQ(run.errors, "");
        return;
    }
    ASSERT_FALSE(run.errors.empty());
    EXPECT_EQ(run.errors.find('\n'), run.errors.size() - 1) << "one line: " << run.errors;
    if (expected.ends_with("...")) {
        const std::string start = expected.substr(0, expected.size() - 3);
        EXPECT_EQ(run.errors.substr(0, start.size()), start);
    } else {
        EXPECT_EQ(run.errors, expected + "\n");
    }
}

inline void RunCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun run = testing_support::RunProgram(c.name, c.spec);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.errors;
        ExpectErrorLine(run, c.error);
        if (c.check) c.check(run);
    }
}

inline RunSpec Spec(std::string keys, const std::function<void(RunSpec&)>& change = nullptr) {
    RunSpec spec{std::move(keys)};
    spec.timeoutSeconds = 20;  // each case ends in well under a second when it works
    if (change) change(spec);
    return spec;
}

// The trace was written to its end: its last record is the exit code.
inline void ExpectTraceEnds(const ProgramRun& run, int code) {
    ASSERT_FALSE(run.trace.empty());
    EXPECT_EQ(run.trace.back()["exit"].Int(), code);
}

inline bool IsScreenPicture(const std::filesystem::path& path) {
    const testing_support::Picture picture = testing_support::ReadPng(path.string());
    return picture.width == 640 && picture.height == 480;
}

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The names in the run's directory, but for the test's own files.
inline std::vector<std::string> FilesLeft(const ProgramRun& run) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(run.dir)) {
        const std::string name = entry.path().filename().string();
        if (name != "trace.jsonl" && name != "stderr.txt") names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace robustness
