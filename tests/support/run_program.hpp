// Runs the built program in a scratch directory and collects what it left:
// exit code, standard error, the trace records and the screenshot path.
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>  // program_invocation_short_name
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "json.hpp"

namespace testing_support {

struct ProgramRun {
    int exitCode = -1;
    std::chrono::milliseconds took{0};  // from start to end
    std::string errors;          // standard error
    std::string output;          // standard output, when RunSpec::stdoutPipe
    std::vector<Json> trace;     // one record per line
    std::filesystem::path dir;   // where it ran

    // The wait records, in order.
    std::vector<const Json*> Waits(const std::string& kind = "") const {
        std::vector<const Json*> out;
        for (const Json& r : trace) {
            if (r.Has("wait") && (kind.empty() || r["wait"].text == kind)) out.push_back(&r);
        }
        return out;
    }
    const Json& LastState() const { return (*Waits().back())["state"]; }
    int Beeps() const {
        int n = 0;
        for (const Json& r : trace) n += r.Has("event") && r["event"].text == "beep";
        return n;
    }
};

// FAULTBLOCK_KEEP_RUNS=DIR keeps every run under DIR/PROGRAM/NAME, PROGRAM
// being the test program, so that the runs of two builds (native and cross)
// can be compared file by file afterwards. DIR starts empty, so a name already
// there is two runs sharing it, which would spoil the comparison.
inline std::filesystem::path KeptDir(const char* root, const std::string& name) {
    const auto dir = std::filesystem::path(root) / program_invocation_short_name / name;
    if (std::filesystem::exists(dir)) throw std::runtime_error("two runs share the kept directory " + dir.string());
    std::filesystem::create_directories(dir);
    return dir;
}

inline std::filesystem::path ScratchDir(const std::string& name) {
    if (const char* keep = std::getenv("FAULTBLOCK_KEEP_RUNS"); keep != nullptr && *keep != '\0') return KeptDir(keep, name);
    // One directory per test process: ctest runs the tests of a suite in parallel.
    const auto dir = std::filesystem::path(FAULTBLOCK_BUILD_DIR) / "test-scratch" / (name + "." + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// The words that FAULTBLOCK_TEST_LAUNCHER puts in front of the program: a
// cross build's tests start its program through the emulator.
inline std::vector<std::string> Launcher() {
    std::vector<std::string> words;
    if (const char* text = std::getenv("FAULTBLOCK_TEST_LAUNCHER")) {
        std::istringstream in(text);
        for (std::string word; in >> word;) words.push_back(word);
    }
    return words;
}

struct RunSpec {
    std::string keys;
    std::vector<std::string> extra = {};   // further arguments
    std::vector<std::string> env = {};     // NAME=value
    std::vector<std::string> unsetEnv = {};  // names removed from the environment
    std::string binary = FAULTBLOCK_BINARY;
    int maxOpenFiles = 0;                  // a limit on open descriptors, 0 for none
    bool headless = true;
    bool trace = true;
    int timeoutSeconds = 60;
    std::vector<std::pair<std::string, std::string>> files = {};  // written into the directory first
    std::vector<std::string> fifos = {};                          // named pipes made there first
    std::vector<std::pair<std::string, std::string>> links = {};  // symbolic links: name, target
    // Symbolic links made by the program's process just before it starts,
    // "{pid}" in the name standing for its process id.
    std::vector<std::pair<std::string, std::string>> pidLinks = {};
    // Standard input: /dev/null, unless one of these is given.
    bool closeStdin = false;
    std::string stdinText = {};     // through a pipe, at most a pipe's buffer
    std::string stdinFile = {};     // opened for reading
    bool stdoutBrokenPipe = false;  // standard output a pipe whose reader has gone
    std::string stdoutFile = {};    // standard output opened on this file for writing
    bool closeStdout = false;
    bool closeStderr = false;       // then nothing lands in ProgramRun::errors
    long maxFileSize = 0;           // a limit on the size of files written, 0 for none
    long maxAddressSpace = 0;       // a limit on the program's memory (address space), 0 for none
    int signal = 0;                 // sent once the program has written its first trace record
    int signalAfterMs = 0;          // ... and this much later; without a trace file, this long after the start
    // Standard output a pipe that is not read until `drainStdoutMs` after the
    // signal was sent (-1: never), what is read kept in ProgramRun::output.
    bool stdoutPipe = false;
    int drainStdoutMs = -1;
    // Run as an ordinary user (nobody), the directory and all in it made
    // theirs first, when the tests run as root: root may write any file.
    bool unprivileged = false;
    // Called with the directory once the files, FIFOs and links are made
    // (and given to the ordinary user), to set modes and make what they cannot.
    std::function<void(const std::filesystem::path&)> prepare = nullptr;
};

inline constexpr uid_t kOrdinaryUser = 65534;

// Runs the program with the given key script and extra arguments, with the
// scratch directory as its current directory.
inline ProgramRun RunProgram(const std::string& name, const RunSpec& spec) {
    ProgramRun run;
    run.dir = ScratchDir(name);
    for (const auto& [file, content] : spec.files) {
        std::filesystem::create_directories((run.dir / file).parent_path());
        std::ofstream(run.dir / file, std::ios::binary) << content;
    }
    for (const std::string& fifo : spec.fifos) {
        std::filesystem::create_directories((run.dir / fifo).parent_path());
        mkfifo((run.dir / fifo).c_str(), 0644);
    }
    for (const auto& [link, target] : spec.links) std::filesystem::create_symlink(target, run.dir / link);
    const bool dropRoot = spec.unprivileged && geteuid() == 0;
    if (dropRoot) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(run.dir)) {
            [[maybe_unused]] const int owned = lchown(entry.path().c_str(), kOrdinaryUser, kOrdinaryUser);
        }
        [[maybe_unused]] const int owned = chown(run.dir.c_str(), kOrdinaryUser, kOrdinaryUser);
    }
    if (spec.prepare) spec.prepare(run.dir);
    int inputPipe[2] = {-1, -1};
    if (!spec.stdinText.empty()) {
        if (pipe(inputPipe) != 0 || write(inputPipe[1], spec.stdinText.data(), spec.stdinText.size()) !=
                                        static_cast<ssize_t>(spec.stdinText.size())) {
            run.errors = "cannot fill the input pipe\n";
            return run;
        }
        close(inputPipe[1]);
    }
    int outputPipe[2] = {-1, -1};
    if (spec.stdoutBrokenPipe || spec.stdoutPipe) {
        if (pipe(outputPipe) != 0) return run;
        if (spec.stdoutBrokenPipe) {
            close(outputPipe[0]);
            outputPipe[0] = -1;
        }
    }
    std::vector<std::string> args = Launcher();
    args.push_back(spec.binary);
    if (spec.headless) args.push_back("--headless");
    if (!spec.keys.empty()) args.insert(args.end(), {"--keys", spec.keys});
    if (spec.trace) args.insert(args.end(), {"--trace", (run.dir / "trace.jsonl").string()});
    args.insert(args.end(), spec.extra.begin(), spec.extra.end());
    std::vector<std::string> env = spec.env;
    const auto errPath = run.dir / "stderr.txt";

    const auto started = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(run.dir.c_str()) != 0) _exit(127);
        const int fd = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, 2);
        close(fd);
        if (spec.closeStdin) {
            close(0);
        } else if (inputPipe[0] >= 0) {
            dup2(inputPipe[0], 0);
        } else {
            const int in = open(spec.stdinFile.empty() ? "/dev/null" : spec.stdinFile.c_str(), O_RDONLY);
            dup2(in, 0);
            close(in);
        }
        if (spec.stdoutBrokenPipe || spec.stdoutPipe) dup2(outputPipe[1], 1);
        if (!spec.stdoutFile.empty()) {
            const int out = open(spec.stdoutFile.c_str(), O_WRONLY);
            dup2(out, 1);
            close(out);
        }
        if (spec.closeStdout) close(1);
        if (spec.closeStderr) close(2);
        for (const auto& [link, target] : spec.pidLinks) {
            std::string linkName = link;
            if (const std::size_t at = linkName.find("{pid}"); at != std::string::npos) {
                linkName.replace(at, 5, std::to_string(getpid()));
            }
            if (symlink(target.c_str(), linkName.c_str()) != 0) _exit(127);
        }
        close_range(3, ~0U, 0);  // nothing of the test process leaks into the program
        if (spec.maxAddressSpace > 0) {
            const rlimit limit{static_cast<rlim_t>(spec.maxAddressSpace), static_cast<rlim_t>(spec.maxAddressSpace)};
            setrlimit(RLIMIT_AS, &limit);
        }
        if (spec.maxFileSize > 0) {
            const rlimit limit{static_cast<rlim_t>(spec.maxFileSize), static_cast<rlim_t>(spec.maxFileSize)};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        for (std::string& e : env) putenv(e.data());
        for (const std::string& e : spec.unsetEnv) unsetenv(e.c_str());
        if (spec.maxOpenFiles > 0) {
            const rlimit limit{static_cast<rlim_t>(spec.maxOpenFiles), static_cast<rlim_t>(spec.maxOpenFiles)};
            setrlimit(RLIMIT_NOFILE, &limit);
        }
        if (dropRoot && (setgroups(0, nullptr) != 0 || setgid(kOrdinaryUser) != 0 || setuid(kOrdinaryUser) != 0)) _exit(127);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    for (int fd : {inputPipe[0], outputPipe[1]}) {
        if (fd >= 0) close(fd);
    }
    // A program that does not end by itself is stopped, so that no test leaves it behind.
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(spec.timeoutSeconds);
    bool signalled = spec.signal == 0;
    std::optional<std::chrono::steady_clock::time_point> signalAt;  // when the signal is due
    std::optional<std::chrono::steady_clock::time_point> drainAt;   // when standard output is read
    if (!spec.trace) signalAt = started + std::chrono::milliseconds(spec.signalAfterMs);
    const auto drain = [&](bool toTheEnd) {
        std::array<char, 1 << 16> buffer{};
        for (;;) {
            pollfd ready{outputPipe[0], POLLIN, 0};
            if (!toTheEnd && poll(&ready, 1, 0) <= 0) return;
            const ssize_t got = read(outputPipe[0], buffer.data(), buffer.size());
            if (got <= 0) return;
            run.output.append(buffer.data(), static_cast<std::size_t>(got));
        }
    };
    while (waitpid(pid, &status, WNOHANG) == 0) {
        std::error_code ec;
        const auto now = std::chrono::steady_clock::now();
        if (!signalled && !signalAt && std::filesystem::file_size(run.dir / "trace.jsonl", ec) > 0 && !ec) {
            signalAt = now + std::chrono::milliseconds(spec.signalAfterMs);
        }
        if (!signalled && signalAt && now >= *signalAt) {
            kill(pid, spec.signal);
            signalled = true;
            if (spec.drainStdoutMs >= 0) drainAt = now + std::chrono::milliseconds(spec.drainStdoutMs);
        }
        if (outputPipe[0] >= 0 && drainAt && now >= *drainAt) drain(false);
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            run.errors = "the program did not end within the time limit\n";
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (outputPipe[0] >= 0) {
        drain(true);
        close(outputPipe[0]);
    }
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);

    std::ifstream err(errPath);
    std::stringstream ss;
    ss << err.rdbuf();
    run.errors += ss.str();
    std::ifstream trace(run.dir / "trace.jsonl");
    for (std::string line; std::getline(trace, line);) {
        if (!line.empty()) run.trace.push_back(ParseJson(line));
    }
    return run;
}

}  // namespace testing_support

namespace testing_support {

inline ProgramRun RunHeadless(const std::string& name, const std::string& keys, std::vector<std::string> extra = {}) {
    return RunProgram(name, RunSpec{keys, std::move(extra)});
}

}  // namespace testing_support
