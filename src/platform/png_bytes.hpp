// A picture of the screen as PNG bytes in memory, for documents that carry
// their pictures inline. The encoding is the program's own (16-colour
// palette, deflate with fixed codes and runs), so that every platform makes
// the same bytes.
#pragma once

#include <cstdint>
#include <vector>

#include "base/frame.hpp"

namespace platform {

// The frame's colour indexes shown through `palette`, as a 640x480 PNG of four bits a pixel.
std::vector<std::uint8_t> EncodePngBytes(const base::Frame& frame, const base::Palette& palette);

}  // namespace platform
