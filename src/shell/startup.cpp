// Start-up, the main loop between the two modes, and shut-down.
#include "shell/startup.hpp"

#include <cstdio>
#include <string>
#include <vector>

#include "gfx/graph.hpp"
#include "input/services.hpp"
#include "modes/modes.hpp"
#include "modes/start.hpp"
#include "record/scene_link.hpp"
#include "scene/scene.hpp"
#include "screens/help.hpp"
#include "screens/main_frame.hpp"

namespace shell {

using scene::scene;

void StartUp(std::string_view graphicsDir) {
    input::InitServices();
    gfx::registerdriver();
    gfx::registerfont();
    // Clearing the text screen is left out: the user's terminal is left alone.
    if (std::vector<std::string> problems; !screens::OpenHelpFile(problems)) {
        for (const std::string& problem : problems) std::fprintf(stderr, "faultblock: %s\n", problem.c_str());
    }
    modes::StartGraphics(graphicsDir);
    modes::SetStartValues();
    record::scene_link::Reset();
    screens::ShowTitleScreen();
    record::scene_link::Started();
    screens::DrawMainFrame();
}

void MainLoop(int practiceSet, bool practiceMarker, bool ballSet) {
    // Both flags are cleared before any practice runs, because a practice started from here can
    // set them again; clearing them later would lose that request.
    scene.quitRequested = false;
    modes::practiceAsked = false;
    // A quit confirmed during practice ends the run there.
    if (practiceSet >= 0 && ballSet) modes::PracticeBall(practiceSet);
    else if (practiceSet >= 0) modes::Practice(practiceSet, practiceMarker);
    while (!scene.quitRequested) {
        if (scene.enterDipMode) modes::DipSettingMode();
        // Skipping dip mode lasts for one pass only: the flag is set again as soon as it has been
        // read.
        scene.enterDipMode = true;
        if (modes::practiceAsked) {
            // Cleared before the call, so that a request raised inside Practice survives to the
            // next pass.
            modes::practiceAsked = false;
            modes::Practice(0);
            continue;
        }
        if (!scene.quitRequested) {
            modes::BlockMovingMode();
            // If ConfirmQuit withdraws a quit asked for in block moving, the next pass leads
            // straight back there; one asked for in dip mode leaves the flag true and leads back
            // to dip mode.
            if (scene.quitRequested) scene.enterDipMode = false;
        }
        if (scene.quitRequested) modes::ConfirmQuit();
    }
}

void ShutDown() {
    if (gfx::graphicsActive()) {
        gfx::restorecrtmode();
        gfx::closegraph();
    }
    screens::CloseHelpFile();
}

}  // namespace shell
