// The Y/N question box of the quit confirmation and of the end of practice.
#include "screens/question_box.hpp"

#include "base/spoken.hpp"
#include "gfx/graph.hpp"
#include "lang/text.hpp"

namespace screens {

namespace {

// The top edge is 40 above the centre, so 30 above it is the middle of the 20-pixel title strip.
constexpr int kTitleRow = -30;  // from the box's centre row
constexpr lang::Text kTitle = lang::Tr("CONFIRM ! ");

struct Box {
    int cx, cy, x1, y1, x2, y2;
};

// Drawing and erasing both take their corners from here, so the blanked area matches the box: 300
// by 80 pixels, centred 30 above the middle of the screen.
Box TheBox() {
    const int cx = gfx::getmaxx() / 2;
    const int cy = gfx::getmaxy() / 2 - 30;
    return {cx, cy, cx - 150, cy - 40, cx + 150, cy + 40};
}

}  // namespace

void DrawQuestionBox(std::string_view question) {
    const Box b = TheBox();
    gfx::setwritemode(0);
    gfx::setcolor(15);
    gfx::setfillstyle(gfx::kSolidFill, 1);
    gfx::setlinestyle(gfx::kSolidLine, 0, gfx::kThickWidth);
    gfx::rectangle(b.x1, b.y1, b.x2, b.y2);
    gfx::bar(b.x1 + 3, b.y1 + 3, b.x2 - 3, b.y2 - 3);
    gfx::line(b.x1 + 3, b.y1 + 20, b.x2 - 3, b.y1 + 20);
    gfx::settextjustify(gfx::kCenterText, gfx::kCenterVertText);
    gfx::setcolor(14);
    gfx::outtextxy(b.cx, b.cy + kTitleRow, kTitle);
    base::spoken::Say(kTitle);
    gfx::outtextxy(b.cx, b.cy, question);
    base::spoken::Say(question);
}

void EraseQuestionBox() {
    const Box b = TheBox();
    gfx::setcolor(0);
    gfx::setfillstyle(gfx::kSolidFill, 0);
    // The thick line style set by DrawQuestionBox must still be in force here: a thin outline
    // would leave the outer pixels of the white frame on the screen. Only afterwards is the style
    // put back to thin.
    gfx::rectangle(b.x1, b.y1, b.x2, b.y2);
    gfx::bar(b.x1 + 2, b.y1 + 2, b.x2 - 2, b.y2 - 2);
    gfx::line(b.x1, b.y1 + 20, b.x2, b.y1 + 20);
    gfx::setlinestyle(gfx::kSolidLine, 0, gfx::kNormWidth);
    gfx::settextjustify(gfx::kLeftText, gfx::kCenterVertText);
}

}  // namespace screens
