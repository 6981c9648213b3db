// The command line: the options parsed, and a one-line message for a bad one.
#include "shell/options.hpp"

#include <charconv>
#include <cstring>

#include "base/files.hpp"
#include "base/quote.hpp"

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
            "--scale needs a whole number from 1 to " + std::to_string(kMaxScale) + ", not " + base::Quoted(text);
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

// A practice set number: 1..99999, digits only.
bool ParseSet(std::string_view option, std::string_view text, int& set, std::string& error) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || text.front() == '+' || ec != std::errc{} || end != text.data() + text.size() || value < 1 ||
        value > 99999) {
        error = std::string(option) + " needs a set number from 1 to 99999, not " + base::Quoted(text);
        return false;
    }
    set = value;
    return true;
}

bool ParseLanguage(const std::string& text, std::optional<lang::Language>& language, std::string& error) {
    // What LANG takes: "de", "DE", "de_DE", "de-AT", "de_DE.UTF-8".
    if (const auto chosen = lang::FromCode(text)) {
        language = chosen;
        return true;
    }
    error = "--lang needs one of " + std::string(lang::CodeList()) + ", not " + base::Quoted(text);
    return false;
}

}  // namespace

bool CheckOutputFiles(const Options& options, const std::vector<std::string>& snapPaths, std::string& error) {
    if (options.tracePath.empty()) return true;
    const base::files::Identity trace = base::files::Identify(options.tracePath);
    if (trace.exists && !trace.regular) return true;  // a device or a pipe may well be named twice
    const auto clash = [&](const std::string& other, const std::string& what) {
        if (other.empty() || !base::files::SameFile(trace, base::files::Identify(other))) return false;
        error = "the trace " + base::Escaped(options.tracePath, base::kWhole) + " and " + what +
                " are the same file";
        return true;
    };
    if (clash(options.screenshotPath, "the screenshot " + base::Escaped(options.screenshotPath, base::kWhole)))
        return false;
    for (const std::string& snap : snapPaths) {
        if (clash(snap, "snap:" + base::Escaped(snap, base::kWhole))) return false;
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

        // --practice takes its set number only when one follows; alone it asks for one.
        if (arg == "--practice") {
            options.practiceSet = 0;
            if (i + 1 < argc && std::string_view(argv[i + 1]).substr(0, 1) != "-") {
                if (!ParseSet("--practice", argv[++i], options.practiceSet, error)) return false;
            }
            continue;
        }
        // --practice-ball SET: a set of read-the-ball tasks.
        if (arg == "--practice-ball" || arg.substr(0, 16) == "--practice-ball=") {
            std::string value;
            bool matched = false;
            if (!TakeValue("--practice-ball", argc, argv, i, value, matched, error)) return false;
            if (!ParseSet("--practice-ball", value, options.practiceSet, error)) return false;
            options.ballSet = true;
            continue;
        }
        if (arg.substr(0, 11) == "--practice=") {
            if (!ParseSet("--practice", arg.substr(11), options.practiceSet, error)) return false;
            continue;
        }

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
        if (!TakeValue("--worksheet-ball", argc, argv, i, value, matched, error)) return false;
        if (matched) {
            if (!ParseSet("--worksheet-ball", value, options.worksheetSet, error)) return false;
            options.worksheetBall = true;
            continue;
        }
        if (!TakeValue("--worksheet", argc, argv, i, value, matched, error)) return false;
        if (matched) {
            if (!ParseSet("--worksheet", value, options.worksheetSet, error)) return false;
            continue;
        }
        if (!TakeValue("--output", argc, argv, i, value, matched, error)) return false;
        if (matched) { options.outputDir = value; continue; }
        if (!TakeValue("--mechanism", argc, argv, i, value, matched, error)) return false;
        if (matched) {
            model::Mechanism m{};
            const model::MechanismCheck check = model::ParseMechanism(value, m);
            if (check.problem != model::MechanismProblem::none) {
                error = "--mechanism: " + model::MechanismMessage(check, base::Quoted(value), lang::Language::en, "\u00b0");
                return false;
            }
            options.mechanism = m;
            continue;
        }
        if (!TakeValue("--earthquake", argc, argv, i, value, matched, error)) return false;
        if (matched) { options.earthquake = value; continue; }
        if (!TakeValue("--mechanisms", argc, argv, i, value, matched, error)) return false;
        if (matched) {
            if (!NonEmpty("--mechanisms", value, error)) return false;
            options.mechanismsFile = value;
            continue;
        }
        if (!TakeValue("--lang", argc, argv, i, value, matched, error)) return false;
        if (matched) {
            if (!ParseLanguage(value, options.language, error)) return false;
            continue;
        }
        error = "unknown option " + base::Quoted(arg);
        return false;
    }
    return true;
}

bool CheckOptionsTogether(const Options& options, std::string& error) {
    if (options.worksheetSet != 0 && options.outputDir.empty()) {
        error = "--worksheet needs --output DIR";
        return false;
    }
    if (options.worksheetSet == 0 && !options.outputDir.empty()) {
        error = "--output goes with --worksheet";
        return false;
    }
    if (options.mechanism && !options.earthquake.empty()) {
        error = "--mechanism and --earthquake do not go together";
        return false;
    }
    if (options.worksheetSet != 0 && options.practiceSet >= 0) {
        error = "--worksheet and --practice do not go together";
        return false;
    }
    return true;
}

}  // namespace shell
