// PNG pictures of the screen as it is displayed: RGB, each colour index shown
// through the display palette.
#pragma once

#include <string>

#include "gfx/graph.hpp"

namespace platform {

// Writes a frame of colour indexes, shown through `palette`, as a 640x480 RGB
// PNG. False with a one-line message when the file cannot be written.
bool WritePng(const std::string& path, const gfx::Frame& frame, const gfx::Palette& palette, std::string& error);

// Writes gfx::screen() through gfx::displaypalette().
bool WriteScreenPng(const std::string& path, std::string& error);

}  // namespace platform
