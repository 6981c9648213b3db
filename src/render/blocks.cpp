// Drawing the two blocks: edges, dotted hidden edges, bedding bands, and the
// opaque hanging wall. Drawing again in backColor erases.
#include "render/blocks.hpp"

#include <algorithm>
#include <initializer_list>
#include <span>

#include "gfx/layers.hpp"
#include "gfx/graph.hpp"
#include "model/marker_bed.hpp"
#include "model/outlines.hpp"
#include "scene/scene.hpp"

namespace render {

namespace {

using model::MakePoint;
using scene::scene;
using enum scene::Vertex;

// The bedding layers that are filled: the middle and the bottom third.
constexpr int kFirstFilledLayer = 2, kLastFilledLayer = 3;

// The nine visible edges, then (when switched on) the three hidden ones dotted.
// The bedding step draws through `bedding` with the block's frontTopLeft, the
// marker's through `marker` (null: the marker is erased by blanking).
void DrawBlockEdges(const BlockOutline& o, int16 color, void (*bedding)(int16, int16, int16),
                    model::MarkerBands (*marker)(const BlockOutline&)) {
    gfx::setcolor(color);
    DrawOutlinePath(o, frontTopLeft, frontTopRight, frontTopLeft);         // top face
    DrawOutlinePath(o, frontTopRight, frontBottomLeft, frontTopLeft);      // front face
    MoveToPoint(o[backTopRight]);                                          // right-hand face
    LineToPoint(o[backBottomRight]);
    LineToPoint(o[frontBottomRight]);
    if (scene.showBedding) bedding(o[frontTopLeft].x, o[frontTopLeft].y, color);
    if (scene.marker.on && marker != nullptr) DrawMarkerBands(marker(o), color);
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

namespace {

// Erasing the footwall's bedding: the four bands that drawing it in the
// background colour would fill and outline, blanked to colour 0 each pixel
// once (far fewer writes than filling the pattern in that colour), with
// the fill style left as that drawing leaves it.
void ClearBands(const FootwallBands& bands, int16 color) {
    std::array<std::span<const ScreenPoint>, 4> polygons{};
    for (std::size_t k = 0; k < bands.size(); ++k) {
        polygons[2 * k] = bands[k].frontBand;
        polygons[2 * k + 1] = bands[k].sideBand;
    }
    gfx::clearpolys(polygons);
    gfx::setfillstyle(numbers::Checked<byte>(kLastFilledLayer + scene.beddingPatternBase), numbers::Checked<byte>(color));
}

void ClearFootwallBedding(int16 x, int16 y, int16 color) { ClearBands(FootwallBeddingBands(x, y), color); }

}  // namespace

FootwallBands FootwallBeddingBands(int16 x, int16 y) {
    FootwallBands bands{};
    for (int i = kFirstFilledLayer; i <= kLastFilledLayer; ++i)
        bands[static_cast<std::size_t>(i - kFirstFilledLayer)] = FootwallLayerBands(x, y, i);
    return bands;
}

void DrawFootwall(int16 color) {
    DrawBlockEdges(scene.footwallOutline, color, DrawFootwallBedding, FootwallMarkerBandsAt);
}

void EraseFootwall() {
    const int16 color = scene.backColor;
    const bool blank = gfx::getbkcolor() == color;  // colour 0 shows as backColor
    if (scene.marker.on && blank) ClearMarkerBands(FootwallMarkerBandsAt(scene.footwallOutline));
    DrawBlockEdges(scene.footwallOutline, color, blank ? ClearFootwallBedding : DrawFootwallBedding,
                   blank ? nullptr : FootwallMarkerBandsAt);
}

void EraseFootwallBands(const FootwallBands& bands) {
    const int16 color = scene.backColor;
    if (gfx::getbkcolor() == color) return ClearBands(bands, color);
    for (int i = kFirstFilledLayer; i <= kLastFilledLayer; ++i) {
        const LayerBands& b = bands[static_cast<std::size_t>(i - kFirstFilledLayer)];
        DrawBeddingBands(b.frontBand, b.sideBand, numbers::Checked<byte>(color), scene.layerColors[i],
                         numbers::Checked<byte>(i + scene.beddingPatternBase));
    }
}

namespace {

// One solid edge of `old` in the current colour, unless the footwall now
// has the same edge, which drawing it writes again.
void EraseEdgeUnlessKept(const BlockOutline& old, int from, int to) {
    const BlockOutline& now = scene.footwallOutline;
    if (old[from] == now[from] && old[to] == now[to]) return;
    MoveToPoint(old[from]);
    LineToPoint(old[to]);
}

// DrawOutlinePath's edges, each on its own.
void ErasePathUnlessKept(const BlockOutline& old, int first, int last, int closeTo) {
    int from = first;
    for (int i = first; i <= last; ++i) {
        EraseEdgeUnlessKept(old, from, i);
        from = i;
    }
    EraseEdgeUnlessKept(old, from, closeTo);
}

bool Same(const BlockOutline& old, std::initializer_list<int> vertices) {
    for (const int v : vertices) {
        if (old[v] != scene.footwallOutline[v]) return false;
    }
    return true;
}

}  // namespace

void EraseFootwallEdges(const BlockOutline& old) {
    gfx::setcolor(scene.backColor);
    ErasePathUnlessKept(old, frontTopLeft, frontTopRight, frontTopLeft);
    ErasePathUnlessKept(old, frontTopRight, frontBottomLeft, frontTopLeft);
    EraseEdgeUnlessKept(old, backTopRight, backBottomRight);
    EraseEdgeUnlessKept(old, backBottomRight, frontBottomRight);
    if (!scene.showHiddenLines) return;
    // A dotted path is erased whole where any of it moved: its dots run on
    // from edge to edge.
    gfx::setlinestyle(gfx::kDottedLine, 0, gfx::kNormWidth);
    if (!Same(old, {frontBottomLeft, backBottomLeft, backBottomRight})) DrawOutlinePath(old, frontBottomLeft, backBottomRight, backBottomRight);
    if (!Same(old, {backBottomLeft, backTopLeft})) {
        MoveToPoint(old[backBottomLeft]);
        LineToPoint(old[backTopLeft]);
    }
    gfx::setlinestyle(gfx::kSolidLine, 0, gfx::kNormWidth);
}

namespace {

// The outer contour of the hanging wall in projection.
std::array<ScreenPoint, 6> Silhouette(const BlockOutline& o) {
    return {o[frontTopLeft], o[backTopLeft], o[backTopRight], o[backBottomRight], o[frontBottomRight], o[frontBottomLeft]};
}

// Every pixel the hanging wall's drawing writes lies in one of these: its
// silhouette (edges and hidden edges run between its vertices, all inside the
// convex contour, the receding ones at 45 degrees) and its bedding bands,
// which may stand a pixel beyond it where rounded trace offsets or the lowest
// boundary fall outside.
struct Covered {
    std::array<ScreenPoint, 6> silhouette{};
    std::array<LayerBands, 2> bands{};
    model::MarkerBands marker{};  // a rounded corner of the marker's bands may stand a pixel out too
    std::array<std::span<const ScreenPoint>, 8> polygons{};
    std::size_t count = 0;

    explicit Covered(const BlockOutline& o) : silhouette(Silhouette(o)) {
        polygons[count++] = silhouette;
        if (scene.marker.on) {
            marker = HangingWallMarkerBandsAt(o);
            for (const model::FaceBand& band : marker) {
                if (band.count > 0) polygons[count++] = band.Polygon();
            }
        }
        if (!scene.showBedding) return;
        for (int i = kFirstFilledLayer; i <= kLastFilledLayer; ++i) {
            LayerBands& b = bands[static_cast<std::size_t>(i - kFirstFilledLayer)];
            b = HangingWallLayerBands(o[frontTopLeft].x, o[frontTopLeft].y, i);
            polygons[count++] = b.frontBand;
            polygons[count++] = b.sideBand;
        }
    }
    Covered(const Covered&) = delete;
    Covered& operator=(const Covered&) = delete;
    std::span<const std::span<const ScreenPoint>> All() const { return std::span(polygons.data(), count); }
};

// The settings as drawing the hanging wall in `color` leaves them.
void LeaveSettingsAsDrawn(const BlockOutline& o, int16 color) {
    gfx::setcolor(color);
    if (scene.showBedding) {
        const byte fill = color == scene.backColor ? numbers::Checked<byte>(color) : scene.layerColors[kLastFilledLayer];
        gfx::setfillstyle(numbers::Checked<byte>(kLastFilledLayer + scene.beddingPatternBase), fill);
    } else {
        gfx::setfillstyle(gfx::kSolidFill, 0);
    }
    MoveToPoint(scene.showHiddenLines ? o[backTopLeft] : o[frontBottomRight]);
}

// Erasing the hanging wall: every pixel its drawing wrote, blanked once.
void EraseHangingWall(const BlockOutline& o, int16 color) {
    const Covered covered(o);
    gfx::clearpolys(covered.All());
    LeaveSettingsAsDrawn(o, color);
}

void DrawHangingWallAt(const BlockOutline& o, int16 color) {
    // Blank the outer contour first so the block hides what lies behind it;
    // the edge steps then draw each segment of the contour in `color`.
    const std::array<ScreenPoint, 6> silhouette = Silhouette(o);
    const std::span<const ScreenPoint> contour[] = {silhouette};
    gfx::setfillstyle(gfx::kSolidFill, 0);
    gfx::clearpolys(contour);
    DrawBlockEdges(o, color, DrawHangingWallBedding, HangingWallMarkerBandsAt);
}

// Kept drawings of the hanging wall. Moving it changes nothing in its
// drawing but its place: its lines and fills move with it, only the fill
// patterns stay anchored to the screen. A drawing made on its own, unclipped,
// with the pattern phase of the place it goes to, is therefore what drawing
// it there writes: it is copied there, clipped, instead.
struct StampKey {
    std::array<int16, 5> size{};  // the block's dimensions and the fault offset
    std::array<int16, 6> layers{};  // trace offsets and depths of boundaries 2 to 4
    bool bedding = false, hidden = false;
    int16 color = 0, backColor = 0;
    std::array<byte, 2> layerColors{};
    byte patternBase = 0;
    scene::MarkerSetting marker{};
    int phaseX = 0, phaseY = 0;  // screen place of frontTopLeft, modulo 8
    friend bool operator==(const StampKey&, const StampKey&) = default;
};

struct Stamp {
    StampKey key;
    bool made = false;
    unsigned lastUse = 0;
    int cornerX = 0, cornerY = 0;  // screen place of frontTopLeft in the drawing
    gfx::Layer image;
};

// A held arrow key goes through at most 8 phases.
constexpr std::size_t kStamps = 8;
std::array<Stamp, kStamps> stamps;
unsigned stampUses = 0;

// The hanging wall on the screen as StampHangingWall left it: the stamp and
// where it was copied to, or none when it was drawn.
struct Shown {
    BlockOutline outline{};  // where it was drawn
    const Stamp* stamp = nullptr;
    int dx = 0, dy = 0;
};
Shown shown;

StampKey KeyOf(int screenX, int screenY, int16 color) {
    StampKey k;
    k.size = {scene.blockWidth, scene.blockHeight, scene.depthDx, scene.depthDy, scene.faultOffset};
    for (int i = kFirstFilledLayer; i <= kLastFilledLayer + 1; ++i) {
        k.layers[static_cast<std::size_t>(2 * (i - kFirstFilledLayer))] = scene.beddingLayers[i].traceOffset;
        k.layers[static_cast<std::size_t>(2 * (i - kFirstFilledLayer) + 1)] = scene.beddingLayers[i].depth;
    }
    k.bedding = scene.showBedding;
    k.hidden = scene.showHiddenLines;
    k.color = color;
    k.backColor = scene.backColor;
    k.layerColors = {scene.layerColors[kFirstFilledLayer], scene.layerColors[kLastFilledLayer]};
    k.patternBase = scene.beddingPatternBase;
    if (scene.marker.on) k.marker = scene.marker;
    k.phaseX = screenX & 7;
    k.phaseY = screenY & 7;
    return k;
}

// Where a drawing of the hanging wall whose frontTopLeft lies at `corner`
// (screen) fits on the screen in the same pattern phase: that place, or
// false when it does not fit.
bool StampPlace(const BlockOutline& o, int cornerX, int cornerY, int& x, int& y) {
    const Covered covered(o);
    int left = 0, right = 0, top = 0, bottom = 0;
    for (const auto& polygon : covered.All()) {
        for (const ScreenPoint p : polygon) {
            left = std::min(left, p.x - o[frontTopLeft].x);
            right = std::max(right, p.x - o[frontTopLeft].x);
            top = std::min(top, p.y - o[frontTopLeft].y);
            bottom = std::max(bottom, p.y - o[frontTopLeft].y);
        }
    }
    x = -left + (((cornerX + left) % 8) + 8) % 8;
    y = -top + (((cornerY + top) % 8) + 8) % 8;
    return x + right < gfx::kScreenWidth && y + bottom < gfx::kScreenHeight;
}

// The stamp for the hanging wall in `color` at `corner`, made when missing
// in the place of the one used longest ago, never in that of `keep`; null
// when it does not fit on the screen.
const Stamp* FindStamp(const BlockOutline& o, int cornerX, int cornerY, int16 color, const Stamp* keep) {
    const StampKey key = KeyOf(cornerX, cornerY, color);
    ++stampUses;
    Stamp* oldest = nullptr;
    for (Stamp& s : stamps) {
        if (s.made && s.key == key) {
            s.lastUse = stampUses;
            return &s;
        }
        if (&s == keep) continue;
        if (oldest == nullptr || !s.made || (oldest->made && s.lastUse < oldest->lastUse)) oldest = &s;
    }
    int x = 0, y = 0;
    if (!StampPlace(o, cornerX, cornerY, x, y)) return nullptr;
    Stamp& s = *oldest;
    s.made = false;
    BlockOutline moved = o;
    for (int i = 1; i <= 8; ++i) moved[i] = MakePoint(o[i].x - o[frontTopLeft].x + x, o[i].y - o[frontTopLeft].y + y);
    gfx::ViewPortType kept{};
    gfx::getviewsettings(kept);
    gfx::ClearLayer(s.image);
    gfx::setviewport(0, 0, gfx::getmaxx(), gfx::getmaxy(), true);
    gfx::BeginLayer(s.image);
    DrawHangingWallAt(moved, color);
    gfx::EndLayer();
    gfx::setviewport(kept.left, kept.top, kept.right, kept.bottom, kept.clip);
    s.key = key;
    s.made = true;
    s.lastUse = stampUses;
    s.cornerX = x;
    s.cornerY = y;
    return &s;
}

// The kept drawing for the hanging wall at its place now, when it fits on
// the screen, and its move from there to here.
const Stamp* StampHere(int16 color, int& dx, int& dy, const Stamp* keep = nullptr) {
    const BlockOutline& o = scene.hangingWallOutline;
    gfx::ViewPortType view{};
    gfx::getviewsettings(view);
    const int cornerX = view.left + o[frontTopLeft].x, cornerY = view.top + o[frontTopLeft].y;
    const Stamp* stamp = FindStamp(o, cornerX, cornerY, color, keep);
    if (stamp != nullptr) {
        dx = cornerX - stamp->cornerX;
        dy = cornerY - stamp->cornerY;
    }
    return stamp;
}

}  // namespace

void DrawHangingWall(int16 color) {
    const BlockOutline& o = scene.hangingWallOutline;
    shown = {o, nullptr, 0, 0};
    if (color == scene.backColor) {
        EraseHangingWall(o, color);
        return;
    }
    DrawHangingWallAt(o, color);
}

void StampHangingWall(int16 color) {
    int dx = 0, dy = 0;
    const Stamp* stamp = StampHere(color, dx, dy);
    if (stamp == nullptr) return DrawHangingWall(color);
    shown = {scene.hangingWallOutline, stamp, dx, dy};
    gfx::StampLayer(stamp->image, dx, dy);
    LeaveSettingsAsDrawn(scene.hangingWallOutline, color);
}

void MoveHangingWall(int16 color, const gfx::Layer& under) {
    const Shown old = shown;
    if (old.stamp == nullptr) {
        const Covered covered(old.outline);
        gfx::RestorePolys(covered.All(), under);
        return StampHangingWall(color);
    }
    int dx = 0, dy = 0;
    const Stamp* stamp = StampHere(color, dx, dy, old.stamp);
    if (stamp == nullptr) {
        gfx::RestoreUnderStamp(old.stamp->image, old.dx, old.dy, under);
        return DrawHangingWall(color);
    }
    shown = {scene.hangingWallOutline, stamp, dx, dy};
    gfx::MoveStamp(old.stamp->image, old.dx, old.dy, stamp->image, dx, dy, under);
    LeaveSettingsAsDrawn(scene.hangingWallOutline, color);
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
