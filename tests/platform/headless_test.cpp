#include "platform/headless.hpp"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

#include "gfx/graph.hpp"
#include "platform/png.hpp"

namespace platform {
namespace {

KeyScript Script(std::string_view text) {
    KeyScript script;
    std::string error;
    EXPECT_TRUE(ParseKeyScript(text, script, error)) << error;
    return script;
}

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
    std::uint32_t At(int x, int y) const {
        const std::uint8_t* p = rgb.data() + 3 * (static_cast<std::size_t>(y) * width + x);
        return (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
    }
};

bool ReadPng(const std::string& path, Picture& picture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_RGB;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.rgb.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr) != 0;
}

std::string TempPath(const char* name) { return ::testing::TempDir() + name; }

TEST(HeadlessBackend, PlaysTheScriptThenEnds) {
    HeadlessBackend backend(Script("y Shift+F6"));
    std::string reason;
    EXPECT_TRUE(backend.Open(reason));
    EXPECT_EQ(backend.ReadKey(), 'y');
    EXPECT_EQ(backend.ReadKey(), 0);
    EXPECT_EQ(backend.ReadKey(), 89);
    EXPECT_THROW(backend.ReadKey(), ScriptEnded);
    EXPECT_THROW(backend.ReadKey(), ScriptEnded);
    EXPECT_EQ(backend.Presents(), 5);  // every read presents first
}

TEST(HeadlessBackend, VirtualClockAndToneRecord) {
    HeadlessBackend backend;
    backend.ToneOn(500);
    backend.Delay(100);
    backend.ToneOff();
    backend.ToneOff();  // already off: no effect
    backend.Delay(0);
    backend.Delay(-5);
    backend.ToneOn(440);
    backend.ToneOn(440);  // same pitch: the tone goes on
    backend.Delay(30);
    backend.ToneOn(880);  // new pitch: a new tone
    backend.Delay(20);
    EXPECT_EQ(backend.Now(), 150);
    EXPECT_TRUE(backend.Sounding());
    backend.Close();  // silences
    ASSERT_EQ(backend.ToneCount(), 3u);
    const auto tones = backend.Tones();
    EXPECT_EQ(tones[0].hertz, 500);
    EXPECT_EQ(tones[0].onAt, 0);
    EXPECT_EQ(tones[0].offAt, 100);
    EXPECT_EQ(tones[1].hertz, 440);
    EXPECT_EQ(tones[1].onAt, 100);
    EXPECT_EQ(tones[1].offAt, 130);
    EXPECT_EQ(tones[2].hertz, 880);
    EXPECT_EQ(tones[2].offAt, 150);
    EXPECT_FALSE(backend.Sounding());
}

TEST(HeadlessBackend, ToneRecordKeepsTheFirstTonesAndCountsAll) {
    HeadlessBackend backend;
    const int total = static_cast<int>(HeadlessBackend::kToneCapacity) + 10;
    for (int i = 0; i < total; ++i) {
        backend.ToneOn(100 + i);
        backend.Delay(1);
        backend.ToneOff();
    }
    EXPECT_EQ(backend.ToneCount(), static_cast<std::size_t>(total));
    ASSERT_EQ(backend.Tones().size(), HeadlessBackend::kToneCapacity);
    EXPECT_EQ(backend.Tones().back().hertz, 100 + static_cast<int>(HeadlessBackend::kToneCapacity) - 1);
    EXPECT_EQ(backend.Tones().back().offAt, backend.Tones().back().onAt + 1);
}

// A snap shows the screen as displayed when the next key is taken: colour 0
// as the background colour, every other index through the EGA palette.
TEST(HeadlessBackend, SnapWritesTheScreenBeforeTheNextKey) {
    const std::string first = TempPath("platform_snap_first.png");
    const std::string second = TempPath("platform_snap_second.png");
    std::remove(first.c_str());
    std::remove(second.c_str());
    HeadlessBackend backend(Script("a snap:" + first + " b snap:" + second));

    int driver = gfx::kDetect, mode = 0;
    gfx::initgraph(driver, mode, "");
    ASSERT_TRUE(gfx::graphicsActive());
    gfx::setbkcolor(1);
    gfx::putpixel(10, 20, 14);
    gfx::putpixel(639, 479, 15);

    EXPECT_EQ(backend.ReadKey(), 'a');
    gfx::putpixel(11, 20, 12);  // drawn after the first key, before the snap is due
    EXPECT_EQ(backend.ReadKey(), 'b');
    EXPECT_EQ(backend.SnapsWritten(), 1);
    gfx::setbkcolor(0);
    EXPECT_THROW(backend.ReadKey(), ScriptEnded);
    EXPECT_EQ(backend.SnapsWritten(), 2);
    gfx::closegraph();

    Picture picture;
    ASSERT_TRUE(ReadPng(first, picture));
    EXPECT_EQ(picture.width, 640);
    EXPECT_EQ(picture.height, 480);
    EXPECT_EQ(picture.At(0, 0), 0x0000AAu);
    EXPECT_EQ(picture.At(10, 20), 0xFFFF55u);
    EXPECT_EQ(picture.At(11, 20), 0xFF5555u);
    EXPECT_EQ(picture.At(639, 479), 0xFFFFFFu);

    ASSERT_TRUE(ReadPng(second, picture));
    EXPECT_EQ(picture.At(0, 0), 0x000000u);
    EXPECT_EQ(picture.At(10, 20), 0xFFFF55u);
    std::remove(first.c_str());
    std::remove(second.c_str());
}

TEST(HeadlessBackend, UnwritableSnapIsReportedAndSkipped) {
    HeadlessBackend backend(Script("snap:/nonexistent-dir/x.png Esc"));
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(backend.ReadKey(), 27);
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(backend.SnapFailures(), 1);
    EXPECT_NE(printed.find("/nonexistent-dir/x.png"), std::string::npos) << printed;
}

TEST(Png, EveryIndexThroughThePalette) {
    gfx::Frame frame{};
    for (int y = 0; y < gfx::kScreenHeight; ++y) {
        for (int x = 0; x < gfx::kScreenWidth; ++x) {
            frame[static_cast<std::size_t>(y) * gfx::kScreenWidth + x] = static_cast<std::uint8_t>((x / 40) + 16 * (y & 1));
        }
    }
    gfx::Palette palette{};
    for (std::size_t i = 0; i < palette.size(); ++i) palette[i] = static_cast<std::uint32_t>(0x101010 * i + 0x030507);
    const std::string path = TempPath("platform_palette.png");
    std::string error;
    ASSERT_TRUE(WritePng(path, frame, palette, error)) << error;
    Picture picture;
    ASSERT_TRUE(ReadPng(path, picture));
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(picture.At(40 * i + 39, 0), palette[static_cast<std::size_t>(i)]) << i;
        EXPECT_EQ(picture.At(40 * i, 1), palette[static_cast<std::size_t>(i)]) << i;  // high bits ignored
    }
    std::remove(path.c_str());
}

TEST(Png, WriteFailuresReturnAMessage) {
    const gfx::Frame frame{};
    const gfx::Palette palette{};
    struct Case {
        const char* path;
        const char* reason;
    };
    const Case cases[] = {
        {"/nonexistent-dir/x.png", "No such file"},
        {"/dev/full", "No space"},
        {"", "No such file"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(WritePng(c.path, frame, palette, error)) << c.path;
        EXPECT_NE(error.find(std::string("cannot write ") + c.path), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace platform
