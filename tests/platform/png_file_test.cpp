// The PNG writer: every colour index through the palette, and the failures
// it reports.
#include "platform/png_file.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "png_read.hpp"

namespace platform {
namespace {

// Writes whole frames to PNG files in the test's temporary directory, reads them back with ReadPng
// and compares the pixels with the palette entries their indices select. The two round trips stop
// at an ASSERT if writing or reading fails, before a pixel is looked up, and delete their file at
// the end. The last test gives WritePng paths it cannot write and checks the message instead.
std::string TempPath(const char* name) { return ::testing::TempDir() + name; }

TEST(Png, EveryIndexThroughThePalette) {
    base::Frame frame{};
    for (int y = 0; y < base::kFrameHeight; ++y) {
        for (int x = 0; x < base::kFrameWidth; ++x) {
            // Bands 40 pixels wide; odd rows add 16, which leaves the low four bits alone: x = 85
            // holds 2 on row 0 and 18 on row 1, and both must show palette[2].
            frame[static_cast<std::size_t>(y) * base::kFrameWidth + x] = static_cast<std::uint8_t>((x / 40) + 16 * (y & 1));
        }
    }
    base::Palette palette{};
    // The three channels differ in every entry, so swapped channels show: entry 1 is 0x131517.
    for (std::size_t i = 0; i < palette.size(); ++i) palette[i] = static_cast<std::uint32_t>(0x101010 * i + 0x030507);
    const std::string path = TempPath("platform_palette.png");
    std::string error;
    ASSERT_TRUE(WritePng(path, frame, palette, error)) << error;
    const testing_support::Picture picture = testing_support::ReadPng(path);
    ASSERT_FALSE(picture.Empty());
    EXPECT_EQ(picture.width, base::kFrameWidth);
    EXPECT_EQ(picture.height, base::kFrameHeight);
    for (int i = 0; i < 16; ++i) {
        // A band's last column here and its first column below: a picture shifted by one pixel
        // either way would show a neighbouring band's colour.
        EXPECT_EQ(picture.At(40 * i + 39, 0), palette[static_cast<std::size_t>(i)]) << i;
        EXPECT_EQ(picture.At(40 * i, 1), palette[static_cast<std::size_t>(i)]) << i;  // high bits ignored
    }
    std::remove(path.c_str());
}

// Noise leaves deflate no runs: every byte a literal, the most the encoder's
// fixed storage has to hold. Read back by an independent reader.
TEST(Png, NoiseFitsAndReadsBack) {
    base::Frame frame{};
    std::uint32_t state = 12345;
    for (std::uint8_t& index : frame) {
        state = state * 1103515245u + 12345u;
        // The top byte, since the low bits of this generator repeat after short periods.
        index = static_cast<std::uint8_t>(state >> 24);
    }
    const base::Palette palette = base::kEgaPalette;
    const std::string path = TempPath("platform_noise.png");
    std::string error;
    ASSERT_TRUE(WritePng(path, frame, palette, error)) << error;
    const testing_support::Picture picture = testing_support::ReadPng(path);
    ASSERT_FALSE(picture.Empty());
    int wrong = 0;
    for (int y = 0; y < base::kFrameHeight; ++y) {
        for (int x = 0; x < base::kFrameWidth; ++x) {
            wrong += picture.At(x, y) != palette[frame[static_cast<std::size_t>(y) * base::kFrameWidth + x] & 15u];
        }
    }
    EXPECT_EQ(wrong, 0);
    std::remove(path.c_str());
}

TEST(Png, WriteFailuresReturnAMessage) {
    const base::Frame frame{};
    const base::Palette palette{};
    struct Case {
        const char* path;
        const char* reason;
    };
    // The device /dev/full opens but refuses data, so its error comes only once bytes are flushed.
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
