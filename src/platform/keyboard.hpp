// The keyboard mapping that the window and the page share: one key press,
// described without the types of SDL or of the browser, turned into the DOS
// codes the program reads. Each back end names its keys (SDL key codes, DOM
// key names) and supplies the text a key types; everything else, the codes
// of named keys and their modifiers, Alt and Ctrl combinations and the full
// screen switch, is decided here once.
#pragma once

#include <optional>

#include "platform/dos_keys.hpp"

namespace platform::keyboard {

// The modifier keys held, as the two keyboards tell them apart.
struct Modifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;    // the left Alt key (or an Alt that is not AltGr)
    bool altGr = false;  // the right Alt key, which types text on many layouts
};

struct KeyPress {
    std::optional<dos::NamedKey> named;  // the key has a name of its own
    // The key's Latin letter (lower case), digit, '-' or '=' for Alt and Ctrl
    // combinations: its layout's character when that is one, else the letter
    // at its place on a US keyboard. 0 when it has none.
    char combo = 0;
    Modifiers modifiers;
};

struct Mapped {
    dos::KeyChars chars;            // kNoKey: the key gives what it types as text, if anything
    bool toggleFullscreen = false;  // Alt+Enter or F11: for the back end, not the program
};

// The modifier that decides a named key's code, in the keyboard's order of
// precedence: Alt (either), Ctrl, Shift.
dos::Modifier Precedence(const Modifiers& modifiers);

// A named key gives its code with the modifier of Precedence; a letter gives
// Ctrl+letter with Ctrl alone, and a letter, digit, '-' or '=' its Alt code
// with the left Alt alone. Right Alt (AltGr) leaves letters and digits to
// their text. Alt+Enter and a plain F11 switch full screen instead.
Mapped MapPress(const KeyPress& press);

}  // namespace platform::keyboard
