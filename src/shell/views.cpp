// The key that cycles the panel of the linked views, in either mode.
#include "numbers/numbers.hpp"
#include "render/views.hpp"
#include "shell/modes.hpp"
#include "shell/state.hpp"

namespace shell {

void CycleViews() {
    constexpr int kViews = 3;  // off, the fault plane, the stereonet
    scene.showView = numbers::Checked<byte>((scene.showView + 1) % kViews);
    if (scene.showView == render::kViewOff) render::ClearViewPanel();
}

}  // namespace shell
