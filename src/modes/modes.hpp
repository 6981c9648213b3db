// The interaction modes: setting the dip, moving the block, practice and the
// quit confirmation, each a loop that draws, waits for a key and acts on it
// in the one scene state.
#pragma once

#include <string_view>

#include "scene/scene.hpp"

namespace modes {

void DipSettingMode();
void BlockMovingMode();
void ConfirmQuit();

// The rake and classes of the scene's movement, measured into it.
void MeasureMovement();

// Practice: set 1..99999, or 0 to ask for the number. Leaves the scene as it
// was before, and quitRequested set when a quit was confirmed on the way.
void Practice(int set, bool marker = false);

// The answers (model::practice::ParseResume) that the next practice set is
// taken up again with: its first tasks are marked with them, not asked.
void ResumePractice(std::string_view answers);
// The same of a set of read-the-ball tasks (the stereonet of a mechanism alone).
void PracticeBall(int set);
// Set by F12 in the dip mode: the main loop runs practice next.
extern bool practiceAsked;

// The scene that practice leaves: the scene as it was before, but for what
// stays of practice's keys and help pages (the last key, the help page and
// the page read).
scene::SceneState KeptAfterPractice(const scene::SceneState& before, const scene::SceneState& after);

}  // namespace modes
