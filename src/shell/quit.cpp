// The quit confirmation box.
#include <array>
#include <string_view>

#include "base/spoken.hpp"
#include "gfx/graph.hpp"
#include "input/services.hpp"
#include "shell/keys.hpp"
#include "shell/modes.hpp"
#include "shell/scene_link.hpp"
#include "shell/state.hpp"

namespace shell {

namespace {

constexpr std::array<numbers::byte, 3> quitKeys = {keys::Esc, keys::No, keys::Yes};

struct QuitLine {
    int y;  // from the box's centre row
    std::string_view text;
};
constexpr std::array<QuitLine, 2> kQuitLines = {{{-30, "CONFIRM ! "}, {0, " Do you really want to Quit ? Y/N "}}};

}  // namespace

void ConfirmQuit() {
    gfx::setwritemode(0);
    const int cx = gfx::getmaxx() / 2;
    const int cy = gfx::getmaxy() / 2 - 30;
    const int x1 = cx - 150, x2 = cx + 150;
    const int y1 = cy - 40, y2 = cy + 40;

    gfx::setcolor(15);
    gfx::setfillstyle(gfx::kSolidFill, 1);
    gfx::setlinestyle(gfx::kSolidLine, 0, gfx::kThickWidth);
    gfx::rectangle(x1, y1, x2, y2);
    gfx::bar(x1 + 3, y1 + 3, x2 - 3, y2 - 3);
    gfx::line(x1 + 3, y1 + 20, x2 - 3, y1 + 20);
    gfx::settextjustify(gfx::kCenterText, gfx::kCenterVertText);
    gfx::setcolor(14);
    for (const auto& [y, text] : kQuitLines) {
        gfx::outtextxy(cx, cy + y, text);
        base::spoken::Say(text);
    }

    // Each character is tested by itself: the scan code after a 0 too.
    do {
        scene.lastKey = keys::UpperCase(input::ReadChar(input::Wait::quit));
        scene.assigned.lastKey = true;
    } while (!keys::In(quitKeys, scene.lastKey));
    scene.quitRequested = scene.lastKey == keys::Yes;
    if (!scene.quitRequested) scene_link::Opened(keys::No);  // Esc goes back as N does

    gfx::setcolor(0);
    gfx::setfillstyle(gfx::kSolidFill, 0);
    gfx::rectangle(x1, y1, x2, y2);
    gfx::bar(x1 + 2, y1 + 2, x2 - 2, y2 - 2);
    gfx::line(x1, y1 + 20, x2, y1 + 20);
    gfx::setlinestyle(gfx::kSolidLine, 0, gfx::kNormWidth);
    gfx::settextjustify(gfx::kLeftText, gfx::kCenterVertText);
}

}  // namespace shell
