// Start-up, the main loop between the two modes, and shut-down.
#include <cstdio>
#include <string>
#include <vector>

#include "gfx/graph.hpp"
#include "input/services.hpp"
#include "numbers/numbers.hpp"
#include "screens/main_frame.hpp"
#include "screens/help.hpp"
#include "shell/modes.hpp"
#include "shell/scene_link.hpp"
#include "shell/state.hpp"

namespace shell {

using numbers::Checked;
using numbers::Ext;

// Picks the mode from the adapter that detectgraph finds: mode 1 for CGA, the high VGA mode for
// VGA, and for other drivers the mode detectgraph itself suggested.
void StartGraphics(std::string_view graphicsDir) {
    int graphDriver = gfx::kDetect;
    int mode = 0;
    gfx::detectgraph(graphDriver, mode);
    if (graphDriver == gfx::kDriverCga) mode = 1;
    if (graphDriver == gfx::kDriverVga) mode = gfx::kModeVgaHi;
    gfx::initgraph(graphDriver, mode, graphicsDir);  // the result is not tested: the first drawing call reports it
    scene.graphMode = Checked<int16>(mode);
    scene.assigned.graphMode = true;
}

// A block 90 high gets 90 / 2.5 = 36 pixels of depth.
int16 DepthOffset(int16 blockHeight) {
    // The quotient is formed in extended precision with 2.5 as a single.
    return numbers::RoundToInt16(static_cast<Ext>(blockHeight) / numbers::kTwoAndHalf);
}

// Later values build on earlier ones, so the order counts: the depth needs blockHeight,
// dipComplement needs dipAngle (90 - 45 = 45), and hangingWallX is 25 + 90 = 115, which puts the
// right block flush against the left one.
void SetStartValues() {
    scene.blockWidth = 90;
    scene.blockHeight = 90;
    scene.depthDx = DepthOffset(scene.blockHeight);
    scene.depthDy = scene.depthDx;
    scene.beddingPatternBase = 8;
    scene.dipAngle = 45;
    scene.dipComplement = Real(static_cast<Ext>(90 - scene.dipAngle));
    scene.rakeAngle = 0;
    scene.panelColor = 1;
    scene.drawColor = 11;
    scene.footwallX = 25;
    scene.footwallY = 150;
    scene.hangingWallX = Checked<int16>(scene.footwallX + scene.blockWidth);
    scene.hangingWallY = scene.footwallY;
    scene.layerColors[2] = 10;
    scene.layerColors[3] = 6;
    scene.strikeSlip = scene.dipSlip = 0;
    scene.strikeShiftY = scene.strikeShiftX = 0;
    scene.dipShiftY = scene.dipShiftX = 0;
    scene.stepSize = 4;
    scene.showBedding = true;
    scene.showHiddenLines = false;
    scene.showLabels = false;
    scene.showView = 0;
    scene.enterDipMode = true;
    scene.assigned.startValues = true;
}

// The driver and fonts are registered before graphics starts, and the start values are set before
// DrawMainFrame draws from the scene. Problems with the help file are only printed; start-up goes
// on.
void StartUp(std::string_view graphicsDir) {
    input::InitServices();
    gfx::registerdriver();
    gfx::registerfont();
    // Clearing the text screen is left out: the user's terminal is left alone.
    input::helpHook = screens::ShowHelpPage;
    if (std::vector<std::string> problems; !screens::OpenHelpFile(problems)) {
        for (const std::string& problem : problems) std::fprintf(stderr, "faultblock: %s\n", problem.c_str());
    }
    StartGraphics(graphicsDir);
    SetStartValues();
    scene_link::Reset();
    screens::ShowTitleScreen();
    scene_link::Started();
    screens::DrawMainFrame();
}

// A negative practiceSet means no practice at the start.
void MainLoop(int practiceSet) {
    scene.quitRequested = false;
    practiceAsked = false;
    // A quit confirmed during practice ends the run there.
    if (practiceSet >= 0) Practice(practiceSet);
    while (!scene.quitRequested) {
        if (scene.enterDipMode) DipSettingMode();
        // Skipping the dip mode lasts for one pass only. A quit asked for in the move mode clears
        // the flag below, so if the loop goes on after ConfirmQuit, the user is back in the move
        // mode and not in the dip mode.
        scene.enterDipMode = true;
        if (practiceAsked) {
            practiceAsked = false;
            Practice(0);
            continue;
        }
        if (!scene.quitRequested) {
            BlockMovingMode();
            if (scene.quitRequested) scene.enterDipMode = false;
        }
        if (scene.quitRequested) ConfirmQuit();
    }
}

// The text mode is restored only if graphics is running, but the help file is closed either way.
void ShutDown() {
    if (gfx::graphicsActive()) {
        gfx::restorecrtmode();
        gfx::closegraph();
    }
    screens::CloseHelpFile();
}

}  // namespace shell
