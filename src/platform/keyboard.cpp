// The keyboard mapping that the window and the page share: a key press turned into DOS codes.
#include "platform/keyboard.hpp"

namespace platform::keyboard {

using dos::Modifier;
using dos::NamedKey;

// Named keys take their code from the single modifier that Precedence picks, while combo
// characters test the held flags directly, so an extra modifier there rules the combination out
// instead of being outranked.
Modifier Precedence(const Modifiers& modifiers) {
    if (modifiers.alt || modifiers.altGr) return Modifier::alt;
    if (modifiers.ctrl) return Modifier::ctrl;
    if (modifiers.shift) return Modifier::shift;
    return Modifier::none;
}

Mapped MapPress(const KeyPress& press) {
    const Modifiers& held = press.modifiers;
    const Modifier modifier = Precedence(held);
    if (press.named) {
        // Ctrl+Alt+Enter switches too, since Alt outranks Ctrl, but F11 with a modifier held goes
        // on to its key code.
        const bool fullscreen = (*press.named == NamedKey::enter && modifier == Modifier::alt) ||
                                (*press.named == NamedKey::f11 && modifier == Modifier::none);
        if (fullscreen) return Mapped{dos::kNoKey, true};
        return Mapped{dos::NamedKeyChars(*press.named, modifier), false};
    }
    const char c = press.combo;
    if (c == 0) return Mapped{};
    // Shift is tested in neither flag, so Ctrl+Shift+c maps like Ctrl+c.
    const bool leftAltOnly = held.alt && !held.altGr && !held.ctrl;
    const bool ctrlOnly = held.ctrl && !held.alt && !held.altGr;
    const bool letter = c >= 'a' && c <= 'z';
    if (leftAltOnly) return Mapped{dos::ModifiedCharChars(c, Modifier::alt), false};
    if (ctrlOnly && letter) return Mapped{dos::ModifiedCharChars(c, Modifier::ctrl), false};
    return Mapped{};
}

}  // namespace platform::keyboard
