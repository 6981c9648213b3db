// Shared set-up of the graphics layer tests: graphics mode entered with no
// display hook (so no window), the small font registered, and helpers that
// read the frame.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string_view>
#include <utility>

#include "gfx/graph.hpp"

namespace gfxtest {

inline int Px(int x, int y) { return gfx::screen()[static_cast<std::size_t>(y) * gfx::kScreenWidth + x]; }

struct Box {
    int x1 = 1 << 30, y1 = 1 << 30, x2 = -(1 << 30), y2 = -(1 << 30);
    int count = 0;
    bool Empty() const { return count == 0; }
    int Width() const { return x2 - x1 + 1; }
    int Height() const { return y2 - y1 + 1; }
};

// The bounding box of the screen pixels of one colour (or, with -1, of every non-zero pixel).
inline Box BoundsOf(int color = -1) {
    Box b;
    for (int y = 0; y < gfx::kScreenHeight; ++y)
        for (int x = 0; x < gfx::kScreenWidth; ++x) {
            const int c = Px(x, y);
            if (color < 0 ? c == 0 : c != color) continue;
            ++b.count;
            if (x < b.x1) b.x1 = x;
            if (y < b.y1) b.y1 = y;
            if (x > b.x2) b.x2 = x;
            if (y > b.y2) b.y2 = y;
        }
    return b;
}

inline int CountOf(int color) {
    int n = 0;
    for (std::uint8_t c : gfx::screen()) n += c == color;
    return n;
}

inline std::set<std::pair<int, int>> SetPixels() {
    std::set<std::pair<int, int>> s;
    for (int y = 0; y < gfx::kScreenHeight; ++y)
        for (int x = 0; x < gfx::kScreenWidth; ++x)
            if (Px(x, y) != 0) s.insert({x, y});
    return s;
}

inline void EnterGraphics(std::string_view graphicsDir = FAULTBLOCK_DEFAULT_GRAPHICS_DIR) {
    gfx::setdisplayhooks({});
    gfx::registerdriver();
    gfx::registerfont();
    int driver = gfx::kDetect;
    int mode = 0;
    gfx::initgraph(driver, mode, graphicsDir);
}

class Gfx : public ::testing::Test {
protected:
    void SetUp() override {
        EnterGraphics();
        ASSERT_TRUE(gfx::graphicsActive());
        (void)gfx::graphresult();
    }
    void TearDown() override { gfx::closegraph(); }

    // Clears the whole screen to 0, whatever the viewport.
    static void Blank() {
        gfx::setviewport(0, 0, gfx::getmaxx(), gfx::getmaxy(), true);
        gfx::clearviewport();
    }
};

}  // namespace gfxtest
