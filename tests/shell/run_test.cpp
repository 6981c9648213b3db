// What the shell's run gives the script player: snaps of the screen as
// displayed; and what a back end that waits in real time finds of the trace.
#include "shell/run.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "gfx/graph.hpp"
#include "platform/backend.hpp"
#include "platform/key_script.hpp"
#include "png_read.hpp"
#include "shell/options.hpp"

namespace shell {
namespace {

// Colour 0 shows as the background colour, every other index through the EGA palette.
TEST(Snap, WritesTheScreenAsDisplayed) {
    const std::string path = ::testing::TempDir() + "shell_snap.png";
    int driver = gfx::kDetect, mode = 0;
    gfx::initgraph(driver, mode, "");
    ASSERT_TRUE(gfx::graphicsActive());
    gfx::setbkcolor(1);
    gfx::putpixel(10, 20, 14);
    gfx::putpixel(639, 479, 15);
    std::string error;
    ASSERT_TRUE(WriteSnap(path, error)) << error;
    testing_support::Picture picture = testing_support::ReadPng(path);
    ASSERT_EQ(picture.width, 640);
    ASSERT_EQ(picture.height, 480);
    EXPECT_EQ(picture.At(0, 0), 0x0000AAu);
    EXPECT_EQ(picture.At(10, 20), 0xFFFF55u);
    EXPECT_EQ(picture.At(639, 479), 0xFFFFFFu);

    gfx::setbkcolor(0);
    ASSERT_TRUE(WriteSnap(path, error)) << error;
    picture = testing_support::ReadPng(path);
    EXPECT_EQ(picture.At(0, 0), 0x000000u);
    EXPECT_EQ(picture.At(10, 20), 0xFFFF55u);
    gfx::closegraph();
    std::remove(path.c_str());

    EXPECT_FALSE(WriteSnap("/nonexistent-dir/x.png", error));
    EXPECT_EQ(error, "cannot write /nonexistent-dir/x.png: No such file or directory");
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A keyboard that a person would type on: when the script is used up, it
// reads the trace as a watcher would and closes the window.
class Watched final : public platform::Backend {
public:
    explicit Watched(std::string trace) : trace_(std::move(trace)) {}
    bool Open(std::string&) override { return true; }
    void Close() override {}
    void Present(const base::Frame&, const base::Palette&, const base::ChangedRows&) override {}
    std::uint8_t ReadKey() override {
        seen = ReadFile(trace_);
        throw platform::CloseRequested{0};
    }
    void Played(std::uint8_t) override {}
    void ToneOn(int) override {}
    void ToneOff() override {}
    void Delay(int) override {}

    std::string seen;

private:
    std::string trace_;
};

// More records than are gathered at once, and every one of them is in the
// file by the time the program waits for a person.
TEST(Trace, AWaitForAPersonFindsEveryRecordWritten) {
    const std::string path = ::testing::TempDir() + "shell_watched.jsonl";
    platform::KeyScript script;
    std::string error;
    ASSERT_TRUE(platform::ParseKeyScript("x Enter Right*100", script, error)) << error;
    Options options;
    options.tracePath = path;
    Watched backend(path);
    EXPECT_EQ(RunProgram(backend, options, std::move(script)), 0);
    const std::string whole = ReadFile(path);
    std::remove(path.c_str());

    ASSERT_GT(backend.seen.size(), 64u * 1024u);
    EXPECT_EQ(whole, backend.seen + "{\"exit\": 0}\n");
    std::size_t lines = 0, last = 0;
    for (std::size_t i = 0; i + 1 < backend.seen.size(); ++i) {
        if (backend.seen[i] != '\n') continue;
        ++lines;
        last = i + 1;
    }
    EXPECT_EQ(lines + 1, 103u);  // the title, the dip mode, and the move mode before each key
    EXPECT_TRUE(backend.seen.substr(last).starts_with("{\"wait\": \"move\"")) << backend.seen.substr(last, 40);
    EXPECT_TRUE(backend.seen.ends_with("}\n"));
}

}  // namespace
}  // namespace shell
