#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "base/metadata.hpp"
#include "shell/options.hpp"

namespace {

bool Parse(std::vector<const char*> args, shell::Options& options, std::string& error) {
    args.insert(args.begin(), "faultblock");
    return shell::ParseOptions(static_cast<int>(args.size()), args.data(), options, error);
}

TEST(Options, NoneMeansTheWindowWithoutScript) {
    shell::Options o;
    std::string error;
    ASSERT_TRUE(Parse({}, o, error));
    EXPECT_FALSE(o.headless);
    EXPECT_FALSE(o.haveKeys);
    EXPECT_EQ(o.scale, 0);
}

TEST(Options, ValuesInBothForms) {
    shell::Options o;
    std::string error;
    ASSERT_TRUE(Parse({"--headless", "--keys", "Down*3", "--screenshot=a.png", "--trace", "t.jsonl", "--scale=3",
                       "--fullscreen"},
                      o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.haveKeys);
    EXPECT_EQ(o.keys, "Down*3");
    EXPECT_EQ(o.screenshotPath, "a.png");
    EXPECT_EQ(o.tracePath, "t.jsonl");
    EXPECT_EQ(o.scale, 3);
    EXPECT_TRUE(o.fullscreen);
}

TEST(Options, BadCommandLinesAreRefusedWithAMessage) {
    const std::vector<std::vector<const char*>> bad = {
        {"--frobnicate"}, {"--keys"}, {"--scale", "0"}, {"--scale", "2x"}, {"--scale=99"}, {"extra"}};
    for (const auto& args : bad) {
        shell::Options o;
        std::string error;
        EXPECT_FALSE(Parse(args, o, error)) << args[0];
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

// "--" ends the options: what comes before it counts, and nothing may follow,
// not even an option (the program takes no file arguments).
TEST(Options, DoubleDashEndsTheOptions) {
    shell::Options o;
    std::string error;
    ASSERT_TRUE(Parse({"--headless", "--keys", "--", "--"}, o, error)) << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.keys, "--");
    for (const std::vector<const char*>& args : {std::vector<const char*>{"--", "--headless"},
                                                 std::vector<const char*>{"--", "extra"}}) {
        shell::Options refused;
        EXPECT_FALSE(Parse(args, refused, error)) << args[1];
        EXPECT_EQ(error, std::string("unexpected argument \"") + args[1] + "\" after --");
        EXPECT_FALSE(refused.headless);
    }
}

// --lang takes a language as LANG names it: the code in either case, with a
// territory, an encoding or a modifier; what names none of ours is refused
// with the list of the four.
TEST(Options, LangTakesWhatTheLocaleTakes) {
    const std::pair<const char*, lang::Language> taken[] = {
        {"de", lang::Language::de},         {"DE", lang::Language::de},        {"de_DE", lang::Language::de},
        {"de-AT", lang::Language::de},      {"de_DE.UTF-8", lang::Language::de}, {"Fr_ca", lang::Language::fr},
        {"es-419", lang::Language::es},     {"en_GB", lang::Language::en},     {"es_ES@euro", lang::Language::es},
    };
    for (const auto& [code, language] : taken) {
        shell::Options o;
        std::string error;
        ASSERT_TRUE(Parse({"--lang", code}, o, error)) << code << ": " << error;
        EXPECT_EQ(o.language, language) << code;
    }
    for (const char* code : {"it", "deu", "d", "", "C", "POSIX", "_DE", "it_DE"}) {
        shell::Options o;
        std::string error;
        EXPECT_FALSE(Parse({"--lang", code}, o, error)) << code;
        EXPECT_EQ(error, std::string("--lang needs one of en, de, fr, es, not \"") + code + "\"") << code;
    }
}

}  // namespace

namespace {

// A package for a learning platform: its set, version and mastery score,
// each checked, and the options it needs and excludes; --resume's answers.
TEST(Options, PackageAndResume) {
    shell::Options o;
    std::string error;
    ASSERT_TRUE(Parse({"--scorm", "42", "--scorm-version=2004", "--mastery", "75", "--output", "out"}, o, error))
        << error;
    EXPECT_EQ(o.scormSet, 42);
    EXPECT_TRUE(o.scorm2004);
    EXPECT_EQ(o.mastery, 75);
    EXPECT_TRUE(shell::CheckOptionsTogether(o, error)) << error;

    const std::vector<std::vector<const char*>> bad = {
        {"--scorm", "0"},          {"--scorm", "x"},         {"--scorm-version", "3"}, {"--scorm-version=1.2x"},
        {"--mastery", "101"},      {"--mastery", "-1"},      {"--mastery", "8o"},      {"--resume", "1 2"},
        {"--resume", "12;a"}};
    for (const auto& args : bad) {
        shell::Options refused;
        EXPECT_FALSE(Parse(args, refused, error)) << args[0];
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }

    const std::vector<std::vector<const char*>> apart = {
        {"--scorm", "42"},                                       // no --output
        {"--scorm", "42", "--worksheet", "42", "--output", "o"},  // two things to write
        {"--scorm", "42", "--practice", "42", "--output", "o"},
        {"--mastery", "70"},                                     // no package
        {"--scorm-version", "2004", "--practice", "42"},
        {"--resume", "122"},                                     // no set to take up
        {"--practice", "--resume", "122"}};
    for (const auto& args : apart) {
        shell::Options together;
        ASSERT_TRUE(Parse(args, together, error)) << error;
        EXPECT_FALSE(shell::CheckOptionsTogether(together, error)) << args.size();
    }

    shell::Options resumed;
    ASSERT_TRUE(Parse({"--practice", "42", "--resume", "122;14,-10"}, resumed, error));
    EXPECT_TRUE(shell::CheckOptionsTogether(resumed, error)) << error;
    EXPECT_TRUE(shell::CheckResumeFits(resumed, error)) << error;
    resumed.resumeAnswers = "122;14";
    EXPECT_FALSE(shell::CheckResumeFits(resumed, error));
    EXPECT_NE(error.find("set 42"), std::string::npos) << error;
    resumed.practiceSet = 0;  // the set still to be asked for: none to take up
    resumed.resumeAnswers = "122";
    EXPECT_FALSE(shell::CheckResumeFits(resumed, error));
}

// --marker and --ball choose the kind of set that --practice or --worksheet
// takes; alone, or both, they are refused.
TEST(Options, TheKindOfSetGoesWithASet) {
    const struct {
        std::vector<const char*> args;
        bool together;
    } cases[] = {
        {{"--practice", "3", "--ball"}, true},
        {{"--worksheet", "3", "--ball", "--output", "o"}, true},
        {{"--practice", "--marker"}, true},
        {{"--ball"}, false},
        {{"--marker"}, false},
        {{"--practice", "3", "--ball", "--marker"}, false},
    };
    for (const auto& c : cases) {
        shell::Options o;
        std::string error;
        ASSERT_TRUE(Parse(c.args, o, error)) << error;
        EXPECT_EQ(shell::CheckOptionsTogether(o, error), c.together) << c.args.size() << " " << error;
    }
}

// The --help text is made from the README's options table: every option it
// lists must be one the parser takes, with a value when it shows one.
TEST(Options, EveryOptionTheHelpTextListsIsAccepted) {
    std::istringstream help{std::string(shell::HelpText())};
    int listed = 0;
    for (std::string line; std::getline(help, line);) {
        std::istringstream words(line);
        std::string option, value;
        words >> option >> value;
        if (!option.starts_with("--")) continue;
        ++listed;
        // A placeholder (N, SCRIPT, FILE.png, CODE, VERSION) stands for a
        // value; 2 serves for all but a language's code, a package's version
        // and a mechanism.
        const bool takesValue = !value.empty() && value[0] >= 'A' && value[0] <= 'Z';
        shell::Options o;
        std::string error;
        std::vector<const char*> args = {option.c_str()};
        if (takesValue) {
            args.push_back(value == "CODE"              ? "de"
                           : value == "VERSION"         ? "2004"
                           : value == "STRIKE/DIP/RAKE" ? "122/42/109"
                                                        : "2");
        }
        EXPECT_TRUE(Parse(args, o, error)) << line << ": " << error;
    }
    EXPECT_GT(listed, 0);
}

}  // namespace

namespace {

// --version and --help give the address of cmake/Metadata.cmake, and the home
// page only when there is one.
TEST(Options, VersionAndHelpSayWhereReportsGo) {
    const std::string version = shell::VersionText();
    const std::string help = shell::FullHelpText();
    const std::string report = "Report bugs to: " + std::string(base::metadata::kContact) + "\n";
    EXPECT_EQ(version.rfind("faultblock " FAULTBLOCK_VERSION "\nCopyright (C) ", 0), 0u) << version;
    EXPECT_NE(version.find("\nLicense MIT: "), std::string::npos) << version;
    for (const std::string& text : {version, help}) {
        EXPECT_NE(text.find(report), std::string::npos) << text;
        EXPECT_EQ(text.find("home page:") != std::string::npos, !base::metadata::kHomepage.empty()) << text;
    }
    EXPECT_EQ(help.rfind(std::string(shell::HelpText()), 0), 0u);
}

}  // namespace
