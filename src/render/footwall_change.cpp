// Changing the footwall on the screen after a dip-mode key: taking the old
// drawing off and drawing the new one, either whole or, when only the fault
// side moved, in the box from the fault on.
//
// A change of dip moves only the footwall's fault side: the vertices on the
// fault (frontBottomRight, backBottomRight), the bands' ends on the trace and
// their strips on the fault plane. Left of all of those, both drawings write
// the same pixels: every other edge is the same line, the front face's
// bottom edges and the bands' top and bottom edges are horizontal lines from
// the same left end, and each front band's interior there depends on its
// left side alone. Blanking the box from that column on and drawing the new
// footwall clipped to it therefore shows what erasing and drawing the whole
// footwall shows, provided that nothing but the footwall and the background
// lies in the box (the views' panel, drawn after, covers its own box whole).
#include "render/footwall_change.hpp"

#include <algorithm>
#include <climits>
#include <initializer_list>

#include "scene/scene.hpp"

namespace render {

namespace {

using scene::scene;
using enum scene::Vertex;

bool Horizontal(ScreenPoint a, ScreenPoint b) { return a.y == b.y; }

// Whether `now` differs from `before` on the fault side alone, with the
// edges there that reach to the left still horizontal.
bool OnlyFaultSideMoved(const FootwallDrawn& before, const FootwallDrawn& now) {
    if (before.bedding != now.bedding || before.hidden != now.hidden || before.marker || now.marker) return false;
    for (const int v : {frontTopLeft, backTopLeft, backTopRight, frontTopRight, frontBottomLeft, backBottomLeft}) {
        if (before.outline[v] != now.outline[v]) return false;
    }
    for (const FootwallDrawn* d : {&before, &now}) {
        const BlockOutline& o = d->outline;
        if (!Horizontal(o[frontBottomRight], o[frontBottomLeft]) || !Horizontal(o[backBottomRight], o[backBottomLeft]))
            return false;
    }
    for (std::size_t k = 0; k < before.bands.size(); ++k) {
        const Band& b = before.bands[k].frontBand;
        const Band& n = now.bands[k].frontBand;
        // p1 and p4 stay, p2 and p3 move along the rows of p1 and p4.
        if (b[0] != n[0] || b[3] != n[3] || b[4] != n[4]) return false;
        if (!Horizontal(b[0], b[1]) || !Horizontal(b[2], b[3]) || !Horizontal(n[0], n[1]) || !Horizontal(n[2], n[3]))
            return false;
    }
    return true;
}

// `box` widened to take in p.
void Widen(FootwallBox& box, ScreenPoint p) {
    box.left = std::min<int>(box.left, p.x);
    box.right = std::max<int>(box.right, p.x);
    box.top = std::min<int>(box.top, p.y);
    box.bottom = std::max<int>(box.bottom, p.y);
}

void WidenByDrawing(FootwallBox& box, const FootwallDrawn& d) {
    for (int v = 1; v <= 8; ++v) Widen(box, d.outline[v]);
    if (!d.bedding) return;
    for (const LayerBands& b : d.bands) {
        for (const ScreenPoint p : b.frontBand) Widen(box, p);
        for (const ScreenPoint p : b.sideBand) Widen(box, p);
    }
}

// The leftmost column that any moved figure of the drawing reaches: the
// edges along and behind the fault, the bands' trace ends and their strips.
int FaultSideLeft(const FootwallDrawn& d) {
    int left = INT_MAX;
    for (const int v : {backTopRight, frontTopRight, frontBottomRight, backBottomRight}) left = std::min<int>(left, d.outline[v].x);
    if (!d.bedding) return left;
    for (const LayerBands& b : d.bands) {
        left = std::min({left, int{b.frontBand[1].x}, int{b.frontBand[2].x}});
        for (const ScreenPoint p : b.sideBand) left = std::min<int>(left, p.x);
    }
    return left;
}

bool Meet(const FootwallBox& a, const FootwallBox& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// The box to draw again, or none when the whole footwall must be.
FootwallBox FaultSideBox(const FootwallDrawn& before, const FootwallDrawn& now, const FootwallBox& keepClear) {
    // Without bedding the footwall is a few lines, which cost less to erase
    // than the box to blank. Blanking writes colour 0, which must show as the
    // background that erasing draws.
    if (!before.bedding || gfx::getbkcolor() != scene.backColor || !OnlyFaultSideMoved(before, now)) return {};
    FootwallBox box{true, INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    WidenByDrawing(box, before);
    WidenByDrawing(box, now);
    box.left = std::min(FaultSideLeft(before), FaultSideLeft(now));
    if (keepClear.boxed && Meet(box, keepClear)) return {};
    return box;
}

}  // namespace

FootwallDrawn FootwallNow() {
    FootwallDrawn d;
    d.outline = scene.footwallOutline;
    d.bedding = scene.showBedding;
    d.hidden = scene.showHiddenLines;
    if (d.bedding) d.bands = FootwallBeddingBands(d.outline[frontTopLeft].x, d.outline[frontTopLeft].y);
    d.marker = scene.marker.on;
    if (d.marker) d.markerBands = FootwallMarkerBandsAt(d.outline);
    return d;
}

FootwallBox TakeOffFootwall(const FootwallDrawn& before, const FootwallBox& keepClear) {
    const FootwallBox box = FaultSideBox(before, FootwallNow(), keepClear);
    if (box.boxed) {
        gfx::clearbox(box.left, box.top, box.right, box.bottom);
        return box;
    }
    if (before.marker) EraseFootwallMarker(before.markerBands);
    if (before.bedding) EraseFootwallBands(before.bands);
    EraseFootwallEdges(before.outline);
    return box;
}

void DrawChangedFootwall(const FootwallBox& box, int16 color) {
    if (!box.boxed) return DrawFootwall(color);
    const gfx::ClipBox kept = gfx::narrowclip(box.left, box.top, box.right, box.bottom);
    DrawFootwall(color);
    gfx::restoreclip(kept);
}

}  // namespace render
