// Soak: long random key scripts through the headless program. The trace (a
// million key presses make about 2 GB of it) is read from a pipe as it is
// written and checked line by line, never stored.
//
//   soak PROGRAM KEY_PRESSES [SHARDS [SEED]]
//
// The key presses are split over SHARDS programs run side by side, each with
// a script of its own. Each script covers every token kind: the named keys
// with and without Shift, Ctrl and Alt, single characters (UTF-8 too),
// code:N and ext:N over 0..255, repeats up to long ones, and snaps. Keys that
// would confirm the quit box are left out, so that every run plays its whole
// script. A run passes when it exits 0 with nothing on standard error, every
// trace line is a JSON object, every key press had its wait record, and the
// trace ends with the end of the script and {"exit": 0}.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/key_script.hpp"

namespace {

// --- the scripts ---

constexpr std::array<std::string_view, 26> kNamedKeys = {
    "Enter", "Esc", "Tab", "Backspace", "Up", "Down", "Left", "Right", "Home", "End", "PgUp", "PgDn", "Ins",
    "Del",   "F1",  "F2",  "F3",        "F4", "F5",   "F6",   "F7",    "F8",   "F9",  "F10",  "F11",  "F12"};
constexpr std::array<std::string_view, 3> kModifiers = {"Shift+", "Ctrl+", "Alt+"};
constexpr int kSnapEvery = 50'000;  // key presses between snaps

struct Token {
    std::string text;
    platform::dos::KeyChars key;
};

// The token's key when it is valid and none of its characters is Y or y,
// which would answer the quit box and end the run before its script.
bool Usable(const std::string& text, platform::dos::KeyChars& key) {
    platform::KeyScript script;
    std::string error;
    if (!platform::ParseKeyScript(text, script, error) || script.steps.size() != 1) return false;
    key = script.steps[0].key;
    for (std::uint8_t i = 0; i < key.length; ++i) {
        if (key.chars[i] == 'Y' || key.chars[i] == 'y') return false;
    }
    return true;
}

std::vector<Token> AllTokens() {
    std::vector<std::string> candidates;
    for (const std::string_view name : kNamedKeys) {
        candidates.emplace_back(name);
        for (const std::string_view modifier : kModifiers)
            candidates.push_back(std::string(modifier) + std::string(name));
    }
    for (int c = 33; c < 127; ++c) {
        candidates.emplace_back(1, static_cast<char>(c));
        for (const std::string_view modifier : kModifiers)
            candidates.push_back(std::string(modifier) + static_cast<char>(c));
    }
    for (const char* utf8 : {"\xC3\xA9", "\xC3\xBC", "\xC2\xB0", "\xC2\xBD", "\xE2\x96\x91"})
        candidates.emplace_back(utf8);
    for (int n = 0; n < 256; ++n) {
        candidates.push_back("code:" + std::to_string(n));
        candidates.push_back("ext:" + std::to_string(n));
    }
    std::vector<Token> tokens;
    for (std::string& text : candidates) {
        platform::dos::KeyChars key{};
        if (Usable(text, key)) tokens.push_back({std::move(text), key});
    }
    return tokens;
}

// Counts the key presses as the program takes them: a 0 character starts an
// extended key and the next character is its scan code, so a raw code:0
// joins the key press after it.
class TakenPresses {
public:
    void Play(const platform::dos::KeyChars& key, std::uint64_t repeat) {
        for (std::uint64_t r = 0; r < repeat; ++r) {
            for (std::uint8_t i = 0; i < key.length; ++i) {
                if (scanCodeNext_) {
                    scanCodeNext_ = false;
                } else {
                    ++count_;
                    scanCodeNext_ = key.chars[i] == 0;
                }
            }
        }
    }
    std::uint64_t Count() const { return count_; }

private:
    std::uint64_t count_ = 0;
    bool scanCodeNext_ = false;
};

struct Script {
    std::string text;
    std::uint64_t taken = 0;  // key presses as the program takes them
};

// A script of exactly `presses` key presses.
Script MakeScript(const std::vector<Token>& tokens, std::uint64_t presses, std::uint32_t seed,
                  const std::string& snapPath) {
    std::mt19937_64 random(seed);
    std::string script = "x";
    TakenPresses taken;
    taken.Play(platform::dos::Plain('x'), 1);
    std::uint64_t made = 1;
    std::uint64_t nextSnap = kSnapEvery;
    while (made < presses) {
        const Token& token = tokens[random() % tokens.size()];
        std::uint64_t repeat = 1;
        const std::uint64_t roll = random() % 1000;
        if (roll < 30)
            repeat = 2 + random() % 20;  // short runs
        else if (roll < 32)
            repeat = 100 + random() % 5000;  // long ones
        repeat = std::min(repeat, presses - made);
        script += ' ';
        script += token.text;
        if (repeat > 1) script += "*" + std::to_string(repeat);
        taken.Play(token.key, repeat);
        made += repeat;
        if (made >= nextSnap) {
            script += " snap:" + snapPath;
            nextSnap += kSnapEvery;
        }
    }
    return {script, taken.Count()};
}

// --- the trace ---

// Checks that a line is one JSON value (an object), without building it.
class JsonCheck {
public:
    explicit JsonCheck(std::string_view text) : s_(text) {}
    bool Object() {
        Space();
        if (!Peek('{') || !Value()) return false;
        Space();
        return i_ == s_.size();
    }

private:
    bool Peek(char c) const { return i_ < s_.size() && s_[i_] == c; }
    bool Eat(char c) {
        Space();
        if (!Peek(c)) return false;
        ++i_;
        return true;
    }
    void Space() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t')) ++i_;
    }
    bool Word(std::string_view w) {
        if (s_.substr(i_, w.size()) != w) return false;
        i_ += w.size();
        return true;
    }
    bool String() {
        if (!Eat('"')) return false;
        while (i_ < s_.size()) {
            const auto c = static_cast<unsigned char>(s_[i_++]);
            if (c == '"') return true;
            if (c < 0x20) return false;
            if (c != '\\') continue;
            if (i_ >= s_.size()) return false;
            const char e = s_[i_++];
            if (e == 'u') {
                for (int k = 0; k < 4; ++k, ++i_) {
                    if (i_ >= s_.size() || !std::isxdigit(static_cast<unsigned char>(s_[i_]))) return false;
                }
            } else if (std::string_view("\"\\/bfnrt").find(e) == std::string_view::npos) {
                return false;
            }
        }
        return false;
    }
    bool Digits() {
        const std::size_t start = i_;
        while (i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9') ++i_;
        return i_ > start;
    }
    bool Number() {
        if (Peek('-')) ++i_;
        if (!Digits()) return false;
        if (Peek('.')) {
            ++i_;
            if (!Digits()) return false;
        }
        if (Peek('e') || Peek('E')) {
            ++i_;
            if (Peek('+') || Peek('-')) ++i_;
            if (!Digits()) return false;
        }
        return true;
    }
    bool Value() {
        if (++depth_ > 16) return false;
        Space();
        bool ok = false;
        if (Peek('{')) {
            ++i_;
            ok = true;
            if (!Eat('}')) {
                do ok = String() && Eat(':') && Value();
                while (ok && Eat(','));
                ok = ok && Eat('}');
            }
        } else if (Peek('[')) {
            ++i_;
            ok = true;
            if (!Eat(']')) {
                do ok = Value();
                while (ok && Eat(','));
                ok = ok && Eat(']');
            }
        } else if (Peek('"')) {
            ok = String();
        } else {
            ok = Word("null") || Word("true") || Word("false") || Number();
        }
        --depth_;
        return ok;
    }

    std::string_view s_;
    std::size_t i_ = 0;
    int depth_ = 0;
};

struct TraceCount {
    std::uint64_t bytes = 0;
    std::uint64_t lines = 0;
    std::uint64_t waits = 0;
    std::uint64_t beeps = 0;
    std::uint64_t badLines = 0;
    std::string firstBad;
    std::string last, beforeLast;
};

void TakeLine(std::string_view line, TraceCount& count) {
    ++count.lines;
    if (!JsonCheck(line).Object() && count.badLines++ == 0) count.firstBad = std::string(line.substr(0, 200));
    const bool wait = line.starts_with("{\"wait\": ");
    count.waits += wait;
    count.beeps += line == "{\"event\": \"beep\"}";
    count.beforeLast = std::move(count.last);
    count.last = wait ? std::string("(a wait)") : std::string(line.substr(0, 200));
}

// Reads the trace from the descriptor to its end, checking each line.
TraceCount ReadTrace(int fd) {
    TraceCount count;
    std::vector<char> buffer(1 << 20);
    std::string carry;  // a line cut by the end of a read
    for (;;) {
        const ssize_t got = read(fd, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        count.bytes += static_cast<std::uint64_t>(got);
        std::string_view chunk(buffer.data(), static_cast<std::size_t>(got));
        for (std::size_t nl = chunk.find('\n'); nl != std::string_view::npos; nl = chunk.find('\n')) {
            if (carry.empty()) {
                TakeLine(chunk.substr(0, nl), count);
            } else {
                carry.append(chunk.substr(0, nl));
                TakeLine(carry, count);
                carry.clear();
            }
            chunk.remove_prefix(nl + 1);
        }
        carry.append(chunk);
    }
    if (!carry.empty()) {
        ++count.badLines;
        if (count.firstBad.empty()) count.firstBad = "(an unended last line) " + carry.substr(0, 200);
    }
    return count;
}

// --- one run ---

struct Shard {
    int index = 0;
    std::uint64_t presses = 0;
    std::uint32_t seed = 0;
    std::filesystem::path dir;
    bool passed = false;
    std::string report;
};

void RunShard(const std::string& program, const std::vector<Token>& tokens, Shard& shard) {
    std::filesystem::create_directories(shard.dir);
    const std::filesystem::path scriptPath = shard.dir / "script.txt";
    const std::filesystem::path errPath = shard.dir / "stderr.txt";
    const Script script = MakeScript(tokens, shard.presses, shard.seed, (shard.dir / "snap.png").string());
    std::ofstream(scriptPath) << script.text;

    int fds[2];
    if (pipe(fds) != 0) {
        shard.report = "pipe failed";
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(shard.dir.c_str()) != 0) _exit(127);
        dup2(fds[1], 1);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(err, 2);
        const int nul = open("/dev/null", O_RDONLY);
        dup2(nul, 0);
        close_range(3, ~0U, 0);
        const std::string keys = "@" + scriptPath.string();
        execl(program.c_str(), program.c_str(), "--headless", "--keys", keys.c_str(), "--trace", "/dev/stdout",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    const TraceCount trace = ReadTrace(fds[0]);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);

    std::error_code ec;
    const auto errSize = std::filesystem::file_size(errPath, ec);
    std::string problems;
    if (code != 0) problems += " exit code " + std::to_string(code) + ";";
    if (ec || errSize != 0) {
        std::ifstream err(errPath);
        std::string first;
        std::getline(err, first);
        problems += " standard error: " + first.substr(0, 300) + ";";
    }
    if (trace.badLines != 0)
        problems += " " + std::to_string(trace.badLines) + " bad lines, first: " + trace.firstBad + ";";
    // A wait record before every key press taken, and one more before the
    // read that found the script used up.
    if (trace.waits != script.taken + 1) {
        problems += " " + std::to_string(trace.waits) + " waits for " + std::to_string(script.taken) + " key presses;";
    }
    if (trace.beforeLast != "{\"end\": \"keys\"}" || trace.last != "{\"exit\": 0}") {
        problems += " the trace ends with " + trace.beforeLast + " " + trace.last + ";";
    }
    char summary[200];
    std::snprintf(summary, sizeof summary, "%llu key presses, %llu trace lines (%.2f GB), %llu beeps, %.1f s",
                  static_cast<unsigned long long>(shard.presses), static_cast<unsigned long long>(trace.lines),
                  static_cast<double>(trace.bytes) / 1e9, static_cast<unsigned long long>(trace.beeps), seconds);
    shard.passed = problems.empty();
    shard.report = std::string(summary) + (problems.empty() ? "" : ":" + problems);
    if (shard.passed) std::filesystem::remove_all(shard.dir, ec);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: soak PROGRAM KEY_PRESSES [SHARDS [SEED]]\n");
        return 2;
    }
    const std::string program = std::filesystem::absolute(argv[1]).string();
    const std::uint64_t presses = std::strtoull(argv[2], nullptr, 10);
    const int shards = argc > 3 ? std::max(1, std::atoi(argv[3])) : 1;
    const auto seed = static_cast<std::uint32_t>(argc > 4 ? std::strtoul(argv[4], nullptr, 10) : 20261222u);
    if (presses < 2 * static_cast<std::uint64_t>(shards)) {
        std::fprintf(stderr, "soak: too few key presses\n");
        return 2;
    }
    const std::vector<Token> tokens = AllTokens();
    const auto base = std::filesystem::temp_directory_path() / ("faultblock-soak." + std::to_string(getpid()));

    std::vector<Shard> runs(static_cast<std::size_t>(shards));
    std::vector<std::thread> threads;
    for (int i = 0; i < shards; ++i) {
        Shard& s = runs[static_cast<std::size_t>(i)];
        s.index = i;
        s.presses = presses / static_cast<std::uint64_t>(shards) + (i < static_cast<int>(presses % shards) ? 1 : 0);
        s.seed = seed + static_cast<std::uint32_t>(i);
        s.dir = base / std::to_string(i);
        threads.emplace_back(RunShard, std::cref(program), std::cref(tokens), std::ref(s));
    }
    int failed = 0;
    for (std::size_t i = 0; i < threads.size(); ++i) {
        threads[i].join();
        std::printf("soak run %d (seed %u, %zu token kinds): %s\n", runs[i].index, runs[i].seed, tokens.size(),
                    runs[i].report.c_str());
        failed += !runs[i].passed;
    }
    std::error_code ec;
    if (failed == 0)
        std::filesystem::remove_all(base, ec);
    else
        std::printf("soak: what the failed runs left is in %s\n", base.c_str());
    std::printf("%d passed, %d failed\n", shards - failed, failed);
    return failed == 0 ? 0 : 1;
}
