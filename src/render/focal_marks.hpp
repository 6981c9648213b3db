// What a focal mechanism adds to the picture: the stereonet turned to the
// true strike, and a north arrow beside the footwall's top face.
#pragma once

#include "render/view_panel.hpp"

namespace render {

// The views' frame of the scene's mechanism for this movement (the scene's
// dip): its strike, and its exact directions where the movement is the one
// it set. Without a mechanism the frame of the strike 000.
ViewFrame FrameOfScene(int16 strikeSlip, int16 dipSlip);

// The north arrow's box (screen coordinates): left of the footwall's top
// face at every block size, outside the help box.
inline constexpr ScreenBox kNorthArrowBox{6, 40, 68, 104};

// Where the scene has a mechanism, the north arrow in the oblique frame (the
// strike runs away, into the picture); its box blanked first. Without one,
// nothing, or the box blanked once where an arrow was drawn.
void DrawNorthArrow();
// The screen was cleared: no arrow stands there now.
void ForgetNorthArrow();

}  // namespace render
