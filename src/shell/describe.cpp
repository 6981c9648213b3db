// The scene in words, for a reader who cannot see the picture.
#include <array>
#include <cstdio>
#include <cstdlib>

#include "base/spoken.hpp"
#include "shell/modes.hpp"
#include "shell/state.hpp"

namespace shell {

namespace {

const char* OnOff(bool on) { return on ? "on" : "off"; }

// "3 pixels away from you" and the like; "none" for none.
void Amount(std::array<char, 48>& out, int amount, const char* forwards, const char* backwards) {
    if (amount == 0) {
        std::snprintf(out.data(), out.size(), "none");
    } else {
        // The words carry the direction, so the number loses its sign: a strikeSlip of -3 becomes
        // "3 pixels towards you".
        std::snprintf(out.data(), out.size(), "%d pixels %s", std::abs(amount), amount > 0 ? forwards : backwards);
    }
}

}  // namespace

void DescribeScene() {
    // The dip mode calls this on each pass before it waits for a key, so the formatting is skipped
    // when nobody listens.
    if (!base::spoken::Listening()) return;
    std::array<char, 48> strike{}, dip{};
    Amount(strike, scene.strikeSlip, "away from you", "towards you");
    Amount(dip, scene.dipSlip, "down the fault plane", "up the fault plane");
    // Each sentence brings its own leading blank, as the format puts it straight after the full
    // stop; view 0 adds nothing.
    constexpr std::array<const char*, 3> kViews = {"", " The panel shows the fault plane.", " The panel shows the stereonet."};
    std::array<char, 360> text{};
    // A showView of 3 or more would read past the end of kViews, so it falls back to the empty
    // entry 0.
    std::snprintf(text.data(), text.size(),
                  "Dip %d degrees, blocks %d pixels high. The right block's movement along the strike: %s; "
                  "along the dip: %s; step %d pixels. Labels %s, bedding %s, hidden edges %s.%s",
                  scene.dipAngle, scene.blockHeight, strike.data(), dip.data(), scene.stepSize,
                  OnOff(scene.showLabels), OnOff(scene.showBedding), OnOff(scene.showHiddenLines),
                  kViews[scene.showView < kViews.size() ? scene.showView : 0]);
    base::spoken::Describe(text.data());
}

}  // namespace shell
