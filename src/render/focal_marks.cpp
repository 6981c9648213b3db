// The stereonet's frame of a mechanism and the north arrow.
#include "render/focal_marks.hpp"

#include <array>

#include "gfx/graph.hpp"
#include "model/mechanism.hpp"
#include "model/outlines.hpp"
#include "scene/scene.hpp"

namespace render {

namespace {

using scene::scene;
using numbers::Ext;

bool arrowDrawn = false;
constexpr int kArrowColor = 15, kSquareColor = 11;
constexpr int kHalfAcross = 14, kHalfRecede = 9;  // the level square: half its side across, and receding at 45 degrees
constexpr int kLabelReach = 8;

model::Direction DirectionOf(const std::array<Ext, 3>& v) { return {v[0], v[1], v[2]}; }

void BlankArrowBox() {
    gfx::setfillstyle(gfx::kSolidFill, 0);
    gfx::bar(kNorthArrowBox.left, kNorthArrowBox.top, kNorthArrowBox.right, kNorthArrowBox.bottom);
}

// A level square drawn as the blocks' top faces are (the frame's east to the
// right, its north receding at 45 degrees), and from its centre the arrow to
// true north, which the frame's north (the strike) is turned from, with "N"
// beyond its tip.
void DrawArrow() {
    constexpr int cx = (kNorthArrowBox.left + kNorthArrowBox.right) / 2;
    constexpr int cy = (kNorthArrowBox.top + kNorthArrowBox.bottom) / 2;
    const Ext across = Ext(kHalfAcross), recede = Ext(kHalfRecede);
    const auto at = [&](Ext east, Ext north) {
        return model::MakePoint(cx + model::RoundToInt16(east * across + north * recede),
                                cy - model::RoundToInt16(north * recede));
    };
    gfx::setlinestyle(gfx::kSolidLine, 0, gfx::kNormWidth);
    gfx::setcolor(kSquareColor);
    const std::array<scene::ScreenPoint, 4> corners = {at(1, 1), at(-1, 1), at(-1, -1), at(1, -1)};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const scene::ScreenPoint a = corners[i], b = corners[(i + 1) % corners.size()];
        gfx::line(a.x, a.y, b.x, b.y);
    }
    Ext s, c;
    model::SinCosOfWholeDegrees(scene.focal.strike, s, c);
    Ext east = -s, north = c;
    // To the square's edge: the larger part to 1.
    const Ext larger = fabs(east) > fabs(north) ? fabs(east) : fabs(north);
    east = east / larger;
    north = north / larger;
    const scene::ScreenPoint tip = at(east, north);
    gfx::setcolor(kArrowColor);
    gfx::line(cx, cy, tip.x, tip.y);
    for (const scene::ScreenPoint& end : ArrowHead(tip, tip.x - cx, tip.y - cy)) gfx::line(tip.x, tip.y, end.x, end.y);
    // "N" a letter's room beyond the tip, along the arrow.
    const Ext dx = Ext(tip.x - cx), dy = Ext(tip.y - cy), length = sqrt(dx * dx + dy * dy);
    const int lx = tip.x + model::RoundToInt16(dx * Ext(kLabelReach) / length);
    const int ly = tip.y + model::RoundToInt16(dy * Ext(kLabelReach) / length);
    // As the views' panel leaves them: left, and centred on the row.
    gfx::settextstyle(gfx::kDefaultFont, gfx::kHorizDir, 1);
    gfx::settextjustify(gfx::kLeftText, gfx::kCenterVertText);
    gfx::outtextxy(lx - 3, ly, "N");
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
    if (arrowDrawn) DrawArrow();
    gfx::setviewport(kept.left, kept.top, kept.right, kept.bottom, kept.clip);
    gfx::setcolor(colour);
}

void ForgetNorthArrow() { arrowDrawn = false; }

}  // namespace render
