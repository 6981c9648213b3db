// The window's keyboard: SDL key and text events turned into DOS key
// characters. Kept apart from the window so that tests can feed it
// synthetic events; it calls no SDL function and touches no global state.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>

namespace platform::window {

// What one event has taught the mapping about the events that follow it.
struct KeyMapState {
    // The key just pressed was turned into a code of its own (Alt+letter,
    // Ctrl+letter, keypad + and -): the text it also types is dropped.
    bool swallowText = false;
    // A keypad digit key's navigation code, held back until it is known
    // whether the key typed a digit (Num Lock on: its text follows at once)
    // or not (Num Lock off: the navigation key is meant).
    std::array<std::uint8_t, 2> pending{};
    std::uint8_t pendingLength = 0;
};

struct KeyOutput {
    std::array<std::uint8_t, SDL_TEXTINPUTEVENT_TEXT_SIZE> chars{};
    std::uint8_t length = 0;
    bool toggleFullscreen = false;  // Alt+Enter or F11: handled by the window, not passed on
};

// Key presses give their extended codes (0, scan code) or their control
// characters; digits, letters and other printable keys come from the text
// event that SDL sends with them, so that the keyboard layout decides what
// they type. Text is taken as code page 437; characters it lacks are dropped.
// Right Alt (AltGr on many layouts) types text with letters and digits, so
// Alt+letter codes come from the left Alt key only. Keypad digit keys act as
// navigation keys unless they type a digit: this follows the real Num Lock
// state even when SDL's copy of it is stale.
KeyOutput MapKeyEvent(const SDL_Event& event, KeyMapState& state);

// Hands out a held-back keypad navigation code. The window calls it once it
// has taken every event that is queued, so a key's text has had its chance.
KeyOutput FlushPending(KeyMapState& state);

}  // namespace platform::window
