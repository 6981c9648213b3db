// Whole runs against hostile surroundings: FIFOs and devices in place of
// files, outputs that fail, endless input, signals, raw bytes in what the
// user typed. Each case is the reproducer of a fault once found: the program
// must end by itself, say what went wrong in one line and give the right
// exit code.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "numbers/runtime.hpp"
#include "png_read.hpp"
#include "robustness_cases.hpp"
#include "run_program.hpp"

namespace {

using namespace std::chrono_literals;
using namespace robustness;
using testing_support::ProgramRun;
using testing_support::RunSpec;

constexpr std::size_t kMiB = 1u << 20;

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
         "faultblock: key script: more than 10000000 key presses and snaps (try --help)", quick},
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

// A picture's temporary file is new, made beside it under a short random
// name: a link planted at a name the program might use is never written
// through, and a name as long as the file system allows can be written.
TEST(Robustness, PicturesAreWrittenThroughFreshTemporaryFiles) {
    const std::string longName = std::string(251, 'a') + ".png";  // 255 bytes, the most a name may have
    const std::string longSnap = std::string(251, 'b') + ".png";
    const std::string tooLong = std::string(252, 'c') + ".png";
    RunCases({
        {"planted_links",
         Spec("x snap:snap.png Enter",
              [](RunSpec& s) {
                  s.files = {{"victim.txt", "victim"}};
                  s.pidLinks = {{"shot.png.{pid}.part", "victim.txt"}, {"snap.png.{pid}.part", "victim.txt"}};
                  s.extra = {"--screenshot", "shot.png"};
              }),
         0, "",
         [](const ProgramRun& run) {
             EXPECT_EQ(ReadFile(run.dir / "victim.txt"), "victim");
             for (const char* name : {"shot.png", "snap.png"}) {
                 EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(run.dir / name))) << name;
                 EXPECT_TRUE(IsScreenPicture(run.dir / name)) << name;
             }
             EXPECT_EQ(FilesLeft(run).size(), 5u);  // the two pictures, the victim and the two links
         }},
        {"names_of_255_bytes",
         Spec("x snap:" + longSnap + " Enter", [&](RunSpec& s) { s.extra = {"--screenshot", longName}; }), 0, "",
         [&](const ProgramRun& run) {
             EXPECT_TRUE(IsScreenPicture(run.dir / longName));
             EXPECT_TRUE(IsScreenPicture(run.dir / longSnap));
             EXPECT_EQ(FilesLeft(run), (std::vector<std::string>{longName, longSnap}));
         }},
        {"name_of_256_bytes", Spec("x snap:" + tooLong + " Enter"), 1,
         "faultblock: cannot write " + tooLong + ": File name too long",
         [](const ProgramRun& run) { EXPECT_EQ(FilesLeft(run), std::vector<std::string>{}); }},
    });
}

// A standard descriptor the program was started without is taken by no
// file of the run: with standard error closed the messages go nowhere, not
// into the trace.
TEST(Robustness, ClosedStandardDescriptorsAreTakenByNoFile) {
    RunCases({
        {"stderr_closed", Spec("x snap:/nonexistent/a.png Enter", [](RunSpec& s) { s.closeStderr = true; }), 1, "",
         [](const ProgramRun& run) {
             // Every line is a record (RunProgram parses them all), ending with the exit.
             ASSERT_EQ(run.trace.size(), 5u);
             EXPECT_EQ(run.Waits().size(), 3u);
             ExpectTraceEnds(run, 1);
         }},
        {"stdout_and_stderr_closed",
         Spec("x Enter",
              [](RunSpec& s) {
                  s.closeStdout = true;
                  s.closeStderr = true;
              }),
         0, "", [](const ProgramRun& run) { ExpectTraceEnds(run, 0); }},
    });
}

// --help and --version report a failed write on standard output.
TEST(Robustness, WriteErrorsOnStandardOutputAreReported) {
    const auto printing = [](const char* option, const std::function<void(RunSpec&)>& out) {
        return Spec("", [=](RunSpec& s) {
            s.headless = false;
            s.trace = false;
            s.extra = {option};
            out(s);
        });
    };
    const auto full = [](RunSpec& s) { s.stdoutFile = "/dev/full"; };
    const auto closed = [](RunSpec& s) { s.closeStdout = true; };
    RunCases({
        {"version_dev_full", printing("--version", full), 1,
         "faultblock: cannot write to standard output: No space left on device"},
        {"help_dev_full", printing("--help", full), 1,
         "faultblock: cannot write to standard output: No space left on device"},
        {"version_stdout_closed", printing("--version", closed), 1,
         "faultblock: cannot write to standard output: Bad file descriptor"},
    });
}

// An empty file name is refused rather than silently writing nothing.
TEST(Robustness, EmptyFileNamesAreRefused) {
    const auto with = [](std::vector<std::string> args) {
        return Spec("x", [=](RunSpec& s) {
            s.trace = false;
            s.extra = args;
        });
    };
    const std::string trace = "faultblock: --trace needs a file name, not \"\" (try --help)";
    const std::string screenshot = "faultblock: --screenshot needs a file name, not \"\" (try --help)";
    auto nothing = [](const ProgramRun& run) { EXPECT_EQ(FilesLeft(run), std::vector<std::string>{}); };
    RunCases({
        {"trace_empty", with({"--trace", ""}), 2, trace, nothing},
        {"trace_equals", with({"--trace="}), 2, trace, nothing},
        {"screenshot_empty", with({"--screenshot", ""}), 2, screenshot, nothing},
        {"screenshot_equals", with({"--screenshot="}), 2, screenshot, nothing},
    });
}

// A trace and a picture in one file would overwrite each other: refused
// before anything is written, however the names reach the file. Devices may
// be named twice.
TEST(Robustness, OneFileNamedAsTraceAndPictureIsRefused) {
    const auto spec = [](std::string keys, std::vector<std::string> args,
                        std::vector<std::pair<std::string, std::string>> links = {}) {
        return Spec(std::move(keys), [=](RunSpec& s) {
            s.trace = false;
            s.extra = args;
            s.links = links;
            s.files = {{"kept.jsonl", "kept"}};
        });
    };
    auto untouched = [](const ProgramRun& run) {
        EXPECT_EQ(ReadFile(run.dir / "kept.jsonl"), "kept");
        EXPECT_FALSE(std::filesystem::exists(run.dir / "same"));
    };
    RunCases({
        {"screenshot", spec("x", {"--trace", "same", "--screenshot", "same"}), 2,
         "faultblock: the trace same and the screenshot same are the same file (try --help)", untouched},
        {"snap", spec("x snap:./same", {"--trace", "same"}), 2,
         "faultblock: the trace same and snap:./same are the same file (try --help)", untouched},
        {"existing_file", spec("x snap:./kept.jsonl", {"--trace", "kept.jsonl"}), 2,
         "faultblock: the trace kept.jsonl and snap:./kept.jsonl are the same file (try --help)", untouched},
        {"through_a_link", spec("x", {"--trace", "kept.jsonl", "--screenshot", "alias.png"}, {{"alias.png", "kept.jsonl"}}),
         2, "faultblock: the trace kept.jsonl and the screenshot alias.png are the same file (try --help)", untouched},
        {"through_a_dangling_link", spec("x", {"--trace", "same", "--screenshot", "alias.png"}, {{"alias.png", "same"}}),
         2, "faultblock: the trace same and the screenshot alias.png are the same file (try --help)", untouched},
        {"dev_null_twice", spec("x snap:/dev/null", {"--trace", "/dev/null", "--screenshot", "/dev/null"}), 0, "",
         untouched},
    });
}

// Each snap costs a picture: snaps count in the script's limit and are held
// to 10,000, refused at once.
TEST(Robustness, SnapsCountInTheScriptLimits) {
    auto quick = [](const ProgramRun& run) {
        EXPECT_LT(run.took, 5s);
        EXPECT_TRUE(run.trace.empty());
    };
    std::string nineMillion = "x";
    for (int i = 0; i < 10; ++i) nineMillion += " Right*999999";
    RunCases({
        {"million_snaps", Spec("x snap:/dev/null*1000000"), 2,
         "faultblock: key script: more than 10000 snaps (try --help)", quick},
        {"snaps_in_two_tokens", Spec("x snap:a.png*5000 Enter snap:b.png*5001"), 2,
         "faultblock: key script: more than 10000 snaps (try --help)", quick},
        {"snaps_over_the_press_limit", Spec(nineMillion + " snap:/dev/null*10000"), 2,
         "faultblock: key script: more than 10000000 key presses and snaps (try --help)", quick},
    });
}

// A stroked font that parses but lacks letters the titles need is no font:
// the 8x8 font draws them, as without the file.
TEST(Robustness, AStrokedFontWithoutTheLettersCountsAsMissing) {
    std::ifstream in(std::string(FAULTBLOCK_DEFAULT_GRAPHICS_DIR) + "/rowmant.jhf");
    std::string upToA;  // the glyphs from the space to the capital A, one record a line
    std::string line;
    for (int glyph = ' '; glyph <= 'A' && std::getline(in, line); ++glyph) upToA += line + "\n";
    std::string blank;  // every glyph there, none with a stroke
    for (int c = 32; c < 128; ++c) blank += " 3199  1JZ\n";
    const auto withFont = [](const std::string& font) {
        return Spec("snap:title.png x snap:frame.png", [=](RunSpec& s) {
            s.files = {{"g/rowmant.jhf", font}};
            s.env = {"FAULTBLOCK_GRAPHICS_DIR=g"};
        });
    };
    const ProgramRun without = testing_support::RunProgram(
        "font_missing", Spec("snap:title.png x snap:frame.png",
                             [](RunSpec& s) { s.env = {"FAULTBLOCK_GRAPHICS_DIR=/nonexistent"}; }));
    ASSERT_EQ(without.exitCode, 0) << without.errors;
    const auto asWithout = [&](const ProgramRun& run) {
        for (const char* name : {"title.png", "frame.png"}) {
            const auto expected = testing_support::ReadPng((without.dir / name).string());
            const auto shown = testing_support::ReadPng((run.dir / name).string());
            ASSERT_FALSE(expected.Empty());
            EXPECT_TRUE(shown.pixels == expected.pixels) << name;
        }
    };
    RunCases({
        {"font_up_to_a", withFont(upToA), 0, "", asWithout},
        {"font_without_strokes", withFont(blank), 0, "", asWithout},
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

// A signal that comes while the program waits on a pipe (a picture or the
// trace that nobody takes) ends the run as the signal does: no write
// failure, and the rest of the trace written if the pipe takes it in time.
TEST(Robustness, ASignalDuringABlockedWriteIsTheSignalsExit) {
    const std::string longScript = "x Enter Right*1000000 Left*1000000";
    auto quick = [](const ProgramRun& run) { EXPECT_LT(run.took, 10s); };
    RunCases({
        {"screenshot_fifo_without_reader",
         Spec("x Enter",
              [](RunSpec& s) {
                  s.fifos = {"shot.png"};
                  s.extra = {"--screenshot", "shot.png"};
                  s.signal = SIGTERM;
                  s.signalAfterMs = 300;  // the run has ended and waits for a reader
              }),
         143, "",
         [&](const ProgramRun& run) {
             quick(run);
             ExpectTraceEnds(run, 143);
         }},
        {"snap_fifo_without_reader",
         Spec("x snap:snap.png Enter",
              [](RunSpec& s) {
                  s.fifos = {"snap.png"};
                  s.signal = SIGINT;
                  s.signalAfterMs = 300;
              }),
         130, "",
         [&](const ProgramRun& run) {
             quick(run);
             ExpectTraceEnds(run, 130);
         }},
        {"trace_pipe_never_read",
         Spec(longScript,
              [](RunSpec& s) {
                  s.trace = false;
                  s.extra = {"--trace", "/dev/stdout"};
                  s.stdoutPipe = true;
                  s.signal = SIGTERM;
                  s.signalAfterMs = 500;
              }),
         143, "", quick},
        {"trace_pipe_read_late",
         Spec(longScript,
              [](RunSpec& s) {
                  s.trace = false;
                  s.extra = {"--trace", "/dev/stdout"};
                  s.stdoutPipe = true;
                  s.drainStdoutMs = 200;  // well within the program's patience
                  s.signal = SIGHUP;
                  s.signalAfterMs = 500;
              }),
         129, "",
         [&](const ProgramRun& run) {
             quick(run);
             EXPECT_TRUE(run.output.ends_with("}\n{\"exit\": 129}\n")) << run.output.substr(run.output.size() - 100);
         }},
    });
}

// Without a display the run ends with one escaped line.
TEST(Robustness, NoDisplayIsOneEscapedLine) {
    const auto windowed = [](std::vector<std::string> env) {
        return Spec("x", [=](RunSpec& s) {
            s.headless = false;
            s.unsetEnv = {"DISPLAY", "WAYLAND_DISPLAY"};
            if (env.empty()) s.unsetEnv.push_back("SDL_VIDEODRIVER");
            s.env = env;
        });
    };
    RunCases({
        {"no_display", windowed({}), 1, "faultblock: graphics not initialized: ...",
         [](const ProgramRun& run) { ExpectTraceEnds(run, 1); }},
        {"escape_in_the_driver_name", windowed({"SDL_VIDEODRIVER=\x1b]0;pwned\x07"}), 1,
         R"(faultblock: graphics not initialized: \x1b]0;pwned\x07 not available)"},
    });
}

// A help file that is there but cannot be opened is reported in one line and
// the next place is looked in (here beside the program, where the build put
// one); when no place has one that opens, the help pages are off.
TEST(Robustness, AnUnreadableHelpFileIsReportedAndTheNextPlaceTried) {
    // Unreadable even for root: a write-only file of the kernel's.
    const char* writeOnly = "/proc/sys/vm/compact_memory";
    const bool haveWriteOnly = std::filesystem::exists(writeOnly);
    const auto shown = [](const ProgramRun& run) {
        EXPECT_EQ(run.Waits("help").size(), 1u);
        EXPECT_TRUE(run.LastState()["helpFileOpen"].boolean);
    };
    [[maybe_unused]] const auto off = [](const ProgramRun& run) {  // not in sanitized builds
        EXPECT_EQ(run.Waits("help").size(), 0u);
        EXPECT_FALSE(run.LastState()["helpFileOpen"].boolean);
    };
    std::vector<Case> cases;
    if (haveWriteOnly) {
        cases.push_back({"write_only", Spec("x F1 x", [&](RunSpec& s) { s.links = {{"tectoblk.hlp", writeOnly}}; }), 0,
                         "faultblock: cannot open tectoblk.hlp: Permission denied", shown});
    }
#ifndef FAULTBLOCK_SANITIZED  // UBSan's type checks need descriptors of their own to read memory safely
    cases.push_back({"no_descriptor_left",
                     Spec("x F1 x",
                          [](RunSpec& s) {
                              s.files = {{"tectoblk.hlp", std::string(5 * 885, ' ')}};
                              s.maxOpenFiles = 4;  // standard streams and the trace: no help file opens
                          }),
                     0, "", [&](const ProgramRun& run) {
                         off(run);
                         EXPECT_NE(run.errors.find("faultblock: cannot open tectoblk.hlp: Too many open files\n"),
                                   std::string::npos)
                             << run.errors;
                         EXPECT_TRUE(run.errors.ends_with("; help pages are off\n")) << run.errors;
                     }});
#endif
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun run = testing_support::RunProgram(c.name, c.spec);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.errors;
        if (!c.error.empty()) ExpectErrorLine(run, c.error);
        c.check(run);
    }
}

// The help file beside a program unpacked under a long path is found: the
// limit of 255 bytes is one name's, not the path's.
TEST(Robustness, AProgramUnderALongPathFindsItsHelpFile) {
    const auto install = testing_support::ScratchDir("long_prefix_install") / std::string(100, 'd') /
                         std::string(100, 'e') / std::string(100, 'f');
    ASSERT_GT(install.string().size(), 300u);
    std::filesystem::create_directories(install);
    const auto program = install / "faultblock";
    std::filesystem::copy_file(FAULTBLOCK_BINARY, program);
    std::filesystem::copy_file(std::filesystem::path(FAULTBLOCK_BINARY).parent_path() / "tectoblk.hlp",
                               install / "tectoblk.hlp");
    RunCases({{"long_prefix", Spec("x F1 x", [&](RunSpec& s) { s.binary = program.string(); }), 0, "",
               [](const ProgramRun& run) {
                   EXPECT_EQ(run.Waits("help").size(), 1u);
                   EXPECT_TRUE(run.LastState()["helpFileOpen"].boolean);
               }}});
}

// A trace file is this run's alone: a second run on it refuses, and leaves
// the first run's trace whole.
TEST(Robustness, ATraceInUseIsRefused) {
    const auto held = testing_support::ScratchDir("trace_in_use") / "held.jsonl";
    std::ofstream(held) << "the first run's\n";
    const int fd = open(held.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);  // as the first run holds it
    RunCases({{"second_run",
               Spec("x Enter",
                    [&](RunSpec& s) {
                        s.trace = false;
                        s.extra = {"--trace", held.string()};
                    }),
               2, "faultblock: the trace " + held.string() + " is in use",
               [&](const ProgramRun&) { EXPECT_EQ(ReadFile(held), "the first run's\n"); }}});
    close(fd);
    RunCases({{"once_free",
               Spec("x Enter",
                    [&](RunSpec& s) {
                        s.trace = false;
                        s.extra = {"--trace", held.string()};
                    }),
               0, "", [&](const ProgramRun&) { EXPECT_TRUE(ReadFile(held).ends_with("{\"exit\": 0}\n")); }}});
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

// A help file that cannot hold a page is passed over with a message, and the session goes on.
TEST(Robustness, UnreadableHelpPageShowsANotice) {
    // A file whose size tells of no page (as /proc's do) is passed over, and
    // the one beside the program shown.
    RunCases({
        {"help_proc_self_mem",
         Spec("x Enter F1 snap:help.png x",
              [](RunSpec& s) {
                  s.links = {{"tectoblk.hlp", "/proc/self/mem"}};
              }),
         0, "faultblock: cannot use tectoblk.hlp: too short for a first page",
         [](const ProgramRun& run) {
             ASSERT_EQ(run.Waits("help").size(), 1u);
             EXPECT_EQ(run.Waits("move").size(), 2u);  // the session goes on after the page
             EXPECT_FALSE((*run.Waits("help").front())["state"]["helpPageBuffer"].IsNull());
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
