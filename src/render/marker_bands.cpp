// The marker bed on the blocks: its bands drawn over the faces (over the
// level beds), erased as the bedding bands are, and laid out for a block.
#include <array>
#include <span>

#include "gfx/graph.hpp"
#include "render/blocks.hpp"
#include "scene/scene.hpp"

namespace render {

using scene::scene;
using enum scene::Vertex;

void DrawMarkerBands(const model::MarkerBands& bands, int16 color) {
    const byte fill = color == scene.backColor ? numbers::Checked<byte>(color) : numbers::Checked<byte>(kMarkerColor);
    gfx::setfillstyle(kMarkerPattern, fill);
    for (const model::FaceBand& band : bands) {
        if (band.count > 0) gfx::fillpoly(band.Polygon());
    }
}

void ClearMarkerBands(const model::MarkerBands& bands) {
    std::array<std::span<const ScreenPoint>, model::kVisibleFaces> polygons{};
    std::size_t count = 0;
    for (const model::FaceBand& band : bands) {
        if (band.count > 0) polygons[count++] = band.Polygon();
    }
    gfx::clearpolys(std::span(polygons.data(), count));
}

model::MarkerBands FootwallMarkerBandsAt(const BlockOutline& o) {
    return model::FootwallMarkerBands(scene.marker, scene.Dims(), scene.faultOffset, o[frontTopLeft]);
}

model::MarkerBands HangingWallMarkerBandsAt(const BlockOutline& o) {
    return model::HangingWallMarkerBands(scene.marker, scene.Dims(), scene.faultOffset, o[frontTopLeft]);
}

void EraseFootwallMarker(const model::MarkerBands& bands) {
    if (gfx::getbkcolor() == scene.backColor) return ClearMarkerBands(bands);
    gfx::setcolor(scene.backColor);
    DrawMarkerBands(bands, scene.backColor);
}

}  // namespace render
