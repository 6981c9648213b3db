// The script player and the back end that plays it in front of another.
#include "platform/scripted.hpp"

#include <utility>

namespace platform {

// Puts scripted characters and snaps ahead of the wrapped back end's keys. ReadKey pulls steps
// from the player until one yields a character; the end step, or ScriptStopped thrown by the inner
// Played, clears playing_ for good, and later reads go straight to the inner back end.
ScriptPlayer::ScriptPlayer(KeyScript script) : script_(std::move(script)) {}

ScriptPlayer::Step ScriptPlayer::Next() {
    if (step_ >= script_.steps.size()) return Step{};
    const ScriptStep& current = script_.steps[step_];
    Step result;
    if (current.kind == ScriptStep::Kind::snap) {
        result.kind = Step::Kind::snap;
        result.snapPath = &script_.snapPaths[current.snap];
    } else {
        result.kind = Step::Kind::character;
        result.character = current.key.chars[charIndex_];
        // A repetition counts only after the key's last character: two characters with repeat 3
        // take six calls before step_ moves.
        if (++charIndex_ < current.key.length) return result;
        charIndex_ = 0;
    }
    if (++played_ >= current.repeat) {
        played_ = 0;
        ++step_;
    }
    return result;
}

ScriptedBackend::ScriptedBackend(Backend& inner, KeyScript script, SnapWriter snap)
    : inner_(inner), player_(std::move(script)), snap_(snap) {}

std::uint8_t ScriptedBackend::ReadKey() {
    while (playing_) {
        StopIfSignalled();
        const ScriptPlayer::Step step = player_.Next();
        switch (step.kind) {
            case ScriptPlayer::Step::Kind::character:
                try {
                    inner_.Played(step.character);
                } catch (const ScriptStopped&) {
                    // The break leaves only the switch; the cleared flag ends the loop, and this
                    // character is dropped.
                    playing_ = false;
                    break;
                }
                return step.character;
            case ScriptPlayer::Step::Kind::snap:
                if (snap_ != nullptr) snap_(*step.snapPath);
                break;
            case ScriptPlayer::Step::Kind::end:
                playing_ = false;  // the wrapped back end's keys take over
                break;
        }
    }
    return inner_.ReadKey();
}

}  // namespace platform
