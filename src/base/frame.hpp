// The picture the program draws and the back ends show: 640x480 colour
// indexes, row by row, and the 16 colours the indexes stand for.
#pragma once

#include <array>
#include <cstdint>

namespace base {

inline constexpr int kFrameWidth = 640;
inline constexpr int kFrameHeight = 480;

using Frame = std::array<std::uint8_t, kFrameWidth * kFrameHeight>;  // colour indexes, row-major
using Palette = std::array<std::uint32_t, 16>;                        // 0xRRGGBB per index

// The standard 16 EGA colours.
inline constexpr Palette kEgaPalette = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                        0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                        0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

}  // namespace base
