#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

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
        // A placeholder (N, SCRIPT, FILE.png, CODE) stands for a value; 2
        // serves for all but a language's code and a mechanism.
        const bool takesValue = !value.empty() && value[0] >= 'A' && value[0] <= 'Z';
        shell::Options o;
        std::string error;
        std::vector<const char*> args = {option.c_str()};
        if (takesValue) args.push_back(value == "CODE" ? "de" : value == "STRIKE/DIP/RAKE" ? "122/42/109" : "2");
        EXPECT_TRUE(Parse(args, o, error)) << line << ": " << error;
    }
    EXPECT_GT(listed, 0);
}

}  // namespace
