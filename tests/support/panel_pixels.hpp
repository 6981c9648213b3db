// The views' panel as the tests read it back from the screen: a pixel's
// colour index, in screen or panel coordinates, and a digest of the panel.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gfx/graph.hpp"
#include "render/view_panel.hpp"

namespace testing_support {

inline int At(int screenX, int screenY) {
    return gfx::screen()[static_cast<std::size_t>(screenY * gfx::kScreenWidth + screenX)];
}
inline int InPanel(int x, int y) { return At(render::kViewPanel.left + x, render::kViewPanel.top + y); }

inline std::uint64_t PanelDigest() {
    std::uint64_t h = 0xCBF29CE484222325ull;
    for (int y = render::kViewPanel.top; y <= render::kViewPanel.bottom; ++y) {
        for (int x = render::kViewPanel.left; x <= render::kViewPanel.right; ++x) {
            h = (h ^ static_cast<std::uint64_t>(At(x, y))) * 0x100000001B3ull;
        }
    }
    return h;
}

}  // namespace testing_support
