// Whole runs against what they write: outputs named like the files the run
// reads, files of other permissions, planted links, folders the user may not
// write, signals and size limits in the middle of a write. Each case is the
// reproducer of a fault once found. The permission cases run as an ordinary
// user, since root may write any file.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "robustness_cases.hpp"
#include "run_program.hpp"

namespace {

using namespace robustness;
using testing_support::Json;
namespace fs = std::filesystem;

// A help file of record 0 and one page: the least the program takes.
const std::string kTwoRecords(2 * 885, ' ');

RunSpec Sheets(int set, const std::string& dir, const std::function<void(RunSpec&)>& change = nullptr) {
    return Spec("", [&](RunSpec& s) {
        s.headless = false;
        s.trace = false;
        s.extra = {"--worksheet", std::to_string(set), "--output", dir};
        if (change) change(s);
    });
}

mode_t ModeOf(const fs::path& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

bool IsLink(const fs::path& path) { return fs::is_symlink(fs::symlink_status(path)); }

bool IsSheet(const fs::path& path) {
    return !IsLink(path) && ReadFile(path).starts_with("<!DOCTYPE html>");
}

TEST(RobustnessWrites, OutputsNeverOverwriteTheFilesTheRunReads) {
    const auto spec = [](std::string keys, std::vector<std::string> extra, std::string script = "x") {
        return Spec(std::move(keys), [=](RunSpec& s) {
            s.trace = false;
            s.extra = extra;
            s.files = {{"demo.keys", script}, {"tectoblk.hlp", kTwoRecords}};
        });
    };
    const auto untouched = [](const ProgramRun& run) {
        EXPECT_EQ(ReadFile(run.dir / "demo.keys").substr(0, 1), "x");
        EXPECT_EQ(ReadFile(run.dir / "tectoblk.hlp"), kTwoRecords);
    };
    RunCases({
        {"trace_is_the_script", spec("@demo.keys", {"--trace", "demo.keys"}), 2,
         "faultblock: the trace demo.keys is the key script (try --help)", untouched},
        {"screenshot_is_the_script", spec("@demo.keys", {"--screenshot", "./demo.keys"}), 2,
         "faultblock: the screenshot ./demo.keys is the key script (try --help)", untouched},
        {"snap_is_the_script", spec("@demo.keys", {}, "x snap:demo.keys"), 2,
         "faultblock: snap:demo.keys is the key script (try --help)", untouched},
        {"trace_is_the_help_file", spec("x", {"--trace", "tectoblk.hlp"}), 2,
         "faultblock: the trace tectoblk.hlp is the help file tectoblk.hlp (try --help)", untouched},
        {"screenshot_is_a_directory", spec("x", {"--screenshot", "."}), 2,
         "faultblock: the screenshot . is a directory (try --help)", untouched},
    });
}

// A file that is there is replaced only when the user may write it, and the
// new one is no more open than the old: a teacher's answers stay private.
TEST(RobustnessWrites, ReplacedFilesKeepTheirModeAndUnwritableOnesAreRefused) {
    const auto modes = [](std::vector<std::pair<std::string, mode_t>> list) {
        return [=](const fs::path& dir) {
            for (const auto& [name, mode] : list) chmod((dir / name).c_str(), mode);
        };
    };
    RunCases({
        {"private_pictures_stay_private",
         Spec("x snap:snap.png",
              [&](RunSpec& s) {
                  s.unprivileged = true;
                  s.files = {{"shot.png", "old"}, {"snap.png", "old"}};
                  s.prepare = modes({{"shot.png", 0600}, {"snap.png", 0640}});
                  s.extra = {"--screenshot", "shot.png"};
              }),
         0, "",
         [](const ProgramRun& run) {
             EXPECT_EQ(ModeOf(run.dir / "shot.png"), 0600u);
             EXPECT_EQ(ModeOf(run.dir / "snap.png"), 0640u);
             EXPECT_TRUE(IsScreenPicture(run.dir / "shot.png"));
             EXPECT_TRUE(IsScreenPicture(run.dir / "snap.png"));
         }},
        {"read_only_snap",
         Spec("x snap:kept.png Enter",
              [&](RunSpec& s) {
                  s.unprivileged = true;
                  s.files = {{"kept.png", "old"}};
                  s.prepare = modes({{"kept.png", 0444}});
              }),
         1, "faultblock: cannot write kept.png: Permission denied",
         [](const ProgramRun& run) {
             EXPECT_EQ(ReadFile(run.dir / "kept.png"), "old");
             EXPECT_EQ(run.Waits("move").size(), 1u);  // the run went on
             ExpectTraceEnds(run, 1);
         }},
        {"private_answers_stay_private",
         Sheets(9, "priv",
                [&](RunSpec& s) {
                    s.unprivileged = true;
                    s.files = {{"priv/answers-9.html", "old"}};
                    s.prepare = modes({{"priv/answers-9.html", 0600}});
                }),
         0, "",
         [](const ProgramRun& run) {
             EXPECT_EQ(ModeOf(run.dir / "priv/answers-9.html"), 0600u);
             EXPECT_TRUE(IsSheet(run.dir / "priv/answers-9.html"));
         }},
        {"read_only_answers",
         Sheets(9, "priv",
                [&](RunSpec& s) {
                    s.unprivileged = true;
                    s.files = {{"priv/answers-9.html", "old"}};
                    s.prepare = modes({{"priv/answers-9.html", 0444}});
                }),
         1, "faultblock: cannot write priv/answers-9.html: Permission denied",
         [](const ProgramRun& run) {
             EXPECT_EQ(ReadFile(run.dir / "priv/answers-9.html"), "old");
             EXPECT_FALSE(fs::exists(run.dir / "priv/worksheet-9.html"));  // both or neither
         }},
    });
}

// A symbolic link at an output's name is replaced, its target never written;
// one to a device is written through, as the device named directly.
TEST(RobustnessWrites, LinksAtAnOutputsNameAreReplacedUnlessTheyLeadToADevice) {
    const auto victimUntouched = [](const ProgramRun& run) { EXPECT_EQ(ReadFile(run.dir / "precious.txt"), "precious"); };
    RunCases({
        {"pictures",
         Spec("x snap:snap.png Enter",
              [](RunSpec& s) {
                  s.files = {{"precious.txt", "precious"}};
                  s.links = {{"shot.png", "precious.txt"}, {"snap.png", "precious.txt"}};
                  s.extra = {"--screenshot", "shot.png"};
              }),
         0, "",
         [&](const ProgramRun& run) {
             victimUntouched(run);
             EXPECT_TRUE(!IsLink(run.dir / "shot.png") && IsScreenPicture(run.dir / "shot.png"));
             EXPECT_TRUE(!IsLink(run.dir / "snap.png") && IsScreenPicture(run.dir / "snap.png"));
         }},
        {"worksheets",
         Sheets(7, "pl",
                [](RunSpec& s) {
                    s.files = {{"precious.txt", "precious"}, {"pl/answers-7.html", "old"}};
                    s.links = {{"pl/worksheet-7.html", "../precious.txt"}};
                }),
         0, "",
         [&](const ProgramRun& run) {
             victimUntouched(run);
             EXPECT_TRUE(IsSheet(run.dir / "pl/worksheet-7.html"));
             EXPECT_TRUE(IsSheet(run.dir / "pl/answers-7.html"));
         }},
        {"a_device_through_a_link", Spec("x", [](RunSpec& s) {
             s.links = {{"out.png", "/dev/null"}};
             s.extra = {"--screenshot", "out.png"};
         }),
         0, "", [](const ProgramRun& run) { EXPECT_TRUE(IsLink(run.dir / "out.png")); }},
    });
}

// Where no temporary file can be made beside the target, the target itself
// is written: a folder the user may not write, a path that fits with the
// target's name but not with the longer temporary one.
TEST(RobustnessWrites, OutputsWhereNoTemporaryFileFitsAreWrittenInPlace) {
    // Folders of 255-byte names, down to where "x.png" just fits PATH_MAX.
    std::string deep;
    while (deep.size() + 256 + 6 < PATH_MAX) deep += std::string(255, 'd') + "/";
    deep += std::string(PATH_MAX - 1 - 6 - deep.size(), 'e') + "/";
    const std::string deepShot = deep + "x.png";
    const auto makeDeep = [deep](const fs::path& dir) {
        int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY);
        for (std::size_t start = 0; start < deep.size();) {
            const std::size_t slash = deep.find('/', start);
            const std::string name = deep.substr(start, slash - start);
            mkdirat(fd, name.c_str(), 0755);
            const int next = openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY);
            close(fd);
            fd = next;
            start = slash + 1;
        }
        close(fd);
    };
    const auto readOnlyFolder = [](const fs::path& dir) { chmod((dir / "ro").c_str(), 0555); };
    RunCases({
        {"long_path", Spec("x", [&](RunSpec& s) {
             s.prepare = makeDeep;
             s.extra = {"--screenshot", deepShot};
         }),
         0, "",
         [&](const ProgramRun& run) {
             ASSERT_EQ(chdir(run.dir.c_str()), 0);
             const std::string picture = ReadFile(deepShot);
             EXPECT_EQ(picture.substr(1, 3), "PNG");
             ASSERT_EQ(chdir("/"), 0);
         }},
        {"read_only_folder",
         Spec("x snap:ro/snap.png",
              [&](RunSpec& s) {
                  s.unprivileged = true;
                  s.files = {{"ro/shot.png", std::string(20000, 'o')}, {"ro/snap.png", "old"}};
                  s.prepare = readOnlyFolder;
                  s.extra = {"--screenshot", "ro/shot.png"};
              }),
         0, "",
         [](const ProgramRun& run) {
             EXPECT_TRUE(IsScreenPicture(run.dir / "ro/shot.png"));  // cut to the picture's length
             EXPECT_TRUE(IsScreenPicture(run.dir / "ro/snap.png"));
         }},
        {"read_only_folder_worksheets",
         Sheets(3, "ro",
                [&](RunSpec& s) {
                    s.unprivileged = true;
                    s.files = {{"ro/worksheet-3.html", "old"}, {"ro/answers-3.html", "old"}};
                    s.prepare = readOnlyFolder;
                }),
         0, "",
         [](const ProgramRun& run) {
             EXPECT_TRUE(IsSheet(run.dir / "ro/worksheet-3.html"));
             EXPECT_TRUE(IsSheet(run.dir / "ro/answers-3.html"));
         }},
        {"read_only_folder_new_file", Spec("x", [&](RunSpec& s) {
             s.unprivileged = true;
             s.files = {{"ro/other", ""}};
             s.prepare = readOnlyFolder;
             s.extra = {"--screenshot", "ro/new.png"};
         }),
         1, "faultblock: cannot write ro/new.png: Permission denied"},
    });
}

// A signal or a size limit during the worksheets leaves neither document
// and no temporary file: both are written, then both put in place.
TEST(RobustnessWrites, WorksheetsAreBothInPlaceOrNeither) {
    struct Signal {
        const char* name;
        int number;
    };
    for (const Signal sig : {Signal{"sigint", SIGINT}, Signal{"sigterm", SIGTERM}, Signal{"sighup", SIGHUP}}) {
        // The answers a FIFO that nobody reads: the run waits there, the worksheet written beside its name.
        RunCases({{sig.name, Sheets(5, "out", [&](RunSpec& s) {
                       s.fifos = {"out/answers-5.html"};
                       s.signal = sig.number;
                       s.signalAfterMs = 300;
                   }),
                   128 + sig.number, "", [](const ProgramRun& run) {
                       std::vector<std::string> left;
                       for (const auto& entry : fs::directory_iterator(run.dir / "out")) left.push_back(entry.path().filename());
                       EXPECT_EQ(left, std::vector<std::string>{"answers-5.html"});
                   }}});
    }
    RunCases({
        {"file_size_limit", Sheets(5, "out", [](RunSpec& s) { s.maxFileSize = 30000; }), 1,
         "faultblock: cannot write out/worksheet-5.html: File too large",
         [](const ProgramRun& run) { EXPECT_TRUE(fs::is_empty(run.dir / "out")); }},
    });
}

// The options of a run are checked before it starts: what does not apply,
// an output folder that cannot be made (for the real reason), an empty name.
TEST(RobustnessWrites, BadOutputsAndOptionsAreRefusedBeforeTheRun) {
    const auto sheets = [](std::vector<std::string> extra, bool unprivileged = false) {
        return Sheets(3, "out", [=](RunSpec& s) {
            s.extra.insert(s.extra.end(), extra.begin(), extra.end());
            s.unprivileged = unprivileged;
            s.files = {{"rod/x", ""}, {"plain", ""}};
            s.prepare = [](const fs::path& dir) { chmod((dir / "rod").c_str(), 0555); };
        });
    };
    const auto nothingWritten = [](const ProgramRun& run) { EXPECT_FALSE(fs::exists(run.dir / "out")); };
    RunCases({
        {"worksheet_with_trace", sheets({"--trace", "t.jsonl"}), 2,
         "faultblock: --trace does not apply to worksheets (try --help)", nothingWritten},
        {"worksheet_with_screenshot", sheets({"--screenshot", "s.png"}), 2,
         "faultblock: --screenshot does not apply to worksheets (try --help)", nothingWritten},
        {"worksheet_with_keys", sheets({"--keys", "x"}), 2,
         "faultblock: --keys does not apply to worksheets (try --help)", nothingWritten},
        {"output_under_a_read_only_folder", Sheets(3, "rod/new", [](RunSpec& s) {
             s.unprivileged = true;
             s.files = {{"rod/x", ""}};
             s.prepare = [](const fs::path& dir) { chmod((dir / "rod").c_str(), 0555); };
         }),
         2, "faultblock: cannot make the directory rod/new: Permission denied (try --help)"},
        {"output_two_folders_down", Sheets(3, "a/b"), 2,
         "faultblock: cannot make the directory a/b: No such file or directory (try --help)"},
        {"package_two_folders_down", Sheets(3, "a/b", [](RunSpec& s) { s.extra = {"--scorm", "3", "--output", "a/b"}; }), 2,
         "faultblock: cannot make the directory a/b: No such file or directory (try --help)"},
        {"output_a_file", sheets({"--output", "plain"}), 2,
         "faultblock: --output needs a directory, and plain is none (try --help)"},
        {"output_empty", Sheets(3, "out", [](RunSpec& s) { s.extra = {"--worksheet", "3", "--output="}; }), 2,
         "faultblock: --output needs a file name, not \"\" (try --help)"},
        {"worksheet_named_by_a_directory", Sheets(3, "out", [](RunSpec& s) { s.files = {{"out/answers-3.html/x", ""}}; }),
         2, "faultblock: the worksheet out/answers-3.html is a directory (try --help)"},
        {"practice_negative", Spec("x", [](RunSpec& s) { s.extra = {"--practice", "-1"}; }), 2,
         "faultblock: --practice needs a set number from 1 to 99999, not \"-1\" (try --help)"},
        {"display_without_a_server", Spec("x", [](RunSpec& s) {
             s.headless = false;
             s.unsetEnv = {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
             s.env = {"DISPLAY=:99"};
         }),
         1, "faultblock: graphics not initialized: ...",
         [](const ProgramRun& run) {
             EXPECT_TRUE(run.errors.ends_with(" (is DISPLAY set to a running X server? --headless runs without one)\n"))
                 << run.errors;
         }},
    });
}

// A write that the disk or a size limit stops part way is cut back to the
// last whole record: a reader never finds half a line.
TEST(RobustnessWrites, ATraceStoppedPartWayEndsWithAWholeRecord) {
    RunCases({{"trace_file_size_limit", Spec("x Enter Right*400", [](RunSpec& s) { s.maxFileSize = 50000; }), 1,
               "faultblock: cannot write the trace ...", [](const ProgramRun& run) {
                   EXPECT_NE(run.errors.find(": File too large"), std::string::npos) << run.errors;
                   const std::string trace = ReadFile(run.dir / "trace.jsonl");
                   ASSERT_FALSE(trace.empty());
                   EXPECT_EQ(trace.back(), '\n');
               }}});
}

// A help file too short for its first page is passed over like a missing
// one, reported once; the next place's file is shown.
TEST(RobustnessWrites, AHelpFileWithoutAFirstPageIsPassedOver) {
    RunCases({{"empty_translated_help_file", Spec("x F1 x", [](RunSpec& s) {
                   s.files = {{"tectoblk.de.hlp", ""}};
                   s.extra = {"--lang", "de"};
               }),
               0, "faultblock: cannot use tectoblk.de.hlp: too short for a first page", [](const ProgramRun& run) {
                   ASSERT_EQ(run.Waits("help").size(), 1u);
                   const Json& page = (*run.Waits("help").front())["state"]["helpPageBuffer"];
                   EXPECT_FALSE(page.IsNull());  // read from the file beside the program
               }}});
}

}  // namespace
