#include <gtest/gtest.h>

#include <string>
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

}  // namespace
