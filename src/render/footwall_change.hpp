// Changing the footwall on the screen into the scene's footwall: for the dip
// mode, whose keys redraw it with no wait between the erasing and the drawing.
#pragma once

#include "gfx/graph.hpp"
#include "render/blocks.hpp"

namespace render {

// What a drawing of the footwall covered: its outline and, when bedding was
// shown, its bands.
struct FootwallDrawn {
    BlockOutline outline{};
    FootwallBands bands{};
    bool bedding = false, hidden = false;
    bool marker = false;  // the marker bed's bands were drawn
    model::MarkerBands markerBands{};
};
FootwallDrawn FootwallNow();

// A box in viewport coordinates, and whether there is one.
struct FootwallBox {
    bool boxed = false;
    int left = 0, top = 0, right = 0, bottom = 0;
};

// Takes off the footwall drawn as `before`, for DrawChangedFootwall to draw
// the scene's: as EraseFootwallBands and EraseFootwallEdges do, or, when
// bedding is shown, only the fault side moved (a change of dip) and
// `keepClear` lies outside the box from the leftmost column that changed to
// the right of both drawings, by blanking that box alone. What is drawn
// between the two calls must lie outside `keepClear`.
FootwallBox TakeOffFootwall(const FootwallDrawn& before, const FootwallBox& keepClear);
// DrawFootwall(color), clipped to the box when there is one: the footwall
// left of it is the same in both drawings.
void DrawChangedFootwall(const FootwallBox& box, int16 color);

}  // namespace render
