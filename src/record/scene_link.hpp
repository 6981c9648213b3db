// The key script that rebuilds the scene as it stands, for a link to it (the
// web page's "Copy link to this scene"). The modes tell it every key that
// changed the scene; it keeps them in order, a run of one key as one step,
// and drops a key and its opposite pressed one after the other (Up then
// Down, F2 twice), so that the script stays short. Keys that open and close
// something (Enter, F1, F4, F8, F10 and their answers) are kept as they came,
// a help page with the pages it was turned: the scene between them is
// rebuilt exactly, the report's rake and the help page included.
#pragma once

#include <cstdint>
#include <span>

namespace record::scene_link {

// Before the title: nothing taken yet.
void Reset();
// The title screen has taken its key.
void Started();

// A key that changed the scene, in the mode that took it.
void Changed(std::uint8_t key);
// A key that opens or closes something; kept as it came.
void Opened(std::uint8_t key);
// F1 opens the help box at the scene's helpPage.
void OpenedHelp();
// The key that closed a help box (at the page it was turned to), a report
// or the full description (any key does).
void Closed();

// The script from the start, NUL-terminated, in `out`: empty on the title
// screen. False, with an empty script, when it does not fit or the scene's
// history was too long to keep.
bool Script(std::span<char> out);

}  // namespace record::scene_link
