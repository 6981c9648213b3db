// The stereonet's frame of a mechanism and the north arrow.
#include "render/focal_marks.hpp"

#include "gfx/graph.hpp"
#include "model/mechanism.hpp"
#include "model/outlines.hpp"
#include "scene/scene.hpp"

namespace render {

namespace {

using scene::scene;
using numbers::Ext;

bool arrowDrawn = false;
constexpr int kArrowColor = 15;
constexpr int kArrowLength = 26;  // pixels across the screen for a direction along the front

model::Direction DirectionOf(const std::array<Ext, 3>& v) { return {v[0], v[1], v[2]}; }

void BlankArrowBox() {
    gfx::setfillstyle(gfx::kSolidFill, 0);
    gfx::bar(kNorthArrowBox.left, kNorthArrowBox.top, kNorthArrowBox.right, kNorthArrowBox.bottom);
}

}  // namespace

ViewFrame FrameOfScene(int16 strikeSlip, int16 dipSlip) {
    const scene::FocalState& f = scene.focal;
    ViewFrame frame;
    if (!f.active) return frame;
    frame.strike = f.strike;
    const bool moved = strikeSlip != 0 || dipSlip != 0;
    if (moved && scene.dipAngle == f.atDip && strikeSlip == f.atStrikeSlip && dipSlip == f.atDipSlip) {
        frame.exact = true;
        frame.fault.normal = DirectionOf(f.normal);
        frame.fault.slip = DirectionOf(f.slip);
        frame.fault.moved = true;
    }
    return frame;
}

void DrawNorthArrow() {
    if (!scene.focal.active && !arrowDrawn) return;
    gfx::ViewPortType kept{};
    gfx::getviewsettings(kept);
    const int colour = gfx::getcolor();
    gfx::setviewport(0, 0, gfx::getmaxx(), gfx::getmaxy(), true);
    BlankArrowBox();
    arrowDrawn = scene.focal.active;
    if (arrowDrawn) {
        // True north in the frame, whose north is the strike: turned back by
        // it. Across the screen the frame's east is to the right, its north
        // recedes at 45 degrees, drawn at half the length on each axis.
        Ext s, c;
        model::SinCosOfWholeDegrees(scene.focal.strike, s, c);
        const Ext east = -s, north = c, half = Ext(kArrowLength) / Ext(2);
        const Ext recede = north * half / Ext(2);
        const int dx = model::RoundToInt16(east * half + recede), dy = model::RoundToInt16(-recede);
        constexpr int cx = (kNorthArrowBox.left + kNorthArrowBox.right) / 2;
        constexpr int cy = (kNorthArrowBox.top + kNorthArrowBox.bottom) / 2 + 4;
        gfx::setcolor(kArrowColor);
        gfx::setlinestyle(gfx::kSolidLine, 0, gfx::kNormWidth);
        gfx::line(cx - dx, cy - dy, cx + dx, cy + dy);
        const scene::ScreenPoint tip = model::MakePoint(cx + dx, cy + dy);
        for (const scene::ScreenPoint& end : ArrowHead(tip, 2 * dx, 2 * dy)) gfx::line(tip.x, tip.y, end.x, end.y);
        gfx::settextstyle(gfx::kDefaultFont, gfx::kHorizDir, 1);
        // As the views' panel leaves them: left, and centred on the row.
        gfx::settextjustify(gfx::kLeftText, gfx::kCenterVertText);
        const int lx = cx + dx + (dx > 0 ? 6 : dx < 0 ? -6 : 0), ly = cy + dy + (dy > 0 ? 7 : -7);
        gfx::outtextxy(lx - 4, ly, "N");
    }
    gfx::setviewport(kept.left, kept.top, kept.right, kept.bottom, kept.clip);
    gfx::setcolor(colour);
}

void ForgetNorthArrow() { arrowDrawn = false; }

}  // namespace render
