// The page's keyboard: DOM keydown events (their key and code names and
// modifier flags) turned into DOS key characters through the mapping the
// window uses too. Kept apart from the browser back end so that it builds and
// is tested natively; it touches no global state.
#pragma once

#include <string_view>

#include "platform/dos_keys.hpp"

namespace platform::browser {

// What a keydown event says about its key.
struct DomKey {
    std::string_view key;   // KeyboardEvent.key: "ArrowUp", "F1", "a", "+", ...
    std::string_view code;  // KeyboardEvent.code: "KeyA", "Digit1", "Numpad8", ...; may be empty
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool altGraph = false;  // getModifierState("AltGraph"): ctrl and alt then belong to it
    bool meta = false;
};

struct PageKey {
    dos::KeyChars chars;            // what the program reads; kNoKey for none
    bool toggleFullscreen = false;  // Alt+Enter or F11
    bool prevent = false;           // the key is the program's: the browser must not act on it
};

// Named keys, Alt and Ctrl combinations as in the window; other keys type the
// code page 437 character of their key name when it is one character. The
// browser keeps Tab (focus moves to the page's buttons) and every key held
// with Ctrl or Meta (reload, zoom, tabs, copy: the program uses none of
// them); those are neither taken nor prevented.
PageKey MapDomKey(const DomKey& event);

}  // namespace platform::browser
