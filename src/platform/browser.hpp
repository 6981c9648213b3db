// The browser back end, for the program built to WebAssembly and run by a
// web page (the page's half is browser.js). This header names no emscripten
// type.
//
// The picture last given is drawn on the page's canvas whenever the program
// waits. A key read suspends the program until the page
// hands over a key (keydown events and the on-screen key pad, mapped by
// browser_keys); a delay suspends it on a timer. Tones are square waves
// through WebAudio. The page shows whether the program is waiting for a key
// and counts the key waits and the tones, for tests and embedding.
//
// A key script's keys are played at full speed, without their tones and
// pauses; every 16 ms the page shows the picture and the progress and the
// browser runs, and the page's Stop drops the rest of the script. What the
// screen says (base::spoken) goes to the page's live region, and the page's
// "Save picture" takes the picture shown as a PNG (fb_save_picture).
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/backend.hpp"

namespace platform {

std::unique_ptr<Backend> MakeBrowserBackend();

namespace browser {

// Shows a one-line message on the page.
void ShowMessage(std::string_view text);

// Tells the page that the program has ended with this exit code.
void Ended(int exitCode);

// The key presses of the script played in front of the back end, for the
// page's progress while it plays.
void ScriptLength(std::uint64_t keyPresses);

// Hands a practice set's worksheet and answers (HTML) to the page, which shows them.
void ShowWorksheets(int set, std::string_view worksheet, std::string_view answers);

}  // namespace browser

}  // namespace platform
