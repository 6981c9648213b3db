// What the run and the worksheets start with: graphics mode entered through
// the installed back end, and the scene's start values.
#pragma once

#include <string>
#include <string_view>

namespace modes {

// Points initgraph and closegraph at the installed back end's Open and Close.
void SetDisplayHooks();

// Where the graphics library looks for stroked fonts: FAULTBLOCK_GRAPHICS_DIR or the built-in default.
std::string GraphicsDirectory();

// Enters graphics mode at the highest mode of the driver found.
void StartGraphics(std::string_view graphicsDir);

// The scene as the program starts: the default blocks, dip and switches.
void SetStartValues();

}  // namespace modes
