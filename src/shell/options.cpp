// The command line: the options parsed, and a one-line message for a bad one.
#include "shell/options.hpp"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <charconv>
#include <cstring>
#include <filesystem>

#include "platform/quote.hpp"

namespace shell {

namespace {

constexpr int kMaxScale = 16;

// Matches "--name value" and "--name=value"; advances i past what it used.
bool TakeValue(std::string_view name, int argc, const char* const* argv, int& i, std::string& value,
               bool& matched, std::string& error) {
    const std::string_view arg = argv[i];
    matched = false;
    if (arg == name) {
        matched = true;
        if (i + 1 >= argc) {
            error = std::string(name) + " needs a value";
            return false;
        }
        value = argv[++i];
        return true;
    }
    if (arg.size() > name.size() && arg.substr(0, name.size()) == name && arg[name.size()] == '=') {
        matched = true;
        value = std::string(arg.substr(name.size() + 1));
    }
    return true;
}

bool ParseScale(const std::string& text, int& scale, std::string& error) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size() || value < 1 || value > kMaxScale) {
        error =
            "--scale needs a whole number from 1 to " + std::to_string(kMaxScale) + ", not " + platform::Quoted(text);
        return false;
    }
    scale = value;
    return true;
}

// An empty file name (an unset shell variable, most likely) would silently
// write nothing.
bool NonEmpty(std::string_view name, const std::string& value, std::string& error) {
    if (!value.empty()) return true;
    error = std::string(name) + " needs a file name, not \"\"";
    return false;
}

// Where a path leads: symbolic links followed, also one whose target does
// not exist yet (writing through it creates that target), then the existing
// part made absolute and canonical.
std::string Resolve(std::string path) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode) || stat(path.c_str(), &info) == 0) break;
        std::array<char, PATH_MAX> target{};
        const ssize_t length = readlink(path.c_str(), target.data(), target.size());
        if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) break;
        std::string next(target.data(), static_cast<std::size_t>(length));
        const std::size_t slash = path.rfind('/');
        if (next.front() != '/' && slash != std::string::npos) next = path.substr(0, slash + 1) + next;
        path = std::move(next);
    }
    std::error_code failed;
    const std::filesystem::path absolute = std::filesystem::absolute(path, failed);
    if (failed) return path;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(absolute, failed);
    return failed ? absolute.lexically_normal().string() : resolved.string();
}

struct FileIdentity {
    bool exists = false;
    bool regular = false;
    dev_t device = 0;
    ino_t inode = 0;
    std::string resolved;
};

FileIdentity Identify(const std::string& path) {
    FileIdentity id;
    struct stat info {};
    if (stat(path.c_str(), &info) == 0) {
        id.exists = true;
        id.regular = S_ISREG(info.st_mode);
        id.device = info.st_dev;
        id.inode = info.st_ino;
    }
    id.resolved = Resolve(path);
    return id;
}

bool SameFile(const FileIdentity& a, const FileIdentity& b) {
    if (a.exists && b.exists) return a.device == b.device && a.inode == b.inode;
    return !a.exists && !b.exists && a.resolved == b.resolved;
}

}  // namespace

bool CheckOutputFiles(const Options& options, const std::vector<std::string>& snapPaths, std::string& error) {
    if (options.tracePath.empty()) return true;
    const FileIdentity trace = Identify(options.tracePath);
    if (trace.exists && !trace.regular) return true;  // a device or a pipe may well be named twice
    const auto clash = [&](const std::string& other, const std::string& what) {
        if (other.empty() || !SameFile(trace, Identify(other))) return false;
        error = "the trace " + platform::Escaped(options.tracePath, platform::kWhole) + " and " + what +
                " are the same file";
        return true;
    };
    if (clash(options.screenshotPath, "the screenshot " + platform::Escaped(options.screenshotPath, platform::kWhole)))
        return false;
    for (const std::string& snap : snapPaths) {
        if (clash(snap, "snap:" + platform::Escaped(snap, platform::kWhole))) return false;
    }
    return true;
}

bool ParseOptions(int argc, const char* const* argv, Options& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--headless") { options.headless = true; continue; }
        if (arg == "--fullscreen") { options.fullscreen = true; continue; }
        if (arg == "--help" || arg == "-h") { options.showHelp = true; continue; }
        if (arg == "--version") { options.showVersion = true; continue; }

        std::string value;
        bool matched = false;
        if (!TakeValue("--keys", argc, argv, i, value, matched, error)) return false;
        if (matched) { options.keys = value; options.haveKeys = true; continue; }
        if (!TakeValue("--screenshot", argc, argv, i, value, matched, error)) return false;
        if (matched) {
            if (!NonEmpty("--screenshot", value, error)) return false;
            options.screenshotPath = value;
            continue;
        }
        if (!TakeValue("--trace", argc, argv, i, value, matched, error)) return false;
        if (matched) {
            if (!NonEmpty("--trace", value, error)) return false;
            options.tracePath = value;
            continue;
        }
        if (!TakeValue("--scale", argc, argv, i, value, matched, error)) return false;
        if (matched) {
            if (!ParseScale(value, options.scale, error)) return false;
            continue;
        }
        error = "unknown option " + platform::Quoted(arg);
        return false;
    }
    return true;
}

}  // namespace shell
