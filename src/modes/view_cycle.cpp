// The key that turns the panel of the linked views, in either mode.
#include "modes/shared.hpp"
#include "render/view_panel.hpp"
#include "scene/view_table.hpp"

namespace modes {

void CycleViews() {
    const scene::View next = scene::NextView(scene::ViewOf(scene.showView));
    scene.showView = scene::NumberOf(next);
    if (next == scene::View::off) render::ClearViewPanel();
}

}  // namespace modes
