// A digest of the screen as it is shown: each pixel's colour through the
// display palette, hashed (FNV-1a), for comparing two ways of drawing a picture.
#pragma once

#include <cstdint>

#include "gfx/graph.hpp"

namespace testing_support {

inline std::uint64_t DisplayedDigest() {
    const gfx::Palette palette = gfx::displaypalette();
    std::uint64_t h = 1469598103934665603ull;
    for (const std::uint8_t index : gfx::screen()) {
        h ^= palette[index & 15u];
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace testing_support
