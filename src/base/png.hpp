// A frame as a PNG file's bytes: the colour indexes at four bits a pixel
// through a 16-colour palette, compressed by the program's own deflate
// (fixed codes, runs as copies), so that every platform makes the same bytes.
// The bytes go into fixed storage: nothing is allocated.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "base/frame.hpp"

namespace base::png {

// The image data: a filter byte and 320 bytes a row.
inline constexpr std::size_t kRowBytes = 1 + kFrameWidth / 2;
inline constexpr std::size_t kImageBytes = kRowBytes * kFrameHeight;
// At most 9 bits a byte of image data, and the signature, the chunks and the zlib frame around them.
inline constexpr std::size_t kMostBytes = (kImageBytes * 9 + 7) / 8 + 256;

struct Picture {
    std::array<std::uint8_t, kMostBytes> bytes{};
    std::size_t size = 0;
    std::span<const std::uint8_t> view() const { return {bytes.data(), size}; }
};

// The frame shown through the palette (the high bits of an index ignored).
void Encode(const Frame& frame, const Palette& palette, Picture& out);

}  // namespace base::png
