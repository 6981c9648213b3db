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
#pragma once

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

}  // namespace browser

}  // namespace platform
