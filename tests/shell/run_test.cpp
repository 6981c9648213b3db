// What the shell's run gives the script player: snaps of the screen as
// displayed.
#include "shell/run.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "gfx/graph.hpp"
#include "png_read.hpp"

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

}  // namespace
}  // namespace shell
