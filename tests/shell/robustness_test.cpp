// Whole runs against hostile surroundings: FIFOs and devices in place of
// files, outputs that fail, endless input, signals, raw bytes in what the
// user typed. Each case is the reproducer of a fault once found: the program
// must end by itself, say what went wrong in one line and give the right
// exit code.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "numbers/runtime.hpp"
#include "png_read.hpp"
#include "run_program.hpp"

namespace {

using namespace std::chrono_literals;
using testing_support::ProgramRun;
using testing_support::RunSpec;

constexpr std::size_t kMiB = 1u << 20;

struct Case {
    const char* name;
    RunSpec spec;
    int exitCode;
    std::string error;  // the whole of standard error without its newline; "" for none; "..." ends a prefix
    std::function<void(const ProgramRun&)> check = nullptr;
};

void ExpectErrorLine(const ProgramRun& run, const std::string& expected) {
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

void RunCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun run = testing_support::RunProgram(c.name, c.spec);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.errors;
        ExpectErrorLine(run, c.error);
        if (c.check) c.check(run);
    }
}

RunSpec Spec(std::string keys, const std::function<void(RunSpec&)>& change = nullptr) {
    RunSpec spec{std::move(keys)};
    spec.timeoutSeconds = 20;  // each case ends in well under a second when it works
    if (change) change(spec);
    return spec;
}

// The trace was written to its end: its last record is the exit code.
void ExpectTraceEnds(const ProgramRun& run, int code) {
    ASSERT_FALSE(run.trace.empty());
    EXPECT_EQ(run.trace.back()["exit"].Int(), code);
}

bool IsScreenPicture(const std::filesystem::path& path) {
    const testing_support::Picture picture = testing_support::ReadPng(path.string());
    return picture.width == 640 && picture.height == 480;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A FIFO named like a file the program reads at start-up or on F1 must not
// hold it up; a key script itself may come through a pipe.
TEST(Robustness, FifosInPlaceOfFilesDoNotHang) {
    auto ends = [](const ProgramRun& run) { ExpectTraceEnds(run, 0); };
    RunCases({
        {"fifo_font_graphics_dir",
         Spec("x",
              [](RunSpec& s) {
                  s.fifos = {"g/rowmant.jhf"};
                  s.env = {"FAULTBLOCK_GRAPHICS_DIR=g"};
              }),
         0, "", ends},
        {"fifo_font_and_help_cwd",
         Spec("x F1 x",
              [](RunSpec& s) {
                  s.fifos = {"rowmant.jhf", "tectoblk.hlp"};
                  s.env = {"FAULTBLOCK_GRAPHICS_DIR=/nonexistent"};
              }),
         0, "", ends},
        {"script_through_a_pipe", Spec("@/dev/stdin", [](RunSpec& s) { s.stdinText = "x Enter F10 y"; }), 0, "",
         [](const ProgramRun& run) { EXPECT_EQ(run.Waits("quit").size(), 1u); }},
        {"script_from_standard_input", Spec("-", [](RunSpec& s) { s.stdinText = "x Enter"; }), 0, "",
         [](const ProgramRun& run) { EXPECT_EQ(run.Waits("move").size(), 1u); }},
    });
}

// A trace that cannot be written is reported once; the run goes on and ends with 1.
TEST(Robustness, TraceWriteErrorsAreReportedAndTheRunGoesOn) {
    auto pictures = [](const ProgramRun& run) {
        EXPECT_TRUE(IsScreenPicture(run.dir / "snap.png"));
        EXPECT_TRUE(IsScreenPicture(run.dir / "shot.png"));
    };
    const std::vector<std::string> args = {"--screenshot", "shot.png"};
    RunCases({
        {"trace_dev_full",
         Spec("x snap:snap.png Enter",
              [&](RunSpec& s) {
                  s.trace = false;
                  s.extra = {"--trace", "/dev/full"};
                  s.extra.insert(s.extra.end(), args.begin(), args.end());
              }),
         1, "faultblock: cannot write the trace /dev/full: No space left on device", pictures},
        {"trace_broken_pipe",
         Spec("x snap:snap.png Enter",
              [&](RunSpec& s) {
                  s.trace = false;
                  s.stdoutBrokenPipe = true;
                  s.extra = {"--trace", "/dev/stdout"};
                  s.extra.insert(s.extra.end(), args.begin(), args.end());
              }),
         1, "faultblock: cannot write the trace /dev/stdout: Broken pipe", pictures},
    });
}

// Endless or huge scripts are refused at once instead of filling the memory.
TEST(Robustness, ScriptsOverTheSizeLimitsAreRefused) {
    auto quick = [](const ProgramRun& run) {
        EXPECT_LT(run.took, 5s);
        EXPECT_TRUE(run.trace.empty());
    };
    std::string tenMillion = "x";
    for (int i = 0; i < 10; ++i) tenMillion += " Right*1000000";
    const std::string limit = std::to_string(16) + " MiB (try --help)";
    RunCases({
        {"script_dev_zero", Spec("@/dev/zero"), 2, "faultblock: key script: /dev/zero is longer than " + limit, quick},
        {"script_endless_stdin", Spec("-", [](RunSpec& s) { s.stdinFile = "/dev/zero"; }), 2,
         "faultblock: key script: standard input is longer than " + limit, quick},
        {"script_file_over_16_mib",
         Spec("@big.txt",
              [](RunSpec& s) {
                  s.files = {{"big.txt", std::string(16 * kMiB, ' ') + "x"}};
              }),
         2, "faultblock: key script: big.txt is longer than " + limit, quick},
        {"script_file_of_16_mib",
         Spec("@big.txt",
              [](RunSpec& s) {
                  s.files = {{"big.txt", std::string(16 * kMiB - 7, ' ') + "x Enter"}};
              }),
         0, "", [](const ProgramRun& run) { EXPECT_EQ(run.Waits("move").size(), 1u); }},
        {"script_over_ten_million_keys", Spec(tenMillion), 2,
         "faultblock: key script: more than 10000000 key presses (try --help)", quick},
    });
#ifndef FAULTBLOCK_SANITIZED  // the sanitizers' shadow memory needs far more address space
    // Within the limits, but short of memory: one line, not an abort.
    std::string alternating;
    for (std::size_t i = 0; i < 16 * kMiB / 4 - 1; ++i) alternating += "a b ";
    RunCases({{"out_of_memory",
               Spec("@script.txt",
                    [&](RunSpec& s) {
                        s.files = {{"script.txt", alternating}};
                        s.maxAddressSpace = 64 * static_cast<long>(kMiB);
                    }),
               1, "faultblock: out of memory", quick}});
#endif
}

// A snap that fails leaves no partial file and the old picture in place; the
// script goes on and the run ends with 1.
TEST(Robustness, FailedSnapsAreReportedAndLeaveNoPartialFile) {
    RunCases({
        {"snap_dev_full", Spec("x snap:/dev/full Enter"), 1, "faultblock: cannot write /dev/full: ...",
         [](const ProgramRun& run) {
             EXPECT_EQ(run.Waits("move").size(), 1u);
             ExpectTraceEnds(run, 1);
         }},
        {"snap_file_too_large",
         Spec("x snap:old.png x",
              [](RunSpec& s) {
                  s.files = {{"old.png", "old"}};
                  s.maxFileSize = 6000;  // room for the trace, not for a picture
              }),
         1, "faultblock: cannot write old.png: ...",
         [](const ProgramRun& run) {
             EXPECT_NE(run.errors.find("File too large"), std::string::npos);
             EXPECT_EQ(ReadFile(run.dir / "old.png"), "old");
             for (const auto& entry : std::filesystem::directory_iterator(run.dir)) {
                 const std::string name = entry.path().filename().string();
                 EXPECT_TRUE(name == "old.png" || name == "trace.jsonl" || name == "stderr.txt") << name;
             }
             ExpectTraceEnds(run, 1);
         }},
    });
}

// Each signal ends a headless run the way closing the window does: trace
// finished with the exit code, screenshot written.
TEST(Robustness, SignalsEndAHeadlessRunCleanly) {
    struct Signal {
        const char* name;
        int number;
        int code;
    };
    for (const Signal sig :
         {Signal{"sigterm", SIGTERM, 143}, Signal{"sigint", SIGINT, 130}, Signal{"sighup", SIGHUP, 129}}) {
        RunCases({{sig.name,
                   Spec("x Enter Right*1000000 Left*1000000 Right*1000000 Left*1000000",
                        [&](RunSpec& s) {
                            s.signal = sig.number;
                            s.extra = {"--screenshot", "shot.png"};
                        }),
                   sig.code, "", [&](const ProgramRun& run) {
                       ExpectTraceEnds(run, sig.code);
                       EXPECT_TRUE(IsScreenPicture(run.dir / "shot.png"));
                   }}});
    }
}

// Raw bytes from the command line or a script file come back escaped and cut.
TEST(Robustness, MessagesEscapeAndCutWhatWasTyped) {
    const std::string cut = std::string(40, 'a') + "...";
    RunCases({
        {"escape_sequence", Spec("x \x1b[31mred"), 2,
         R"(faultblock: key script: unknown key "\x1b[31mred" (try --help))"},
        {"nul_in_file",
         Spec("@nul.txt",
              [](RunSpec& s) {
                  s.files = {{"nul.txt", std::string("x a\0b", 5)}};
              }),
         2, R"(faultblock: key script: unknown key "a\x00b" (try --help))"},
        {"ten_megabyte_token",
         Spec("@long.txt",
              [](RunSpec& s) {
                  s.files = {{"long.txt", std::string(10'000'000, 'a')}};
              }),
         2, "faultblock: key script: unknown key \"" + cut + "\" (try --help)"},
        {"long_escapes_are_cut_whole", Spec(std::string(20, '\x07')), 2,
         "faultblock: key script: unknown key \"" + std::string(R"(\x07)") +
             R"(\x07\x07\x07\x07\x07\x07\x07\x07\x07...")" + " (try --help)"},
        {"option", Spec("x", [](RunSpec& s) { s.extra = {"--fr\x1b]0;ob\x07"}; }), 2,
         R"(faultblock: unknown option "--fr\x1b]0;ob\x07" (try --help))"},
        {"snap_path", Spec("x snap:no-dir/\x1b.png"), 1,
         R"(faultblock: cannot write no-dir/\x1b.png: No such file or directory)"},
    });
}

// A script that cannot be read is an error, not an empty script.
TEST(Robustness, UnreadableScriptSourcesAreErrors) {
    RunCases({
        {"stdin_closed", Spec("-", [](RunSpec& s) { s.closeStdin = true; }), 2,
         "faultblock: cannot read the key script from standard input: Bad file descriptor (try --help)"},
        {"script_is_a_directory", Spec("@."), 2, "faultblock: key script: cannot read .: Is a directory (try --help)"},
        {"stdin_empty", Spec("-"), 0, "", [](const ProgramRun& run) { ExpectTraceEnds(run, 0); }},
    });
}

// A help page that cannot be read shows why in the box, and the session goes on.
TEST(Robustness, UnreadableHelpPageShowsANotice) {
    RunCases({
        {"help_proc_self_mem",
         Spec("x Enter F1 snap:help.png x",
              [](RunSpec& s) {
                  s.links = {{"tectoblk.hlp", "/proc/self/mem"}};
              }),
         0, "",
         [](const ProgramRun& run) {
             ASSERT_EQ(run.Waits("help").size(), 1u);
             EXPECT_EQ(run.Waits("move").size(), 2u);  // the session goes on after the page
             // One line of light cyan text at the first text row of the box.
             const auto picture = testing_support::ReadPng((run.dir / "help.png").string());
             ASSERT_FALSE(picture.Empty());
             int notice = 0, below = 0;
             for (int y = 60; y < 300; ++y) {
                 for (int x = 80; x < 570; ++x) (y < 70 ? notice : below) += picture.At(x, y) == 0x55FFFF;
             }
             EXPECT_GT(notice, 100);
             EXPECT_EQ(below, 0);
         }},
    });
}

// Run-time errors name their source file from the top of the source tree.
TEST(Robustness, RuntimeErrorLocationsAreRelativeToTheSourceTree) {
    numbers::IndexedArray<int, 1, 2> items;
    try {
        items[3] = 0;
        FAIL() << "no range error";
    } catch (const numbers::RuntimeError& error) {
        EXPECT_TRUE(std::string(error.where.file).starts_with("src/")) << error.where.file;
    }
}

}  // namespace
