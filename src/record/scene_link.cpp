// The scene's keys, kept short, and the script made of them.
#include "record/scene_link.hpp"

#include <algorithm>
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
constexpr std::string_view kDigits = "0123456789";
std::size_t openHelp = kMaxSteps;  // the help step whose box is open, if any

// What the last movement key (an arrow or Home) did to the steps, for the
// Backspace that undoes it: a new step pushed, one counted up (the same key)
// or down (its opposite), or one dropped (the count come to 0).
enum class Effect : std::uint8_t { none, pushed, merged, cancelled, dropped };
struct LastMove {
    Effect effect = Effect::none;
    std::size_t at = 0;         // the step it changed
    Step before{};              // that step before it (merged, cancelled, dropped)
    std::uint8_t stepSize = 0;  // the scene's step when it moved
};
LastMove lastMove;

constexpr bool Moves(std::uint8_t key) {
    return key == keys::Up || key == keys::Down || key == keys::Left || key == keys::Right || key == keys::Home;
}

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
        case keys::Home: return "Home";
        case keys::Backspace: return "Backspace";
        case keys::Enter: return "Enter";
        case keys::Esc: return "Esc";
        case keys::Delete: return "Del";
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
        // Typed into the dip mode's prompt for a mechanism, and Ins, which swaps the nodal planes.
        case '/': return "/";
        case ' ': return "code:32";
        case keys::Ins: return "Ins";
        default:
            if (key >= keys::Digit0 && key <= keys::Digit9) return kDigits.substr(key - keys::Digit0, 1);
            return {};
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

// Keeps the key in the steps: merged into the last step, dropped with its
// opposite, or pushed.
void Keep(std::uint8_t key) {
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

// The steps shifted by one from `at`: up (a step let in there) or down (the step there gone).
void ShiftFrom(std::size_t at, bool up) {
    const auto from = steps.begin() + static_cast<std::ptrdiff_t>(at);
    const auto end = steps.begin() + static_cast<std::ptrdiff_t>(used);
    if (up) {
        std::copy_backward(from, end, end + 1);
        ++used;
    } else {
        std::copy(from + 1, end, from);
        --used;
    }
    if (openHelp < kMaxSteps && openHelp >= at) openHelp = up ? openHelp + 1 : openHelp - 1;
}

// Whether a step from `from` on opened or closed something.
bool KeptFrom(std::size_t from) {
    for (std::size_t i = from; i < used; ++i) {
        if (steps[i].kept) return true;
    }
    return false;
}

// The steps put back as they were before the movement key: nothing that
// came after it depends on the movement.
void TakeBack(const LastMove& move) {
    switch (move.effect) {
        case Effect::none:
            return;
        case Effect::merged:
        case Effect::cancelled:
            steps[move.at] = move.before;
            return;
        case Effect::dropped:
            if (used == kMaxSteps) {
                overflow = true;
                return;
            }
            ShiftFrom(move.at, true);
            steps[move.at] = move.before;
            return;
        case Effect::pushed:
            ShiftFrom(move.at, false);
            return;
    }
}

// A movement key that cancelled a step of its opposite, undone after a
// report or a box that saw the movement: that opposite once more, by the
// step it moved with, the step put back after it.
void Redo(const LastMove& move) {
    const int now = scene.stepSize, then = move.stepSize;
    const std::uint8_t towards = now > then ? keys::Minus : keys::Plus, back = now > then ? keys::Plus : keys::Minus;
    for (int i = 0; i < std::abs(now - then); ++i) Keep(towards);
    Keep(move.before.key);
    for (int i = 0; i < std::abs(now - then); ++i) Keep(back);
}

// Backspace undid the last movement key. Where nothing after it opened or
// closed anything, its effect on the steps is taken back; else the script
// undoes it as the mode did: with a Backspace of its own after a key that
// the script presses too, or by moving back.
void UndoLastMove() {
    const LastMove move = lastMove;
    lastMove = LastMove{};
    if (move.effect == Effect::none || move.at > used) return;
    if (!KeptFrom(move.effect == Effect::dropped ? move.at : move.at + 1)) return TakeBack(move);
    switch (move.effect) {
        case Effect::none:
            return;
        case Effect::pushed:
        case Effect::merged:
            return Push(keys::Backspace, false);
        case Effect::cancelled:
        case Effect::dropped:
            return Redo(move);
    }
}

}  // namespace

void Reset() {
    used = 0;
    openHelp = kMaxSteps;
    lastMove = LastMove{};
    started = false;
    overflow = false;
}

void Changed(std::uint8_t key) {
    if (key == keys::Backspace) return UndoLastMove();
    const std::size_t usedBefore = used;
    const Step lastBefore = used > 0 ? steps[used - 1] : Step{};
    Keep(key);
    if (!Moves(key) || overflow) return;
    Effect effect = Effect::pushed;
    if (used < usedBefore) effect = Effect::dropped;
    else if (used == usedBefore) effect = lastBefore.key == key ? Effect::merged : Effect::cancelled;
    lastMove = LastMove{effect, effect == Effect::pushed ? usedBefore : usedBefore - 1, lastBefore, scene.stepSize};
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
    // The full description opened and closed again changes nothing: it leaves no step.
    if (!overflow && used > 0 && steps[used - 1].kept && steps[used - 1].key == keys::F8) {
        --used;
        return;
    }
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
