// The scene in words, for a reader who cannot see the picture.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/spoken.hpp"
#include "lang/text.hpp"
#include "modes/shared.hpp"
#include "scene/view_table.hpp"

namespace modes {

namespace {

const char* OnOff(bool on) { return on ? lang::Tr("on").c_str() : lang::Tr("off").c_str(); }

// "3 pixels away from you" and the like; "none" for none.
void Amount(std::array<char, 48>& out, int amount, const char* forwards, const char* backwards) {
    if (amount == 0) {
        std::snprintf(out.data(), out.size(), "%s", lang::Tr("none").c_str());
    } else {
        std::snprintf(out.data(), out.size(), lang::Tr("%d pixels %s").c_str(), std::abs(amount),
                      amount > 0 ? forwards : backwards);
    }
}

}  // namespace

void DescribeScene() {
    if (!base::spoken::Listening()) return;
    std::array<char, 48> strike{}, dip{};
    Amount(strike, scene.strikeSlip, lang::Tr("away from you").c_str(), lang::Tr("towards you").c_str());
    Amount(dip, scene.dipSlip, lang::Tr("down the fault plane").c_str(), lang::Tr("up the fault plane").c_str());
    const scene::View view = scene::ViewOf(scene.showView);
    const char* panel = view == scene::View::off ? "" : scene::RowOf(view).spoken.c_str();
    std::array<char, 720> text{};  // room for a translation's longer words, in UTF-8
    std::snprintf(text.data(), text.size(),
                  lang::Tr("Dip %d degrees, blocks %d pixels high. The right block's movement along the strike: %s; "
                           "along the dip: %s; step %d pixels. Labels %s, bedding %s, hidden edges %s.%s")
                      .c_str(),
                  scene.dipAngle, scene.blockHeight, strike.data(), dip.data(), scene.stepSize,
                  OnOff(scene.showLabels), OnOff(scene.showBedding), OnOff(scene.showHiddenLines),
                  panel);
    if (scene.focal.active) {
        // The picture looks along the strike of the mechanism taken in.
        const std::size_t used = std::char_traits<char>::length(text.data());
        std::snprintf(text.data() + used, text.size() - used, lang::Tr(" The blocks look along the strike, %03d degrees.").c_str(),
                      scene.focal.strike);
    }
    base::spoken::Describe(text.data());
}

}  // namespace modes
