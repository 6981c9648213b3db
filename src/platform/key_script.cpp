// Key scripts: the key presses of a run written as text, parsed and read.
#include "platform/key_script.hpp"

#include <optional>
#include <utility>

#include "base/cp437.hpp"
#include "base/files.hpp"
#include "base/quote.hpp"
#include "base/utf8.hpp"

namespace platform {

namespace {

// A fixed ASCII set, so the split into tokens does not depend on the locale. The bytes of a
// multi-byte UTF-8 character are all 0x80 or above and match none of these, so such a character is
// not cut in two.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// ASCII letters only; other bytes come back unchanged.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

// A text equal to the prefix matches too, so callers must cope with an empty rest, as in "Shift+"
// or "snap:".
bool StartsWithName(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && SameName(text.substr(0, prefix.size()), prefix);
}

// Empty text is not a number, which is why "code:" with nothing after it is refused.
bool AllDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// A decimal number of at most `max`; nullopt when it is not one.
std::optional<std::uint32_t> ParseNumber(std::string_view text, std::uint32_t max) {
    // Ten digits give at most 9,999,999,999, so the 64-bit sum below cannot overflow before it is
    // compared with `max`. Leading zeros count towards the ten.
    if (!AllDigits(text) || text.size() > 10) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) value = value * 10 + static_cast<std::uint64_t>(c - '0');
    if (value > max) return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

std::optional<dos::NamedKey> FindNamedKey(std::string_view name) {
    for (std::size_t i = 0; i < dos::kKeyNames.size(); ++i) {
        // The index becomes the enumerator, so kKeyNames must stay in the order of NamedKey.
        if (SameName(name, dos::kKeyNames[i])) return static_cast<dos::NamedKey>(i);
    }
    return std::nullopt;
}

// A token that is exactly one character: one byte, or one UTF-8 character
// that code page 437 has.
std::optional<std::uint8_t> SingleCharacter(std::string_view token) {
    // A lone byte is taken as the character code itself, without decoding, even at 0x80 and above.
    if (token.size() == 1) return static_cast<std::uint8_t>(token[0]);
    std::size_t pos = 0;
    char32_t codePoint = 0;
    if (!base::utf8::Decode(token, pos, codePoint) || pos != token.size()) return std::nullopt;
    const int c = base::cp437::FromUnicode(codePoint);
    if (c < 0) return std::nullopt;
    return static_cast<std::uint8_t>(c);
}

struct ModifierName {
    std::string_view prefix;
    dos::Modifier modifier;
};
// ParseStep takes off one prefix only: "Ctrl+Alt+A" leaves "Alt+A", which is neither a key name
// nor one character, and is refused.
constexpr std::array<ModifierName, 3> kModifiers = {{
    {"Shift+", dos::Modifier::shift},
    {"Ctrl+", dos::Modifier::ctrl},
    {"Alt+", dos::Modifier::alt},
}};

// One token without its repeat count. A snap's file name is left in `snapPath`.
bool ParseStep(std::string_view token, ScriptStep& step, std::string_view& snapPath, std::string& error) {
    if (const auto c = SingleCharacter(token)) {
        step.key = dos::Plain(*c);
        return true;
    }
    if (StartsWithName(token, "code:") || StartsWithName(token, "ext:")) {
        const bool extended = Lower(token[0]) == 'e';
        // The prefixes differ in length: 4 for "ext:", 5 for "code:". "ext:72" gives 0 then 72,
        // the same codes as Up.
        const auto value = ParseNumber(token.substr(extended ? 4 : 5), 255);
        if (!value) {
            error = "key script: " + base::Quoted(token) + " needs a number 0..255";
            return false;
        }
        const auto code = static_cast<std::uint8_t>(*value);
        step.key = extended ? dos::Extended(code) : dos::Plain(code);
        return true;
    }
    if (StartsWithName(token, "snap:")) {
        step.kind = ScriptStep::Kind::snap;
        // A view into the script text, in its original letter case; ParseKeyScript copies it into
        // snapPaths.
        snapPath = token.substr(5);
        if (snapPath.empty()) {
            error = "key script: " + base::Quoted(token) + " needs a file name";
            return false;
        }
        return true;
    }
    dos::Modifier modifier = dos::Modifier::none;
    std::string_view name = token;
    for (const ModifierName& m : kModifiers) {
        if (StartsWithName(token, m.prefix)) {
            modifier = m.modifier;
            name = token.substr(m.prefix.size());
            break;
        }
    }
    if (const auto key = FindNamedKey(name)) {
        // No check for kNoKey is needed because kNamedCodes has a code in every column. Shift+Tab,
        // for example, gives 0 then 15.
        step.key = dos::NamedKeyChars(*key, modifier);
        return true;
    }
    // Without a modifier, a one-byte token has already been typed as it stands. Here Ctrl+A gives
    // 1 and Alt+1 gives 0 then 120, while Shift+1 has no code and ends in the error below.
    if (modifier != dos::Modifier::none && name.size() == 1) {
        step.key = dos::ModifiedCharChars(name[0], modifier);
        if (step.key.length != 0) return true;
        error = "key script: " + base::Quoted(token) + " has no key code";
        return false;
    }
    error = "key script: unknown key " + base::Quoted(token);
    return false;
}

// Splits "TOKEN*K" into the token and K; a token without a count repeats once.
bool SplitRepeat(std::string_view token, std::string_view& base, std::uint32_t& repeat, std::string& error) {
    base = token;
    repeat = 1;
    // The last star counts, so "**3" is the star key three times. A star in first place is never a
    // separator: "*" types itself, and "*3" stays whole and fails later as an unknown key.
    const std::size_t star = token.rfind('*');
    if (star == std::string_view::npos || star == 0) return true;
    const std::string_view count = token.substr(star + 1);
    // "snap:a*b.png" keeps its star, but an empty count, as in "Down*", goes on to the error
    // below.
    if (!count.empty() && !AllDigits(count)) return true;  // a '*' inside the token itself
    const auto value = ParseNumber(count, kMaxRepeat);
    if (!value || *value == 0) {
        error = "key script: " + base::Quoted(token) + " needs a repeat count 1.." + std::to_string(kMaxRepeat);
        return false;
    }
    base = token.substr(0, star);
    repeat = *value;
    return true;
}

}  // namespace

// The result is built in a local and moved out only at the end, so a failed parse leaves `script`
// as it was. Empty or blank text is a valid script without steps.
bool ParseKeyScript(std::string_view text, KeyScript& script, std::string& error) {
    KeyScript parsed;
    std::size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && IsSpace(text[pos])) ++pos;
        const std::size_t start = pos;
        while (pos < text.size() && !IsSpace(text[pos])) ++pos;
        // Only white space was left after the last token.
        if (pos == start) break;
        const std::string_view token = text.substr(start, pos - start);
        std::string_view base;
        std::string_view snapPath;
        ScriptStep step;
        if (!SplitRepeat(token, base, step.repeat, error) || !ParseStep(base, step, snapPath, error)) return false;
        // A snap costs far more than a key press: both count in the limit
        // of steps, and snaps have a limit of their own.
        parsed.keyPresses += step.repeat;
        // Tested after every token, each of which adds at most kMaxRepeat, so the sum stays small
        // and a merged step's repeat fits its 32 bits.
        if (parsed.keyPresses > kMaxScriptKeyPresses) {
            error = "key script: more than " + std::to_string(kMaxScriptKeyPresses) + " key presses and snaps";
            return false;
        }
        if (step.kind == ScriptStep::Kind::snap) {
            parsed.snaps += step.repeat;
            if (parsed.snaps > kMaxScriptSnaps) {
                error = "key script: more than " + std::to_string(kMaxScriptSnaps) + " snaps";
                return false;
            }
            // The index is taken before the path is appended, so it points at the new entry. Each
            // snap token gets its own entry, even when a file name occurs twice.
            step.snap = static_cast<std::uint32_t>(parsed.snapPaths.size());
            parsed.snapPaths.emplace_back(snapPath);
            parsed.steps.push_back(step);
            continue;
        }
        ScriptStep* last = parsed.steps.empty() ? nullptr : &parsed.steps.back();
        // Keys are compared by code, not by spelling: "a a*3" becomes one step with repeat 4, and
        // "Ctrl+A code:1" one with repeat 2. A snap in between keeps equal keys apart, which
        // preserves the moment it is taken.
        if (last != nullptr && last->kind == ScriptStep::Kind::key && last->key == step.key) {
            last->repeat += step.repeat;  // within the key press limit, so no overflow
        } else {
            parsed.steps.push_back(step);
        }
    }
    script = std::move(parsed);
    return true;
}

namespace {

// Reads the descriptor to its end, at most kMaxScriptBytes. `what` names the
// source in messages.
bool ReadAll(int fd, const std::string& what, std::string& text, std::string& error) {
    std::string reason;
    if (!base::files::ReadWhole(fd, kMaxScriptBytes, text, reason)) {
        error = "cannot read the key script from " + what + ": " + reason;
        return false;
    }
    // Exactly kMaxScriptBytes is still accepted; the shift by 20 turns bytes into MiB for the
    // message.
    if (text.size() > kMaxScriptBytes) {
        error = "key script: " + what + " is longer than " + std::to_string(kMaxScriptBytes >> 20) + " MiB";
        return false;
    }
    return true;
}

}  // namespace

bool ReadScriptSource(std::string_view source, std::string& text, std::string& error) {
    // A source of just "-" is therefore not the minus key; "-*1" or "code:45" types that. Likewise
    // a leading '@' always means a file, so a script that begins with this key can use "code:64".
    if (source == "-") return ReadAll(base::files::kStandardInput, "standard input", text, error);
    if (source.empty() || source.front() != '@') {
        if (source.size() > kMaxScriptBytes) {
            error = "key script: the script is longer than " + std::to_string(kMaxScriptBytes >> 20) + " MiB";
            return false;
        }
        text = std::string(source);
        return true;
    }
    const std::string path(source.substr(1));
    if (path.empty()) {
        error = "key script: \"@\" needs a file name";
        return false;
    }
    // The escaped form is for messages; the file is opened by the unescaped path.
    const std::string what = base::Escaped(path, base::kWhole);
    int fd = -1;
    if (!base::files::OpenStream(path, what, fd, error)) {
        error.insert(0, "key script: ");
        return false;
    }
    // The result is held back so that the descriptor is closed after a failed read too. Standard
    // input, read above, is left open.
    const bool read = ReadAll(fd, what, text, error);
    base::files::Close(fd);
    return read;
}

bool LoadKeyScript(std::string_view source, KeyScript& script, std::string& error) {
    std::string text;
    // A source that cannot be read is not parsed, and `error` keeps the message of the step that
    // failed.
    return ReadScriptSource(source, text, error) && ParseKeyScript(text, script, error);
}

}  // namespace platform
