// The scene in words, for a reader who cannot see the picture: the whole
// scene, and a short summary of what the last key changed.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/spoken.hpp"
#include "lang/text.hpp"
#include "model/dip.hpp"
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

// The true dip and the side the plane dips to, as the readout shows them.
void DipWords(std::array<char, 96>& out, int16 setDip) {
    const int dip = model::TrueDip(setDip);
    // TRANSLATORS: said to a reader who cannot see the picture: %d is the true dip in degrees.
    switch (model::SideOfDip(setDip)) {
        case model::DipSide::vertical:
            std::snprintf(out.data(), out.size(), lang::Tr("Dip %d degrees, vertical").c_str(), dip);
            break;
        case model::DipSide::towardsRight:
            std::snprintf(out.data(), out.size(), lang::Tr("Dip %d degrees towards the right block").c_str(), dip);
            break;
        case model::DipSide::towardsLeft:
            std::snprintf(out.data(), out.size(), lang::Tr("Dip %d degrees towards the left block").c_str(), dip);
            break;
    }
}

// What the summaries compare: the scene as last told.
struct Told {
    bool known = false;
    int blockHeight = 0, strikeSlip = 0, dipSlip = 0, stepSize = 0, view = 0;
    bool labels = false, bedding = false, hidden = false;
};
Told told;

Told Now() {
    return {true,
            scene.blockHeight,
            scene.strikeSlip,
            scene.dipSlip,
            scene.stepSize,
            scene.showView,
            scene.showLabels,
            scene.showBedding,
            scene.showHiddenLines};
}

void Switch(const char* topic, lang::Text form, bool on) {
    std::array<char, 96> text{};
    std::snprintf(text.data(), text.size(), form.c_str(), OnOff(on));
    base::spoken::SayBrief(topic, text.data());
}

// A summary of each thing that changed since the scene was last told and
// that the mode shows: the dip mode the block size, the move mode the
// movement, the step and the switches; both the view.
void SayWhatChanged(SceneWords mode) {
    const Told now = Now();
    const Told before = told;
    told = now;
    if (!before.known) return;
    const bool moving = mode == SceneWords::move;
    std::array<char, 160> text{};
    if (!moving && now.blockHeight != before.blockHeight) {
        std::snprintf(text.data(), text.size(), lang::Tr("Blocks %d pixels high").c_str(), now.blockHeight);
        base::spoken::SayBrief("size", text.data());
    }
    if (moving && (now.strikeSlip != before.strikeSlip || now.dipSlip != before.dipSlip)) {
        std::array<char, 48> strike{}, dip{};
        Amount(strike, now.strikeSlip, lang::Tr("away from you").c_str(), lang::Tr("towards you").c_str());
        Amount(dip, now.dipSlip, lang::Tr("down the fault plane").c_str(), lang::Tr("up the fault plane").c_str());
        // TRANSLATORS: said after a move: each %s is an amount such as "3 pixels away from you" or "none".
        std::snprintf(text.data(), text.size(), lang::Tr("Strike slip %s, dip slip %s").c_str(), strike.data(),
                      dip.data());
        base::spoken::SayBrief("movement", text.data());
    }
    if (moving && now.stepSize != before.stepSize) {
        std::snprintf(text.data(), text.size(), lang::Tr("Step %d pixels").c_str(), now.stepSize);
        base::spoken::SayBrief("step", text.data());
    }
    // TRANSLATORS: said when a key switched them: %s is "on" or "off".
    if (moving && now.labels != before.labels) Switch("labels", lang::Tr("Labels %s"), now.labels);
    if (moving && now.bedding != before.bedding) Switch("bedding", lang::Tr("Bedding %s"), now.bedding);
    if (moving && now.hidden != before.hidden) Switch("hidden", lang::Tr("Hidden edges %s"), now.hidden);
    if (now.view != before.view) {
        const scene::View view = scene::ViewOf(static_cast<std::uint8_t>(now.view));
        std::snprintf(text.data(), text.size(), lang::Tr("View: %s").c_str(), scene::RowOf(view).name.c_str());
        base::spoken::SayBrief("view", text.data());
    }
}

}  // namespace

void SayDip() {
    if (!base::spoken::Listening()) return;
    std::array<char, 96> dip{};
    DipWords(dip, scene.dipAngle);
    base::spoken::SayBrief("dip", dip.data());
}

void DescribeScene(SceneWords mode) {
    if (!base::spoken::Listening()) return;
    SayWhatChanged(mode);
    std::array<char, 48> strike{}, dip{};
    Amount(strike, scene.strikeSlip, lang::Tr("away from you").c_str(), lang::Tr("towards you").c_str());
    Amount(dip, scene.dipSlip, lang::Tr("down the fault plane").c_str(), lang::Tr("up the fault plane").c_str());
    std::array<char, 96> dipWords{};
    DipWords(dipWords, scene.dipAngle);
    const scene::View view = scene::ViewOf(scene.showView);
    const char* panel = view == scene::View::off ? "" : scene::RowOf(view).spoken.c_str();
    std::array<char, 720> text{};  // room for a translation's longer words, in UTF-8
    // TRANSLATORS: the scene in words for a reader who cannot see it: the first %s is the dip ("Dip 45 degrees towards the right block").
    std::snprintf(text.data(), text.size(),
                  lang::Tr("%s, blocks %d pixels high. The right block's movement along the strike: %s; "
                           "along the dip: %s; step %d pixels. Labels %s, bedding %s, hidden edges %s.%s")
                      .c_str(),
                  dipWords.data(), scene.blockHeight, strike.data(), dip.data(), scene.stepSize,
                  OnOff(scene.showLabels), OnOff(scene.showBedding), OnOff(scene.showHiddenLines), panel);
    if (scene.marker.on) {
        // The marker bed as its readout gives it, in the map's geography.
        const std::size_t used = std::char_traits<char>::length(text.data());
        const int direction = ((scene.marker.dipDirection + scene.focal.strike) % 360 + 360) % 360;
        std::snprintf(text.data() + used, text.size() - used,
                      lang::Tr(" A marker bed dips %d degrees towards %03d degrees.").c_str(), scene.marker.dip, direction);
    }
    if (scene.focal.active) {
        // The picture looks along the strike of the mechanism taken in.
        const std::size_t used = std::char_traits<char>::length(text.data());
        std::snprintf(text.data() + used, text.size() - used, lang::Tr(" The blocks look along the strike, %03d degrees.").c_str(),
                      scene.focal.strike);
    }
    base::spoken::Describe(text.data());
}

}  // namespace modes
