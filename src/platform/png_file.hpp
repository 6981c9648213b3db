// PNG pictures of a frame as it is displayed: RGB, each colour index shown
// through the palette.
#pragma once

#include <string>

#include "base/frame.hpp"

namespace platform {

// Writes a frame of colour indexes, shown through `palette`, as a 640x480
// PNG (base::png). False with a one-line message when the file cannot be written, or
// with none when the run's end cut the write short (see WriteWhole).
bool WritePng(const std::string& path, const base::Frame& frame, const base::Palette& palette, std::string& error);

}  // namespace platform
