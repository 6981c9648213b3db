// The command line: the options parsed, and a one-line message for a bad one.
#include "shell/options.hpp"

#include <charconv>
#include <cstring>
#include <utility>

#include "base/files.hpp"
#include "base/quote.hpp"
#include "model/practice.hpp"

namespace shell {

namespace {

// Turns the arguments into an Options object and refuses what cannot be carried out, each refusal
// being a false result with a one-line error. ParseOptions looks at one argument at a time and
// checks its value alone. CheckOptionsTogether and CheckResumeFits then judge the finished object,
// so the order of options on the command line does not matter to them. CheckOutputFiles comes
// later still, once the key script has told its snapshot paths. Throughout, a worksheet or package
// set of 0 means not asked for, while for practice that is a negative number and 0 means to ask
// for the set.
constexpr int kMaxScale = 16;

// Matches "--name value" and "--name=value"; advances i past what it used.
bool TakeValue(std::string_view name, int argc, const char* const* argv, int& i, std::string& value,
               bool& matched, std::string& error) {
    // There are three outcomes: true with matched set gives a value, true without it means that
    // the argument is some other option, and false means that the name stood last with no value
    // after it.
    const std::string_view arg = argv[i];
    matched = false;
    if (arg == name) {
        matched = true;
        if (i + 1 >= argc) {
            error = std::string(name) + " needs a value";
            return false;
        }
        // The next argument is taken whatever it looks like: in "--keys --trace" the text
        // "--trace" becomes the value of --keys.
        value = argv[++i];
        return true;
    }
    // The '=' right after the name keeps "--scorm" from claiming "--scorm-version=2004". The value
    // is all that follows this first '=', so "--trace=a=b" gives "a=b" and "--trace=" gives an
    // empty text.
    if (arg.size() > name.size() && arg.substr(0, name.size()) == name && arg[name.size()] == '=') {
        matched = true;
        value = std::string(arg.substr(name.size() + 1));
    }
    return true;
}

bool ParseScale(const std::string& text, int& scale, std::string& error) {
    int value = 0;
    // from_chars skips no blanks and stops at the first character that is no digit, so comparing
    // end with the end of the text refuses "4x". The caller's scale is changed only after every
    // test has passed.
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
    // The empty test stands first because front() may not be called on an empty text. "12a" fails
    // since end stops at the 'a', 100000 fails the range, and a number too large for an int fails
    // through ec.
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

// A percentage of right tasks: 0..100, digits only.
bool ParseMastery(std::string_view text, int& mastery, std::string& error) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Unlike a set number, 0 is allowed here. "80" gives 80, while "80%" is refused because the
    // parse stops before the percent sign.
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size() || value < 0 || value > 100) {
        error = "--mastery needs a percentage from 0 to 100, not " + base::Quoted(text);
        return false;
    }
    mastery = value;
    return true;
}

// The answers of the tasks done, in the form practice writes them ("122;14,-10"):
// their meaning is checked against the set when it starts.
bool CheckResume(std::string_view text, std::string& error) {
    // Only the length and the characters are tested here, because --practice may still follow on
    // the command line. CheckResumeFits compares the answers with the set's tasks once both are
    // known.
    constexpr std::size_t kLongest = 200;
    if (text.size() <= kLongest && text.find_first_not_of("0123456789,;-") == std::string_view::npos) return true;
    error = "--resume needs the answers of a set's first tasks, such as 122;14,-10, not " +
            base::Escaped(text, kLongest);
    return false;
}

}  // namespace

// Refuses an output that is a directory, an output that is one of the files the run reads, and a
// trace that shares its file with a picture. Paths are compared by the identity of the file they
// lead to and not by their spelling.
bool CheckOutputFiles(const Options& options, const std::vector<std::string>& snapPaths,
                      const std::vector<InputFile>& inputs, std::string& error) {
    // The path is held by reference, so the options and snapPaths must outlive the list; both
    // belong to the caller and do.
    struct Output {
        const std::string& path;
        std::string what;
    };
    std::vector<Output> outputs;
    // The trace has to be added first: the comparison of outputs below takes the front entry for
    // the trace whenever a trace path is set.
    if (!options.tracePath.empty()) outputs.push_back({options.tracePath, "the trace " + base::Escaped(options.tracePath, base::kWhole)});
    if (!options.screenshotPath.empty()) {
        outputs.push_back({options.screenshotPath, "the screenshot " + base::Escaped(options.screenshotPath, base::kWhole)});
    }
    for (const std::string& snap : snapPaths) outputs.push_back({snap, "snap:" + base::Escaped(snap, base::kWhole)});
    for (const Output& output : outputs) {
        const base::files::Identity id = base::files::Identify(output.path);
        if (id.directory) {
            error = output.what + " is a directory";
            return false;
        }
        if (id.exists && !id.regular) continue;  // a device or a pipe may well be named twice
        for (const InputFile& input : inputs) {
            if (input.path.empty() || !base::files::SameFile(id, base::files::Identify(input.path))) continue;
            error = output.what + " is " + input.what;
            return false;
        }
        // The trace against the pictures: the pictures against each other are whole files, the last one wins.
        if (&output != &outputs.front() || options.tracePath.empty()) continue;
        // Reached only for the trace. With a trace t.txt and two snapshots both named a.png, t.txt
        // is compared with each of them and the two snapshots are left alone.
        for (const Output& other : outputs) {
            if (&other == &output || !base::files::SameFile(id, base::files::Identify(other.path))) continue;
            error = output.what + " and " + other.what + " are the same file";
            return false;
        }
    }
    return true;
}

// Starts at 1 to pass over the program's name. Options are stored as they are met, so a repeated
// one overrides the earlier value, and after a false result the object may be partly filled.
bool ParseOptions(int argc, const char* const* argv, Options& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // "--" ends the options; the program takes no other arguments.
        if (arg == "--") {
            if (i + 1 < argc) {
                error = "unexpected argument " + base::Quoted(argv[i + 1]) + " after --";
                return false;
            }
            break;
        }
        // The switches are compared as whole words, so "--headless=1" matches none of them and
        // ends as an unknown option.
        if (arg == "--headless") { options.headless = true; continue; }
        if (arg == "--fullscreen") { options.fullscreen = true; continue; }
        if (arg == "--help" || arg == "-h") { options.showHelp = true; continue; }
        if (arg == "--version") { options.showVersion = true; continue; }
        if (arg == "--marker") { options.practiceMarker = true; continue; }
        if (arg == "--ball") { options.ballSet = true; continue; }

        // --practice takes its set number only when one follows; alone it asks for one.
        if (arg == "--practice") {
            // The value for a bare --practice, kept unless a number follows.
            options.practiceSet = 0;
            // "-1" is a set number given wrong, not an option.
            const std::string_view next = i + 1 < argc ? std::string_view(argv[i + 1]) : std::string_view("-");
            // "--practice 12" takes the 12, "--practice --ball" leaves the 0 and lets the loop see
            // --ball next, and "--practice -1" goes to ParseSet to be refused. At the end of the
            // arguments the "-" used in place of a next one fails both tests, so argv is not read
            // past its end.
            if (!next.starts_with('-') || (next.size() > 1 && next[1] >= '0' && next[1] <= '9')) {
                if (!ParseSet("--practice", argv[++i], options.practiceSet, error)) return false;
            }
            continue;
        }
        // 11 is the length of "--practice=". With nothing after the '=', ParseSet refuses the
        // empty text; only the bare form asks for a number.
        if (arg.substr(0, 11) == "--practice=") {
            if (!ParseSet("--practice", arg.substr(11), options.practiceSet, error)) return false;
            continue;
        }

        std::string value;
        bool matched = false;
        // The pattern for each option with a value: a false result ends the parse, matched means
        // that the value belongs to this option, and otherwise the next name is tried. TakeValue
        // resets matched itself, so one variable serves them all.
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
        if (!TakeValue("--worksheet", argc, argv, i, value, matched, error)) return false;
        if (matched) {
            if (!ParseSet("--worksheet", value, options.worksheetSet, error)) return false;
            continue;
        }
        if (!TakeValue("--scorm", argc, argv, i, value, matched, error)) return false;
        if (matched) {
            if (!ParseSet("--scorm", value, options.scormSet, error)) return false;
            continue;
        }
        if (!TakeValue("--scorm-version", argc, argv, i, value, matched, error)) return false;
        if (matched) {
            if (value != "1.2" && value != "2004") {
                error = "--scorm-version needs 1.2 or 2004, not " + base::Quoted(value);
                return false;
            }
            options.scorm2004 = value == "2004";
            // Noted separately because the stored value cannot show that the option was given:
            // "1.2" leaves scorm2004 false, just as a command line without it may.
            // CheckOptionsTogether uses the flag to insist on --scorm.
            options.scormDetails = true;
            continue;
        }
        if (!TakeValue("--mastery", argc, argv, i, value, matched, error)) return false;
        if (matched) {
            if (!ParseMastery(value, options.mastery, error)) return false;
            options.scormDetails = true;
            continue;
        }
        if (!TakeValue("--resume", argc, argv, i, value, matched, error)) return false;
        if (matched) {
            if (!CheckResume(value, error)) return false;
            options.resumeAnswers = value;
            continue;
        }
        if (!TakeValue("--output", argc, argv, i, value, matched, error)) return false;
        if (matched) {
            if (!NonEmpty("--output", value, error)) return false;
            options.outputDir = value;
            continue;
        }
        if (!TakeValue("--mechanism", argc, argv, i, value, matched, error)) return false;
        if (matched) {
            // Parsed into a local, so that a refused value does not reach options.mechanism.
            model::Mechanism m{};
            const model::MechanismCheck check = model::ParseMechanism(value, m);
            if (check.problem != model::MechanismProblem::none) {
                // The message is asked for in English whatever --lang says, like the other
                // messages here.
                error = "--mechanism: " + model::MechanismMessage(check, base::Quoted(value), lang::Language::en, "\u00b0");
                return false;
            }
            options.mechanism = m;
            continue;
        }
        if (!TakeValue("--earthquake", argc, argv, i, value, matched, error)) return false;
        // Only kept as typed. The name cannot be looked up yet, because a later --mechanisms may
        // add the list that holds it; PrepareEarthquakes does that after the parse.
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
        // No switch and no name with a value has claimed the argument, so a plain word without
        // dashes ends here too.
        error = "unknown option " + base::Quoted(arg);
        return false;
    }
    return true;
}

// The tests run in order and the first conflict found is the one reported. Each looks only at the
// finished options, so a new option that depends on another needs its rule here and not in
// ParseOptions.
bool CheckOptionsTogether(const Options& options, std::string& error) {
    if (options.worksheetSet != 0 && options.outputDir.empty()) {
        error = "--worksheet needs --output DIR";
        return false;
    }
    if (options.scormSet != 0 && options.outputDir.empty()) {
        error = "--scorm needs --output DIR";
        return false;
    }
    if (options.worksheetSet != 0 && options.scormSet != 0) {
        error = "--worksheet and --scorm do not go together";
        return false;
    }
    // The reverse of the first two rules: a directory that nothing would write to is refused
    // rather than ignored.
    if (options.worksheetSet == 0 && options.scormSet == 0 && !options.outputDir.empty()) {
        error = "--output goes with --worksheet or --scorm";
        return false;
    }
    if (options.scormDetails && options.scormSet == 0) {
        error = "--scorm-version and --mastery go with --scorm";
        return false;
    }
    // Counts a bare --practice as well, since its 0 is not negative.
    if (options.scormSet != 0 && options.practiceSet >= 0) {
        error = "--scorm and --practice do not go together";
        return false;
    }
    // Here 0 is refused too: the answers belong to a certain set, so "--practice" alone, which
    // asks for the number later, is not enough.
    if (!options.resumeAnswers.empty() && options.practiceSet <= 0) {
        error = "--resume needs --practice SET";
        return false;
    }
    // A bare --practice is enough for this one, unlike --resume, because the marker does not
    // depend on which set is chosen.
    if (options.practiceMarker && options.practiceSet < 0 && options.worksheetSet == 0) {
        error = "--marker goes with --practice or --worksheet";
        return false;
    }
    if (options.ballSet && options.practiceSet < 0 && options.worksheetSet == 0) {
        error = "--ball goes with --practice or --worksheet";
        return false;
    }
    if (options.ballSet && options.practiceMarker) {
        error = "--ball and --marker do not go together";
        return false;
    }
    // Both end up in options.mechanism, so the earthquake's fault plane would silently replace the
    // mechanism typed in.
    if (options.mechanism && !options.earthquake.empty()) {
        error = "--mechanism and --earthquake do not go together";
        return false;
    }
    if (options.worksheetSet != 0 && options.practiceSet >= 0) {
        error = "--worksheet and --practice do not go together";
        return false;
    }
    // The worksheets are written without a run: these would be ignored.
    const std::pair<bool, const char*> runOnly[] = {
        {options.haveKeys, "--keys"}, {!options.tracePath.empty(), "--trace"}, {!options.screenshotPath.empty(), "--screenshot"}};
    for (const auto& [given, name] : runOnly) {
        // Without worksheets nothing in the table is refused. With them the first given entry is
        // named, so --keys is reported before --trace.
        if (options.worksheetSet == 0 || !given) continue;
        error = std::string(name) + " does not apply to worksheets";
        return false;
    }
    return true;
}

bool CheckResumeFits(const Options& options, std::string& error) {
    if (options.resumeAnswers.empty()) return true;
    // Asked again although CheckOptionsTogether has the same rule, so that GenerateSet below gets
    // a number of at least 1 whatever was called before.
    if (options.practiceSet <= 0) {
        error = "--resume needs --practice SET";
        return false;
    }
    model::practice::TaskSet tasks;
    // The tasks are made from the set number just to try the answers on them. A negative result
    // from ParseResume means that they do not fit; the outcomes it fills are dropped, as only the
    // verdict matters here.
    model::practice::GenerateSet(options.practiceSet, tasks);
    model::practice::Outcomes outcomes{};
    if (model::practice::ParseResume(tasks, options.resumeAnswers, outcomes) >= 0) return true;
    error = "--resume " + base::Quoted(options.resumeAnswers) + " does not answer the first tasks of set " +
            std::to_string(options.practiceSet);
    return false;
}

}  // namespace shell
