// F3 in the dip-setting mode: the marker bed's dip and dip direction.
#include "base/spoken.hpp"
#include "model/marker_bed.hpp"
#include "modes/modes.hpp"
#include "modes/shared.hpp"
#include "render/blocks.hpp"
#include "render/view_panel.hpp"
#include "screens/marker_readout.hpp"

namespace modes {

namespace {

// Left/Right turn the dip direction, Up/Down set the dip, Enter keeps it,
// Del switches the bed off, Esc leaves it as it was. (The typed characters
// of the same codes act as them: K M H P and S.)
constexpr std::array<byte, 7> kMarkerKeys = {keys::Left, keys::Right, keys::Up, keys::Down, keys::Enter, keys::Delete, keys::Esc};

void Show(const scene::MarkerSetting& marker, int color) {
    screens::DrawMarkerSettingLines(marker, color);
    if (marker.on) screens::DrawMarkerReadout(screens::FormMarkerReadout(marker, scene.focal.strike), color);
}

// The footwall drawn again with the bed as `now`, and the views' panel with it.
void Redraw(const scene::MarkerSetting& now) {
    render::EraseFootwall();
    scene.marker = now;
    render::DrawFootwall(scene.drawColor);
    render::DrawViewPanel(scene.showView, scene.dipAngle, 0, 0);
}

scene::MarkerSetting Stepped(scene::MarkerSetting m, byte key) {
    switch (key) {
        case keys::Left: m.dipDirection = numbers::Checked<int16>((m.dipDirection + 360 - model::kMarkerTurnStep) % 360); break;
        case keys::Right: m.dipDirection = numbers::Checked<int16>((m.dipDirection + model::kMarkerTurnStep) % 360); break;
        case keys::Up: m.dip = numbers::Checked<int16>(m.dip - model::kMarkerDipStep); break;
        case keys::Down: m.dip = numbers::Checked<int16>(m.dip + model::kMarkerDipStep); break;
        default: break;
    }
    return m;
}

}  // namespace

void SetMarkerBed() {
    const scene::MarkerSetting before = scene.marker;
    scene::MarkerSetting setting = before;
    setting.on = true;
    if (!before.on) Redraw(setting);
    // The link to the scene presses what was pressed here: F3, the steps
    // taken (a step and its opposite cancel), the key that ended it.
    scene_link::Opened(keys::F3);
    for (;;) {
        Show(setting, 15);
        base::spoken::Say(screens::FormMarkerReadout(setting, scene.focal.strike).data());
        byte key = 0;
        do {
            key = input::ReadModeKey(input::Wait::marker, false);
        } while (!keys::In(kMarkerKeys, key));
        const scene::MarkerSetting next = Stepped(setting, key);
        const bool refused = (key == keys::Up && setting.dip <= 0) || (key == keys::Down && setting.dip >= model::kMarkerMaxDip);
        if (refused) {
            input::Beep();
            continue;
        }
        Show(setting, 0);
        if (key == keys::Enter || key == keys::Esc || key == keys::Delete) scene_link::Opened(key);
        else scene_link::Changed(key);
        switch (key) {
            case keys::Enter: return;
            case keys::Esc:
                // The bed as it was: its readout again, the setting's lines gone.
                Redraw(before);
                if (before.on) screens::DrawMarkerReadout(screens::FormMarkerReadout(before, scene.focal.strike), 15);
                return;
            case keys::Delete: return Redraw(scene::MarkerSetting{false, setting.dip, setting.dipDirection});
            default: break;
        }
        setting = next;
        Redraw(setting);
    }
}

}  // namespace modes
