// The window's keyboard: SDL key and text events turned into DOS key characters.
#include "platform/window_keys.hpp"

#include <cstring>
#include <optional>
#include <string_view>

#include "base/cp437.hpp"
#include "base/utf8.hpp"
#include "platform/dos_keys.hpp"
#include "platform/keyboard.hpp"

namespace platform::window {

namespace {

using dos::NamedKey;

// Turns SDL key presses and typed text into the bytes a DOS program reads. One key can raise both
// a key event and a text event, so KeyMapState carries what the first decided to the second: a
// keypad key's navigation code waiting to be cancelled, or a flag that drops text already
// accounted for. MapKeyEvent must therefore see events in order with the same state, and
// FlushPending must follow once the event queue is empty. Output that exceeds the fixed array is
// cut off.
void Append(KeyOutput& out, const dos::KeyChars& key) {
    for (std::uint8_t i = 0; i < key.length && out.length < out.chars.size(); ++i) out.chars[out.length++] = key.chars[i];
}

// Keys that are not text: named by their key code.
std::optional<NamedKey> NamedKeyOf(SDL_Keycode sym) {
    switch (sym) {
        case SDLK_RETURN: return NamedKey::enter;
        case SDLK_KP_ENTER: return NamedKey::enter;
        case SDLK_ESCAPE: return NamedKey::esc;
        case SDLK_TAB: return NamedKey::tab;
        case SDLK_BACKSPACE: return NamedKey::backspace;
        case SDLK_UP: return NamedKey::up;
        case SDLK_DOWN: return NamedKey::down;
        case SDLK_LEFT: return NamedKey::left;
        case SDLK_RIGHT: return NamedKey::right;
        case SDLK_HOME: return NamedKey::home;
        case SDLK_END: return NamedKey::end;
        case SDLK_PAGEUP: return NamedKey::pgUp;
        case SDLK_PAGEDOWN: return NamedKey::pgDn;
        case SDLK_INSERT: return NamedKey::ins;
        case SDLK_DELETE: return NamedKey::del;
        case SDLK_F1: return NamedKey::f1;
        case SDLK_F2: return NamedKey::f2;
        case SDLK_F3: return NamedKey::f3;
        case SDLK_F4: return NamedKey::f4;
        case SDLK_F5: return NamedKey::f5;
        case SDLK_F6: return NamedKey::f6;
        case SDLK_F7: return NamedKey::f7;
        case SDLK_F8: return NamedKey::f8;
        case SDLK_F9: return NamedKey::f9;
        case SDLK_F10: return NamedKey::f10;
        case SDLK_F11: return NamedKey::f11;
        case SDLK_F12: return NamedKey::f12;
        default: return std::nullopt;
    }
}

// The navigation key of a keypad key with Num Lock off (keypad 5 has none).
std::optional<NamedKey> KeypadNavigation(SDL_Scancode scancode) {
    switch (scancode) {
        case SDL_SCANCODE_KP_7: return NamedKey::home;
        case SDL_SCANCODE_KP_8: return NamedKey::up;
        case SDL_SCANCODE_KP_9: return NamedKey::pgUp;
        case SDL_SCANCODE_KP_4: return NamedKey::left;
        case SDL_SCANCODE_KP_6: return NamedKey::right;
        case SDL_SCANCODE_KP_1: return NamedKey::end;
        case SDL_SCANCODE_KP_2: return NamedKey::down;
        case SDL_SCANCODE_KP_3: return NamedKey::pgDn;
        case SDL_SCANCODE_KP_0: return NamedKey::ins;
        case SDL_SCANCODE_KP_PERIOD: return NamedKey::del;
        default: return std::nullopt;
    }
}

// SDL numbers the keypad digits 1 to 9 and then 0, so the range from KP_1 to KP_0 covers all ten.
bool IsKeypadDigitOrPoint(SDL_Scancode scancode) {
    return (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_0) || scancode == SDL_SCANCODE_KP_PERIOD;
}

// The Latin letter or digit of a key for Ctrl and Alt combinations: its key
// code when that is one, else the letter at its place on a US keyboard (for
// layouts whose letters are not Latin). 0 when it has none.
char ComboCharacter(const SDL_Keysym& keysym) {
    if ((keysym.sym >= SDLK_a && keysym.sym <= SDLK_z) || (keysym.sym >= SDLK_0 && keysym.sym <= SDLK_9) ||
        keysym.sym == SDLK_MINUS || keysym.sym == SDLK_EQUALS) {
        // SDL's key codes for these keys are their ASCII values, so the cast gives the character
        // itself.
        return static_cast<char>(keysym.sym);
    }
    // Only letters fall back on position: on a Cyrillic layout the key at the US A place yields
    // 'a', while other keys without a Latin code yield 0.
    if (keysym.scancode >= SDL_SCANCODE_A && keysym.scancode <= SDL_SCANCODE_Z) {
        return static_cast<char>('a' + (keysym.scancode - SDL_SCANCODE_A));
    }
    return 0;
}

// Moves the held keypad code into the output and clears it, so that it is delivered at most once.
void TakePending(KeyOutput& out, KeyMapState& state) {
    for (std::uint8_t i = 0; i < state.pendingLength && out.length < out.chars.size(); ++i) {
        out.chars[out.length++] = state.pending[i];
    }
    state.pendingLength = 0;
}

keyboard::Modifiers ModifiersOf(Uint16 mod) {
    // The fields are filled by position: shift, Ctrl, left Alt, right Alt. The two Alt keys stay
    // apart because the mapping receives them separately.
    return keyboard::Modifiers{(mod & KMOD_SHIFT) != 0, (mod & KMOD_CTRL) != 0, (mod & KMOD_LALT) != 0,
                               (mod & KMOD_RALT) != 0};
}

KeyOutput MapKeyDown(const SDL_KeyboardEvent& key, KeyMapState& state) {
    KeyOutput out;
    // Comes first, so that the earlier key's characters precede this key's in the output.
    TakePending(out, state);  // the previous key typed no text
    // A flag left by a key that typed no text must not drop the text of this one.
    state.swallowText = false;
    const SDL_Keysym& keysym = key.keysym;
    const keyboard::Modifiers modifiers = ModifiersOf(keysym.mod);

    // Whether the key is a digit or a navigation key is left open here. Its navigation code is
    // held back: with Num Lock on, keypad 7 also sends the text "7", which cancels the held Home;
    // with it off no text comes, and the next key press or FlushPending delivers Home. Keypad 5
    // holds nothing and counts only through its text.
    if (IsKeypadDigitOrPoint(keysym.scancode)) {
        if (const auto nav = KeypadNavigation(keysym.scancode)) {
            const dos::KeyChars chars = dos::NamedKeyChars(*nav, keyboard::Precedence(modifiers));
            state.pending = chars.chars;
            state.pendingLength = chars.length;
        }
        return out;
    }
    // These are queued at once from the key press, so the text event that follows is dropped, or
    // the sign would arrive twice.
    if (keysym.scancode == SDL_SCANCODE_KP_PLUS || keysym.scancode == SDL_SCANCODE_KP_MINUS) {
        Append(out, dos::Plain(keysym.scancode == SDL_SCANCODE_KP_PLUS ? '+' : '-'));
        state.swallowText = true;
        return out;
    }
    const std::optional<NamedKey> named = NamedKeyOf(keysym.sym);
    // A named key passes no character, so its key code alone decides. A press that maps to no
    // characters leaves swallowText false, and its text event supplies them.
    const keyboard::Mapped mapped =
        keyboard::MapPress({named, named ? '\0' : ComboCharacter(keysym), modifiers});
    out.toggleFullscreen = mapped.toggleFullscreen;
    Append(out, mapped.chars);
    // A combination's code stands for the key: the text it also types is dropped.
    state.swallowText = !named && mapped.chars.length != 0;
    return out;
}

KeyOutput MapText(const SDL_TextInputEvent& text, KeyMapState& state) {
    KeyOutput out;
    // Cleared even when the text is swallowed below, so that one press never gives both a
    // navigation code and a digit.
    state.pendingLength = 0;  // the keypad key typed its digit
    if (state.swallowText) {
        // The flag covers a single text event; the next one is taken as usual.
        state.swallowText = false;
        return out;
    }
    // The length is bounded by SDL's fixed array, even if no terminator is found in it.
    const std::string_view utf8(text.text, strnlen(text.text, sizeof text.text));
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t codePoint = 0;
        // A failed decode skips to the next round without output, so the loop relies on Decode
        // moving pos forward in that case too.
        if (!base::utf8::Decode(utf8, pos, codePoint)) continue;
        const int c = base::cp437::FromUnicode(codePoint);
        // Characters without a code page 437 equivalent are left out. Zero is excluded as well,
        // since KeyQueue::PushKeys takes a zero byte as the start of a two-byte extended key.
        if (c > 0 && out.length < out.chars.size()) out.chars[out.length++] = static_cast<std::uint8_t>(c);
    }
    return out;
}

}  // namespace

KeyOutput MapKeyEvent(const SDL_Event& event, KeyMapState& state) {
    switch (event.type) {
        case SDL_KEYDOWN: return MapKeyDown(event.key, state);
        case SDL_TEXTINPUT: return MapText(event.text, state);
        default: return KeyOutput{};
    }
}

// Drain calls this after handling all queued events: a code still held then had no text to cancel
// it, so it is a navigation key. With nothing held the output is empty.
KeyOutput FlushPending(KeyMapState& state) {
    KeyOutput out;
    TakePending(out, state);
    return out;
}

}  // namespace platform::window
