// The quit confirmation box, and the box in its style that ends practice.
#include <array>
#include <string_view>

#include "base/spoken.hpp"
#include "gfx/graph.hpp"
#include "input/services.hpp"
#include "lang/text.hpp"
#include "shell/keys.hpp"
#include "shell/modes.hpp"
#include "shell/scene_link.hpp"
#include "shell/state.hpp"

namespace shell {

namespace {

constexpr std::array<numbers::byte, 3> quitKeys = {keys::Esc, keys::No, keys::Yes};

constexpr int kTitleRow = -30;  // from the box's centre row
constexpr lang::Text kTitle = lang::Tr("CONFIRM ! ");

// Draws the box with the question, reads keys until Y, N or Esc, erases the
// box and returns the answer.
numbers::byte AskInBox(std::string_view question, input::Wait wait) {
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
    gfx::outtextxy(cx, cy + kTitleRow, kTitle);
    base::spoken::Say(kTitle);
    gfx::outtextxy(cx, cy, question);
    base::spoken::Say(question);

    // Each character is tested by itself: the scan code after a 0 too.
    do {
        scene.lastKey = keys::UpperCase(input::ReadChar(wait));
        scene.assigned.lastKey = true;
    } while (!keys::In(quitKeys, scene.lastKey));

    gfx::setcolor(0);
    gfx::setfillstyle(gfx::kSolidFill, 0);
    gfx::rectangle(x1, y1, x2, y2);
    gfx::bar(x1 + 2, y1 + 2, x2 - 2, y2 - 2);
    gfx::line(x1, y1 + 20, x2, y1 + 20);
    gfx::setlinestyle(gfx::kSolidLine, 0, gfx::kNormWidth);
    gfx::settextjustify(gfx::kLeftText, gfx::kCenterVertText);
    return scene.lastKey;
}

}  // namespace

void ConfirmQuit() {
    // TRANSLATORS: Y and N are the keys that answer: keep them as they are.
    scene.quitRequested = AskInBox(lang::Tr(" Do you really want to Quit ? Y/N "), input::Wait::quit) == keys::Yes;
    if (!scene.quitRequested) scene_link::Opened(keys::No);  // Esc goes back as N does
}

bool ConfirmEndPractice() {
    // TRANSLATORS: Y and N are the keys that answer: keep them as they are.
    return AskInBox(lang::Tr(" End practice ? Y/N "), input::Wait::endPractice) == keys::Yes;
}

}  // namespace shell
