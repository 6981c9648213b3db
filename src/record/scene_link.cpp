// The scene's keys, kept short, and the script made of them.
#include "record/scene_link.hpp"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "input/keys.hpp"
#include "scene/scene.hpp"
#include "scene/view_table.hpp"

namespace record::scene_link {

using scene::scene;
namespace keys = input::keys;

namespace {

struct Step {
    std::uint8_t key;
    bool kept;  // opened or closed something: never merged or dropped
    std::uint32_t count;
    int page = 0;   // F1: the help page it opened at
    int turns = 0;  // F1: pages turned on (back when negative) before it closed
};

constexpr std::size_t kMaxSteps = 2048;
std::array<Step, kMaxSteps> steps{};
std::size_t used = 0;
bool started = false;   // the title has been passed
bool overflow = false;  // more steps than kept: no script

constexpr std::uint8_t kClose = 'x';  // any key closes a help page or a report
constexpr std::uint8_t kPgUp = 73;
std::size_t openHelp = kMaxSteps;  // the help step whose box is open, if any

// The key that undoes this one when pressed right after it; 0 for none.
constexpr std::uint8_t Opposite(std::uint8_t key) {
    switch (key) {
        case keys::Up: return keys::Down;
        case keys::Down: return keys::Up;
        case keys::Left: return keys::Right;
        case keys::Right: return keys::Left;
        case keys::F5: return keys::F6;
        case keys::F6: return keys::F5;
        case keys::Plus: return keys::Minus;
        case keys::Minus: return keys::Plus;
        case keys::F2: case keys::F3: case keys::F7: return key;  // switches
        default: return 0;
    }
}

// How many presses of this key in a row come back to where they began; 0 for none.
// F9 turns through the views.
constexpr std::uint32_t Cycle(std::uint8_t key) { return key == keys::F9 ? scene::kViewCount : 0; }

// The script's name for a key code as the modes take it.
std::string_view Name(std::uint8_t key) {
    switch (key) {
        case keys::Up: return "Up";
        case keys::Down: return "Down";
        case keys::Left: return "Left";
        case keys::Right: return "Right";
        case keys::Enter: return "Enter";
        case keys::Esc: return "Esc";
        case keys::Plus: return "+";
        case keys::Minus: return "-";
        case keys::F1: return "F1";
        case keys::F2: return "F2";
        case keys::F3: return "F3";
        case keys::F4: return "F4";
        case keys::F5: return "F5";
        case keys::F6: return "F6";
        case keys::F7: return "F7";
        case keys::F8: return "F8";
        case keys::F9: return "F9";
        case keys::PgDn: return "PgDn";
        case kPgUp: return "PgUp";
        case keys::F10: return "F10";
        case keys::Yes: return "y";
        case keys::No: return "n";
        case kClose: return "x";
        default: return {};
    }
}

void Push(std::uint8_t key, bool kept) {
    if (used == kMaxSteps) {
        overflow = true;
        return;
    }
    steps[used++] = Step{key, kept, 1};
}

// The pages the help box of step i was turned, as keys after its F1: so far
// when it is still open.
int Turns(std::size_t i) { return i == openHelp ? scene.helpPage - steps[i].page : steps[i].turns; }

}  // namespace

void Reset() {
    used = 0;
    openHelp = kMaxSteps;
    started = false;
    overflow = false;
}

void Changed(std::uint8_t key) {
    if (used > 0 && !steps[used - 1].kept) {
        Step& last = steps[used - 1];
        if (last.key == key && Opposite(key) != key) {
            if (++last.count == Cycle(key)) --used;
            return;
        }
        if (Opposite(last.key) == key) {
            if (--last.count == 0) --used;
            return;
        }
    }
    Push(key, false);
}

void Started() { started = true; }

void Opened(std::uint8_t key) { Push(key, true); }

void OpenedHelp() {
    Push(keys::F1, true);
    if (overflow) return;
    openHelp = used - 1;
    steps[openHelp].page = scene.helpPage;
}

void Closed() {
    if (openHelp < used) steps[openHelp].turns = scene.helpPage - steps[openHelp].page;
    openHelp = kMaxSteps;
    Push(kClose, true);
}

bool Script(std::span<char> out) {
    if (out.empty()) return false;
    out[0] = '\0';
    if (overflow) return false;
    std::size_t at = 0;
    auto append = [&](std::string_view name, std::uint32_t count) {
        const int n = count > 1 ? std::snprintf(out.data() + at, out.size() - at, "%s%.*s*%u", at ? " " : "",
                                                static_cast<int>(name.size()), name.data(), count)
                                : std::snprintf(out.data() + at, out.size() - at, "%s%.*s", at ? " " : "",
                                                static_cast<int>(name.size()), name.data());
        if (n < 0 || static_cast<std::size_t>(n) >= out.size() - at) return false;
        at += static_cast<std::size_t>(n);
        return true;
    };
    if (!started) return true;
    bool fits = append("x", 1);  // the title screen takes any key
    for (std::size_t i = 0; fits && i < used; ++i) {
        const std::string_view name = Name(steps[i].key);
        fits = !name.empty() && append(name, steps[i].count);
        const int turns = steps[i].key == keys::F1 ? Turns(i) : 0;
        if (fits && turns != 0) fits = append(turns > 0 ? "PgDn" : "PgUp", static_cast<std::uint32_t>(std::abs(turns)));
    }
    if (!fits) out[0] = '\0';
    return fits;
}

}  // namespace record::scene_link
