// The input and sound services: key waits and reads, the beep, file probes and the help hook.
#include "input/services.hpp"

#include <array>
#include <string>

#include "base/files.hpp"
#include "base/spoken.hpp"
#include "platform/backend.hpp"

namespace input {

namespace {

WaitObserver waitObserver = nullptr;
BeepObserver beepObserver = nullptr;
bool scanCodePending = false;  // the last character read was the 0 of an extended key

constexpr std::array<std::string_view, 15> kWaitNames = {
    "title", "dip", "move", "quit", "help", "report", "description", "practiceSet", "question", "mark", "score",
    "endPractice", "marker", "earthquakes", "mechanism"};
static_assert(kWaitNames.size() == static_cast<std::size_t>(Wait::mechanism) + 1, "a name for every wait");

constexpr int kBeepHertz = 500;
constexpr int kBeepMilliseconds = 100;

}  // namespace

std::string_view WaitName(Wait wait) { return kWaitNames[static_cast<std::size_t>(wait)]; }

void SetObservers(WaitObserver onWait, BeepObserver onBeep) {
    waitObserver = onWait;
    beepObserver = onBeep;
}

void InitServices() {
    scanCodePending = false;
}

std::uint8_t ReadChar(Wait wait) {
    const bool newKeyPress = !scanCodePending;
    if (newKeyPress && waitObserver != nullptr) waitObserver(wait);
    if (newKeyPress) base::spoken::Waiting(WaitName(wait));
    const std::uint8_t c = platform::Current().ReadKey();
    scanCodePending = newKeyPress && c == 0;
    return c;
}

std::uint8_t ReadKey(Wait wait, KeyCase keyCase) {
    const std::uint8_t c = ReadChar(wait);
    if (c == 0) return ReadChar(wait);
    const bool lower = c >= 'a' && c <= 'z';
    return keyCase == KeyCase::upperCased && lower ? static_cast<std::uint8_t>(c - 'a' + 'A') : c;
}

KeyPress ReadKeyPress(Wait wait) {
    const std::uint8_t c = ReadChar(wait);
    if (c == 0) return {ReadChar(wait), true};
    return {c, false};
}

void WaitForKey(Wait wait) {
    // The back end's read blocks on its event queue, so no polling is needed
    // before it; both characters of an extended key are consumed.
    if (ReadChar(wait) == 0) ReadChar(wait);
}

void Beep() {
    if (beepObserver != nullptr) beepObserver();
    if (!platform::Installed()) return;
    platform::Backend& backend = platform::Current();
    backend.ToneOn(kBeepHertz);
    backend.Delay(kBeepMilliseconds);
    backend.ToneOff();
}

bool FileExists(std::string_view name) {
    if (name.empty() || !base::files::NamesFit(name)) return false;
    const std::string path(name);
    if (!base::files::IsRegularFile(path)) return false;
    // A file whose name starts with a dot is hidden and is not found.
    const auto slash = path.find_last_of('/');
    const std::string_view base = slash == std::string::npos ? name : name.substr(slash + 1);
    return !base.empty() && base.front() != '.';
}

}  // namespace input
