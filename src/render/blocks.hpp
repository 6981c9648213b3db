// Drawing and erasing the two blocks of the diagram.
#pragma once

#include <array>

#include "gfx/layers.hpp"
#include "model/marker_bed.hpp"
#include "scene/block.hpp"

namespace render {

using numbers::byte;
using numbers::int16;
using scene::BlockOutline;
using scene::ScreenPoint;

// Stroking between outline vertices (indexes 1..8).
void MoveToPoint(ScreenPoint p);
void LineToPoint(ScreenPoint p);
void DrawOutlinePath(const BlockOutline& outline, int first, int last, int closeTo);

// Drawing in drawColor, erasing in backColor. Erasing looks as drawing in
// backColor would: the footwall is drawn so, the hanging wall's pixels are
// blanked to colour 0 (shown as the background) each once.
void DrawFootwall(int16 color);
// What DrawFootwall(backColor) shows, with the bedding bands blanked to
// colour 0 when that is shown as backColor.
void EraseFootwall();
// EraseFootwall in two halves, for a footwall drawn again at once: its
// bedding bands (EraseFootwallBands), then (with scene.footwallOutline laid
// out anew) the edges of `old`, the outline it had, that the new drawing
// does not write again.
void EraseFootwallEdges(const BlockOutline& old);
void DrawHangingWall(int16 color);
// The hanging wall drawn as DrawHangingWall(color) draws it, by copying a
// kept drawing of it when that fits on the screen.
void StampHangingWall(int16 color);
// The hanging wall drawn last (by either) taken off and drawn in `color` at
// scene.hangingWallOutline: what erasing it, drawing `under` (a layer of
// what lies under it) again and drawing it would leave, by putting back
// `under` where the wall no longer covers and copying the wall's kept
// drawing over the rest.
void MoveHangingWall(int16 color, const gfx::Layer& under);

// A closed band of one bedding layer: five points, the fifth repeating the first.
using Band = std::array<ScreenPoint, 5>;

// The two strips of one bedding layer on a block: on the front face and on
// the block's right-hand face (the fault plane of the footwall, the outer end
// of the hanging wall).
struct LayerBands {
    Band frontBand{};
    Band sideBand{};
    friend bool operator==(const LayerBands&, const LayerBands&) = default;
};

// Bands of bedding layer `layer` (2 or 3, between boundaries layer and
// layer + 1 of the scene's beddingLayers) for a block whose frontTopLeft is (x, y).
LayerBands FootwallLayerBands(int16 x, int16 y, int layer);
LayerBands HangingWallLayerBands(int16 x, int16 y, int layer);

// The footwall's bands of layers 2 and 3 when its frontTopLeft is (x, y),
// and erasing them as EraseFootwall erases its bands.
using FootwallBands = std::array<LayerBands, 2>;
FootwallBands FootwallBeddingBands(int16 x, int16 y);
void EraseFootwallBands(const FootwallBands& bands);

// The bands of layers 2 and 3 of a block whose frontTopLeft is (x, y).
void DrawFootwallBedding(int16 x, int16 y, int16 color);
void DrawHangingWallBedding(int16 x, int16 y, int16 color);

// The marker bed's colour and fill pattern, and its bands on each block drawn
// with that outline (for erasing and for the pictures' tests).
inline constexpr int kMarkerColor = 13, kMarkerPattern = 9;
model::MarkerBands FootwallMarkerBandsAt(const BlockOutline& outline);
model::MarkerBands HangingWallMarkerBandsAt(const BlockOutline& outline);
// The bands filled in the marker's colour and pattern, outlined in the current
// colour (in `color` itself when that is the background colour, which erases);
// and blanked to colour 0, each pixel once.
void DrawMarkerBands(const model::MarkerBands& bands, int16 color);
void ClearMarkerBands(const model::MarkerBands& bands);
// Takes the footwall's marker bands off as EraseFootwall does.
void EraseFootwallMarker(const model::MarkerBands& bands);

// Fills both bands with `pattern` in layerColor, or in color itself when that
// is the background colour, each outlined in the current colour.
void DrawBeddingBands(const Band& frontBand, const Band& sideBand, byte color, byte layerColor, byte pattern);

}  // namespace render
