// The program as it stands when its first move mode begins: graphics on, the
// main frame's settings, the start scene laid out at the default dip, and the
// hanging wall's outline at its rest place. Shared by tests and benchmarks.
#pragma once

#include "gfx/graph.hpp"
#include "model/block_geometry.hpp"
#include "modes/start.hpp"
#include "render/blocks.hpp"
#include "scene/scene.hpp"
#include "scene_steps.hpp"

namespace testing_support {

// Enters graphics mode (no display) once, and gives it the settings the
// main frame leaves: background 8, white, 8x8 font left-justified and
// vertically centred, solid thin lines; clears the screen and sets the
// drawing viewport (5, 35)-(635, 438).
inline void StartMainFrameGraphics() {
    if (!gfx::graphicsActive()) {
        int driver = gfx::kDriverVga, mode = gfx::kModeVgaHi;
        gfx::initgraph(driver, mode, "");
    }
    gfx::setviewport(0, 0, gfx::getmaxx(), gfx::getmaxy(), true);
    gfx::clearviewport();
    gfx::setbkcolor(8);
    gfx::setcolor(15);
    gfx::settextstyle(gfx::kDefaultFont, gfx::kHorizDir, 1);
    gfx::settextjustify(gfx::kLeftText, gfx::kCenterVertText);
    gfx::setlinestyle(gfx::kSolidLine, 0, gfx::kNormWidth);
    gfx::setviewport(5, 35, 635, 438, true);
}

// The start scene (90-pixel blocks, dip 45) after the dip mode's first pass,
// with the hanging wall's outline at rest.
inline void SetDefaultScene() {
    auto& s = scene::scene;
    modes::SetStartValues();
    s.backColor = 8;
    s.stepSize = 2;
    s.strikeLineAngle = numbers::Real(135);
    LayOutTrace();
    PlaceHangingWallAt(s.hangingWallX, s.hangingWallY);
}

// The start scene with blocks of another size (10 to 250), as F5 and F6 leave
// it: depth offsets and the hanging wall's rest place follow the size.
inline void SetSceneAtHeight(numbers::int16 height) {
    auto& s = scene::scene;
    SetDefaultScene();
    s.blockWidth = s.blockHeight = height;
    s.depthDx = s.depthDy = model::DepthOffset(height);
    s.hangingWallX = numbers::Checked<numbers::int16>(s.footwallX + s.blockWidth);
    LayOutTrace();
    PlaceHangingWallAt(s.hangingWallX, s.hangingWallY);
}

}  // namespace testing_support
