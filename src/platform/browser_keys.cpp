// The page's keyboard: DOM keydown events turned into DOS key characters.
#include "platform/browser_keys.hpp"

#include <array>
#include <optional>
#include <utility>

#include "base/cp437.hpp"
#include "base/utf8.hpp"
#include "platform/keyboard.hpp"

namespace platform::browser {

namespace {

using dos::NamedKey;

// DOM key names of the keys that have a name of their own.
constexpr std::array<std::pair<std::string_view, NamedKey>, 27> kDomNames = {{
    {"Enter", NamedKey::enter},     {"Escape", NamedKey::esc},         {"Esc", NamedKey::esc},
    {"Tab", NamedKey::tab},         {"Backspace", NamedKey::backspace}, {"ArrowUp", NamedKey::up},
    {"ArrowDown", NamedKey::down},  {"ArrowLeft", NamedKey::left},     {"ArrowRight", NamedKey::right},
    {"Home", NamedKey::home},       {"End", NamedKey::end},            {"PageUp", NamedKey::pgUp},
    {"PageDown", NamedKey::pgDn},   {"Insert", NamedKey::ins},         {"Delete", NamedKey::del},
    {"F1", NamedKey::f1},           {"F2", NamedKey::f2},              {"F3", NamedKey::f3},
    {"F4", NamedKey::f4},           {"F5", NamedKey::f5},              {"F6", NamedKey::f6},
    {"F7", NamedKey::f7},           {"F8", NamedKey::f8},              {"F9", NamedKey::f9},
    {"F10", NamedKey::f10},         {"F11", NamedKey::f11},            {"F12", NamedKey::f12},
}};

std::optional<NamedKey> NamedKeyOf(std::string_view key) {
    for (const auto& [name, named] : kDomNames) {
        if (name == key) return named;
    }
    return std::nullopt;
}

constexpr bool IsComboCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '=';
}

// The key's character for Alt and Ctrl combinations: its key name when that
// is a Latin letter, digit, '-' or '=', else the key's place on a US keyboard.
char ComboCharacter(const DomKey& event) {
    if (event.key.size() == 1) {
        char c = event.key[0];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (IsComboCharacter(c)) return c;
    }
    const std::string_view code = event.code;
    if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z') {
        return static_cast<char>(code[3] - 'A' + 'a');
    }
    if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9') return code[5];
    if (code == "Minus") return '-';
    if (code == "Equal") return '=';
    return 0;
}

// The code page 437 character of a key name that is one character.
dos::KeyChars TypedChars(std::string_view key) {
    std::size_t pos = 0;
    char32_t codePoint = 0;
    if (!base::utf8::Decode(key, pos, codePoint) || pos != key.size()) return dos::kNoKey;
    const int c = base::cp437::FromUnicode(codePoint);
    return c > 0 ? dos::Plain(static_cast<std::uint8_t>(c)) : dos::kNoKey;
}

}  // namespace

PageKey MapDomKey(const DomKey& event) {
    const bool ctrl = event.ctrl && !event.altGraph;
    if (ctrl || event.meta || event.key == "Tab") return PageKey{};
    const keyboard::Modifiers modifiers{event.shift, false, event.alt && !event.altGraph, event.altGraph};
    const std::optional<NamedKey> named = NamedKeyOf(event.key);
    const keyboard::Mapped mapped = keyboard::MapPress({named, named ? '\0' : ComboCharacter(event), modifiers});
    if (mapped.toggleFullscreen) return PageKey{dos::kNoKey, true, true};
    dos::KeyChars chars = mapped.chars;
    if (chars.length == 0 && !named) chars = TypedChars(event.key);
    return PageKey{chars, false, chars.length != 0};
}

}  // namespace platform::browser
