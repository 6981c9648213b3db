// The window's icon: the program's 64 pixel icon as colour indexes of the
// standard palette, row by row, colour 0 transparent. Its source is
// generated at build time by tools/icongen.
#pragma once

#include <array>
#include <cstdint>

namespace platform {

inline constexpr int kWindowIconSize = 64;
inline constexpr std::uint8_t kWindowIconTransparent = 0;
using WindowIcon = std::array<std::uint8_t, kWindowIconSize * kWindowIconSize>;

extern const WindowIcon kWindowIcon;

}  // namespace platform
