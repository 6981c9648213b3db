// Graphics mode entered, and the scene's start values.
#include "modes/start.hpp"

#include <cstdlib>

#include "gfx/graph.hpp"
#include "model/block_geometry.hpp"
#include "modes/shared.hpp"
#include "platform/backend.hpp"
#include "scene/view_table.hpp"

namespace modes {

using numbers::Checked;

namespace {

// The back end is looked up at each call, so the hooks reach whichever one is current when
// graphics mode is entered, not the one present when they were registered.
bool OpenDisplay(std::string& reason) { return platform::Current().Open(reason); }
void CloseDisplay() { platform::Current().Close(); }

}  // namespace

void SetDisplayHooks() { gfx::setdisplayhooks({OpenDisplay, CloseDisplay}); }

std::string GraphicsDirectory() {
    const char* dir = std::getenv("FAULTBLOCK_GRAPHICS_DIR");
    // A variable that is set but empty counts as unset and gives the built-in default.
    return dir != nullptr && *dir != '\0' ? std::string(dir) : std::string(FAULTBLOCK_DEFAULT_GRAPHICS_DIR);
}

void StartGraphics(std::string_view graphicsDir) {
    int graphDriver = gfx::kDetect;
    int mode = 0;
    gfx::detectgraph(graphDriver, mode);
    // Only these two drivers have their mode replaced; another driver keeps the mode that
    // detectgraph gave.
    if (graphDriver == gfx::kDriverCga) mode = 1;
    if (graphDriver == gfx::kDriverVga) mode = gfx::kModeVgaHi;
    gfx::initgraph(graphDriver, mode, graphicsDir);  // the result is not tested: the first drawing call reports it
    scene.graphMode = Checked<int16>(mode);
    scene.assigned.graphMode = true;
}

void SetStartValues() {
    scene.blockWidth = 90;
    scene.blockHeight = 90;
    // Derived from the block height, so the height must be assigned first.
    scene.depthDx = model::DepthOffset(scene.blockHeight);
    scene.depthDy = scene.depthDx;
    scene.beddingPatternBase = 8;
    scene.dipAngle = 45;
    scene.dipComplement = Real(static_cast<numbers::Ext>(90 - scene.dipAngle));
    scene.rakeAngle = 0;
    scene.panelColor = 1;
    scene.drawColor = 11;
    scene.footwallX = 25;
    scene.footwallY = 150;
    // One block width to the right of the footwall, 25 + 90 = 115, so the blocks start side by
    // side, and with equal y below they start level.
    scene.hangingWallX = Checked<int16>(scene.footwallX + scene.blockWidth);
    scene.hangingWallY = scene.footwallY;
    scene.layerColors[2] = 10;
    scene.layerColors[3] = 6;
    // The slips and their projected shifts are zeroed together, so they agree without a call to
    // ProjectMovement.
    scene.strikeSlip = scene.dipSlip = 0;
    scene.strikeShiftY = scene.strikeShiftX = 0;
    scene.dipShiftY = scene.dipShiftX = 0;
    scene.stepSize = 4;
    scene.showBedding = true;
    scene.showHiddenLines = false;
    scene.showLabels = false;
    scene.showView = scene::NumberOf(scene::View::off);
    scene.marker = scene::MarkerSetting{};
    scene.enterDipMode = true;
    scene.assigned.startValues = true;
}

}  // namespace modes
