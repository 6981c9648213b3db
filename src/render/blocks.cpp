// Drawing the two blocks: edges, dotted hidden edges, bedding bands, and the
// opaque hanging wall. Drawing again in backColor erases.
#include "render/blocks.hpp"

#include <span>

#include "gfx/graph.hpp"
#include "model/outline.hpp"
#include "scene/scene.hpp"

namespace render {

namespace {

using model::MakePoint;
using scene::scene;
using enum scene::Vertex;

// The bedding layers that are filled: the middle and the bottom third.
constexpr int kFirstFilledLayer = 2, kLastFilledLayer = 3;

// The nine visible edges, then (when switched on) the three hidden ones dotted.
// The bedding step draws through `bedding` with the block's frontTopLeft.
void DrawBlockEdges(const BlockOutline& o, int16 color, void (*bedding)(int16, int16, int16)) {
    gfx::setcolor(color);
    DrawOutlinePath(o, frontTopLeft, frontTopRight, frontTopLeft);         // top face
    DrawOutlinePath(o, frontTopRight, frontBottomLeft, frontTopLeft);      // front face
    MoveToPoint(o[backTopRight]);                                          // right-hand face
    LineToPoint(o[backBottomRight]);
    LineToPoint(o[frontBottomRight]);
    if (scene.showBedding) bedding(o[frontTopLeft].x, o[frontTopLeft].y, color);
    if (scene.showHiddenLines) {
        gfx::setlinestyle(gfx::kDottedLine, 0, gfx::kNormWidth);
        DrawOutlinePath(o, frontBottomLeft, backBottomRight, backBottomRight);  // 6-7, 7-8
        MoveToPoint(o[backBottomLeft]);
        LineToPoint(o[backTopLeft]);
        gfx::setlinestyle(gfx::kSolidLine, 0, gfx::kNormWidth);
    }
}

// Draws both bands of layers 2 and 3 computed by `bands`.
void DrawBedding(int16 x, int16 y, int16 color, LayerBands (*bands)(int16, int16, int)) {
    for (int i = kFirstFilledLayer; i <= kLastFilledLayer; ++i) {
        const LayerBands b = bands(x, y, i);
        DrawBeddingBands(b.frontBand, b.sideBand, numbers::Checked<byte>(color), scene.layerColors[i],
                         numbers::Checked<byte>(i + scene.beddingPatternBase));
    }
}

}  // namespace

void MoveToPoint(ScreenPoint p) { gfx::moveto(p.x, p.y); }

void LineToPoint(ScreenPoint p) { gfx::lineto(p.x, p.y); }

void DrawOutlinePath(const BlockOutline& outline, int first, int last, int closeTo) {
    numbers::CheckedIndex(first, 1, 8);
    numbers::CheckedIndex(last, 1, 8);
    numbers::CheckedIndex(closeTo, 1, 8);
    MoveToPoint(outline[first]);
    for (int i = first; i <= last; ++i) LineToPoint(outline[i]);
    LineToPoint(outline[closeTo]);
}

void DrawFootwall(int16 color) { DrawBlockEdges(scene.footwallOutline, color, DrawFootwallBedding); }

namespace {

// The outer contour of the hanging wall in projection.
std::array<ScreenPoint, 6> Silhouette(const BlockOutline& o) {
    return {o[frontTopLeft], o[backTopLeft], o[backTopRight], o[backBottomRight], o[frontBottomRight], o[frontBottomLeft]};
}

// Erasing the hanging wall: every pixel its drawing wrote, blanked once. They
// are the pixels of its silhouette (edges and hidden edges run between its
// vertices, all inside the convex contour, the receding ones at 45 degrees)
// and of its bedding bands, which may stand a pixel beyond it where rounded
// trace offsets or the lowest boundary fall outside. The settings are left as
// drawing in `color` leaves them.
void EraseHangingWall(const BlockOutline& o, int16 color) {
    const std::array<ScreenPoint, 6> silhouette = Silhouette(o);
    std::array<LayerBands, 2> bands{};
    std::array<std::span<const ScreenPoint>, 5> covered = {silhouette};
    std::size_t count = 1;
    if (scene.showBedding) {
        for (int i = kFirstFilledLayer; i <= kLastFilledLayer; ++i) {
            LayerBands& b = bands[static_cast<std::size_t>(i - kFirstFilledLayer)];
            b = HangingWallLayerBands(o[frontTopLeft].x, o[frontTopLeft].y, i);
            covered[count++] = b.frontBand;
            covered[count++] = b.sideBand;
        }
    }
    gfx::clearpolys(std::span(covered.data(), count));
    gfx::setcolor(color);
    if (scene.showBedding) {
        gfx::setfillstyle(numbers::Checked<byte>(kLastFilledLayer + scene.beddingPatternBase),
                          numbers::Checked<byte>(color));
    } else {
        gfx::setfillstyle(gfx::kSolidFill, 0);
    }
    MoveToPoint(scene.showHiddenLines ? o[backTopLeft] : o[frontBottomRight]);
}

}  // namespace

void DrawHangingWall(int16 color) {
    const BlockOutline& o = scene.hangingWallOutline;
    if (color == scene.backColor) {
        EraseHangingWall(o, color);
        return;
    }
    // Blank the outer contour first so the block hides what lies behind it;
    // the edge steps then draw each segment of the contour in `color`.
    const std::array<ScreenPoint, 6> silhouette = Silhouette(o);
    const std::span<const ScreenPoint> contour[] = {silhouette};
    gfx::setfillstyle(gfx::kSolidFill, 0);
    gfx::clearpolys(contour);
    DrawBlockEdges(o, color, DrawHangingWallBedding);
}

LayerBands FootwallLayerBands(int16 x, int16 y, int layer) {
    const scene::BeddingLayer& t = scene.beddingLayers[layer];
    const scene::BeddingLayer& b = scene.beddingLayers[layer + 1];
    const int w = scene.blockWidth, dx = scene.depthDx, dy = scene.depthDy;
    // From the vertical left side to the fault trace, and on the fault plane behind it.
    const ScreenPoint p1 = MakePoint(x, y + t.depth);
    const ScreenPoint p2 = MakePoint(x + w + t.traceOffset, y + t.depth);
    const ScreenPoint p3 = MakePoint(x + w + b.traceOffset, y + b.depth);
    const ScreenPoint p4 = MakePoint(x, y + b.depth);
    const ScreenPoint s2 = MakePoint(x + w + t.traceOffset + dx, y + t.depth - dy);
    const ScreenPoint s3 = MakePoint(x + w + b.traceOffset + dx, y + b.depth - dy);
    return LayerBands{{p1, p2, p3, p4, p1}, {p2, s2, s3, p3, p2}};
}

LayerBands HangingWallLayerBands(int16 x, int16 y, int layer) {
    const scene::BeddingLayer& t = scene.beddingLayers[layer];
    const scene::BeddingLayer& b = scene.beddingLayers[layer + 1];
    const int w = scene.blockWidth, dx = scene.depthDx, dy = scene.depthDy, f = scene.faultOffset;
    // From the fault trace to the vertical right-hand end, and on that end face.
    const ScreenPoint p1 = MakePoint(x + t.traceOffset, y + t.depth);
    const ScreenPoint p2 = MakePoint(x + w + f, y + t.depth);
    const ScreenPoint p3 = MakePoint(x + w + f, y + b.depth);
    const ScreenPoint p4 = MakePoint(x + b.traceOffset, y + b.depth);
    const ScreenPoint s2 = MakePoint(x + w + f + dx, y + t.depth - dy);
    const ScreenPoint s3 = MakePoint(x + w + f + dx, y + b.depth - dy);
    return LayerBands{{p1, p2, p3, p4, p1}, {p2, s2, s3, p3, p2}};
}

void DrawFootwallBedding(int16 x, int16 y, int16 color) { DrawBedding(x, y, color, FootwallLayerBands); }

void DrawHangingWallBedding(int16 x, int16 y, int16 color) { DrawBedding(x, y, color, HangingWallLayerBands); }

void DrawBeddingBands(const Band& frontBand, const Band& sideBand, byte color, byte layerColor, byte pattern) {
    // fillpoly outlines each band in the current colour, after its fill.
    // Erasing refills each band's pattern in the background colour.
    const byte fillColor = color == scene.backColor ? color : layerColor;
    gfx::setfillstyle(pattern, fillColor);
    gfx::fillpoly(frontBand);
    gfx::fillpoly(sideBand);
}

}  // namespace render
