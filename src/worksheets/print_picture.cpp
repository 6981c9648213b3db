// The blocks for paper: SVG drawn from the scene's outlines and bedding bands
// in the order the screen draws them (the footwall, then the opaque hanging
// wall over it), in integers.
#include "worksheets/print_picture.hpp"

#include <algorithm>
#include <initializer_list>
#include <span>
#include <string_view>

#include "base/quote.hpp"
#include "lang/text.hpp"
#include "scene/scene.hpp"

namespace worksheets {

namespace {

using scene::scene;
using enum scene::Vertex;

// Stroke widths in SVG units (0.125 mm in the narrowest crop): edges, the fault's traces.
constexpr int kEdgeWidth = 2, kTraceWidth = 5;
// Room under the blocks for the scale bar, in screen pixels of the narrowest crop.
constexpr int kScaleRoom = 26;

// A size given for the narrowest crop, for this one: lines, patterns and
// words keep their size on paper, which the picture's fixed width shrinks.
int Sized(const PrintBox& box, int size) { return (size * box.width + kMinPrintWidth / 2) / kMinPrintWidth; }
// The scaled size as attribute text. In a crop twice as wide as the narrowest, 5 becomes "10", and
// the fixed paper width halves it again.
std::string SizeText(const PrintBox& box, int size) { return std::to_string(Sized(box, size)); }

// A catalogue text with $1 replaced by `value`.
std::string Filled(std::string_view text, std::string_view value) {
    std::string out(text);
    const std::size_t at = out.find("$1");
    // Only the first $1 is replaced, and a text without one comes back unchanged.
    if (at != std::string::npos) out.replace(at, 2, value);
    return out;
}

void Escape(std::string_view text, std::string& out) { base::AppendMarkup(text, out); }

// Holds references only, so the box and the output string have to outlive it; everything written
// is appended to that string.
struct Writer {
    const PrintBox& box;
    std::string& out;

    // A point is given in its viewport's pixels. Adding the origin makes it a screen position,
    // subtracting the box's corner a position in the crop, and the scale turns that into SVG
    // units; the added half scale aims at the pixel's middle instead of its corner. With origin
    // 100, p.x 20 and box.left 90, the result is 30 * kPrintScale + kPrintScale / 2.
    void Coordinate(scene::ScreenPoint p, int originX, int originY) {
        out += std::to_string((originX + p.x - box.left) * kPrintScale + kPrintScale / 2);
        out += ',';
        out += std::to_string((originY + p.y - box.top) * kPrintScale + kPrintScale / 2);
    }
};

// Draws one block: `s` gives the viewport's origin.
class BlockDrawing {
public:
    // The scene and the box are kept by reference and must live as long as the drawing does.
    BlockDrawing(const PrintScene& s, const PrintBox& box, std::string& out) : s_(s), w_{box, out} {}
    std::string Size(int size) const { return SizeText(w_.box, size); }

    // An open or closed run of vertices as one element.
    void Path(std::span<const scene::ScreenPoint> points, bool closed, std::string_view attributes) {
        // A polygon joins its last point to its first by itself, so callers pass a closed run
        // without repeating the starting point.
        w_.out += closed ? "<polygon" : "<polyline";
        w_.out += " points=\"";
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (i != 0) w_.out += ' ';
            w_.Coordinate(points[i], s_.originX, s_.originY);
        }
        w_.out += "\" ";
        w_.out += attributes;
        w_.out += "/>\n";
    }

    void Vertices(const scene::BlockOutline& o, std::initializer_list<int> which, bool closed,
                  std::string_view attributes) {
        // Room for the block's eight corners, so `which` may name at most eight; the longest list
        // used here is the six of Blank. Only the first n entries are passed on.
        std::array<scene::ScreenPoint, 8> points{};
        std::size_t n = 0;
        for (const int v : which) points[n++] = o[v];
        Path(std::span(points.data(), n), closed, attributes);
    }

    // The bands of layers 2 and 3: hatched and dotted, outlined as on the screen.
    void Marker(const model::MarkerBands& bands, int id) {
        // Refers to the pattern that CrossPattern writes, so that has to be called with the same
        // id for the same picture.
        const std::string fill = "fill=\"url(#cross-" + std::to_string(id) + ")\" stroke=\"#000\" stroke-width=\"" +
                                 Size(kEdgeWidth) + "\" class=\"marker\"";
        for (const model::FaceBand& band : bands) {
            // The last point is left out because the polygon closes itself: a count of 5 draws
            // four corners. A count of 0 means no band on that face, and the test also keeps count
            // - 1 from going negative before the cast.
            if (band.count > 0) Path(band.Polygon().first(static_cast<std::size_t>(band.count - 1)), true, fill);
        }
    }

    void Bands(const std::array<render::LayerBands, 2>& bands, int id) {
        for (std::size_t k = 0; k < bands.size(); ++k) {
            // Index 0 is layer 2 and index 1 is layer 3, hence the k + 2 in the class name.
            // Patterns defines both fills under the same id.
            const std::string fill = "fill=\"url(#" + std::string(k == 0 ? "hatch-" : "dots-") + std::to_string(id) +
                                     ")\" stroke=\"#000\" stroke-width=\"" + Size(kEdgeWidth) +
                                     "\" class=\"layer" + std::to_string(k + 2) + "\"";
            // Four corners are enough for each band, as the polygon supplies the closing edge.
            Path(std::span(bands[k].frontBand).first(4), true, fill);
            Path(std::span(bands[k].sideBand).first(4), true, fill);
        }
    }

    // The nine visible edges, the fault's traces heavier, and the hidden
    // edges dashed when shown. `trace` runs along the fault on the block.
    void Edges(const scene::BlockOutline& o, std::string_view name, std::initializer_list<int> trace) {
        const std::string edge = "fill=\"none\" stroke=\"#000\" stroke-width=\"" + Size(kEdgeWidth) +
                                 "\" stroke-linejoin=\"round\"";
        // The top and the front are closed faces that share the edge from frontTopLeft to
        // frontTopRight, which makes seven edges; the open side run below adds the remaining two,
        // so the side's other edges are not drawn a third time.
        Vertices(o, {frontTopLeft, backTopLeft, backTopRight, frontTopRight}, true,
                 edge + " class=\"" + std::string(name) + " top\"");
        Vertices(o, {frontTopRight, frontBottomRight, frontBottomLeft, frontTopLeft}, true,
                 edge + " class=\"" + std::string(name) + " front\"");
        Vertices(o, {backTopRight, backBottomRight, frontBottomRight}, false, edge + " class=\"" + std::string(name) + " side\"");
        // The three hidden edges meet at backBottomLeft: the first run covers two of them and the
        // second the one going up. The dashes are scaled like the strokes, so their pattern looks
        // the same on paper whatever the crop.
        if (s_.hidden) {
            const std::string dashes = " stroke-dasharray=\"" + Size(8) + " " + Size(6) + "\"";
            Vertices(o, {frontBottomLeft, backBottomLeft, backBottomRight}, false,
                     edge + dashes + " class=\"hidden\"");
            Vertices(o, {backBottomLeft, backTopLeft}, false, edge + dashes + " class=\"hidden\"");
        }
        // Drawn last, so that the heavy line covers the thin edges lying under it.
        Vertices(o, trace, false,
                 "fill=\"none\" stroke=\"#000\" stroke-width=\"" + Size(kTraceWidth) +
                     "\" stroke-linecap=\"round\" stroke-linejoin=\"round\" class=\"trace\"");
    }

    // The hanging wall hides what lies behind it: its contour blanked first.
    void Blank(const scene::BlockOutline& o) {
        // These six corners are the block's silhouette. Of the other two, frontTopRight is where
        // the three visible faces meet and backBottomLeft is the hidden corner, so both lie inside
        // it.
        Vertices(o, {frontTopLeft, backTopLeft, backTopRight, backBottomRight, frontBottomRight, frontBottomLeft}, true,
                 "fill=\"#fff\" stroke=\"none\"");
    }

private:
    const PrintScene& s_;
    Writer w_;
};

// Hatching for layer 2 and dots for layer 3, in tiles of 2 mm.
void Patterns(const PrintBox& box, int id, std::string& out) {
    const std::string n = std::to_string(id);
    // In the narrowest crop t is 16 and q is 4. All positions in the tile are derived from these
    // two, so the patterns grow with the crop.
    const int t = Sized(box, 16), q = t / 4;
    // Begins with the quote that closes the pattern's id, so it has to follow the id directly.
    const std::string tile = "\" patternUnits=\"userSpaceOnUse\" width=\"" + std::to_string(t) + "\" height=\"" +
                             std::to_string(t) + "\">";
    const auto at = [](int x, int y) { return std::to_string(x) + "," + std::to_string(y); };
    // The long stroke runs from corner to corner of the tile, (0,16) to (16,0). The short ones,
    // (-4,4) to (4,-4) and (12,20) to (20,12), cross the other two corners; they fill in the width
    // that the neighbouring tiles' strokes lose where the tile clips them, so the hatching runs on
    // without notches.
    out += "<defs>\n<pattern id=\"hatch-" + n + tile + "<path d=\"M" + at(-q, q) + " L" + at(q, -q) + " M" + at(0, t) +
           " L" + at(t, 0) + " M" + at(t - q, t + q) + " L" + at(t + q, t - q) + "\" stroke=\"#000\" stroke-width=\"" +
           SizeText(box, 2) + "\"/></pattern>\n";
    const std::string r = SizeText(box, 2);
    // Dots at a quarter and three quarters of the tile, (4,4) and (12,12) for a tile of 16, which
    // sets alternate rows off from each other.
    out += "<pattern id=\"dots-" + n + tile + "<circle cx=\"" + std::to_string(q) + "\" cy=\"" + std::to_string(q) +
           "\" r=\"" + r + "\" fill=\"#000\"/><circle cx=\"" + std::to_string(3 * q) + "\" cy=\"" +
           std::to_string(3 * q) + "\" r=\"" + r + "\" fill=\"#000\"/></pattern>\n</defs>\n";
}

// Cross-hatching for the marker bed, in tiles of `tile` units.
void CrossPattern(int tile, int width, int id, std::string& out) {
    // Tile and stroke are taken as final units: PrintPicture passes them through Sized first,
    // while PrintSeparationView passes plain numbers, as its room has a fixed size.
    const std::string t = std::to_string(tile);
    // Both diagonals of the tile, which meet those of the neighbouring tiles at the corners and so
    // form one lattice.
    out += "<defs><pattern id=\"cross-" + std::to_string(id) + "\" patternUnits=\"userSpaceOnUse\" width=\"" + t +
           "\" height=\"" + t + "\"><path d=\"M0,0 L" + t + "," + t + " M" + t + ",0 L0," + t +
           "\" stroke=\"#000\" stroke-width=\"" + std::to_string(width) + "\"/></pattern></defs>\n";
}

// The bar of kScaleBarUnits units at the bottom left, ticked every ten.
void ScaleBar(const PrintBox& box, std::string& out) {
    // PrintCrop has already added the scaled kScaleRoom to the box's height, so going up by half
    // of it puts the bar in the middle of that strip: 13 pixels above the lower border in the
    // narrowest crop.
    const int x0 = kPrintMargin * kPrintScale, y = (box.height - Sized(box, kScaleRoom) / 2) * kPrintScale;
    // The length is deliberately not passed through Sized: one unit on the bar is one pixel of the
    // blocks, and both have to shrink together for measurements on paper to hold. The ticks are
    // only marks, so they keep their paper size.
    const int length = kScaleBarUnits * kPrintScale, tick = Sized(box, 3 * kPrintScale);
    out += "<g class=\"scale\" stroke=\"#000\" stroke-width=\"" + SizeText(box, kEdgeWidth) + "\">";
    out += "<line x1=\"" + std::to_string(x0) + "\" y1=\"" + std::to_string(y) + "\" x2=\"" +
           std::to_string(x0 + length) + "\" y2=\"" + std::to_string(y) + "\"/>";
    // The end is included, so a bar of 30 units would have ticks at 0, 10, 20 and 30. They rise
    // from the bar, as y grows downwards.
    for (int u = 0; u <= kScaleBarUnits; u += 10) {
        const int x = x0 + u * kPrintScale;
        out += "<line x1=\"" + std::to_string(x) + "\" y1=\"" + std::to_string(y - tick) + "\" x2=\"" +
               std::to_string(x) + "\" y2=\"" + std::to_string(y) + "\"/>";
    }
    out += "</g>\n<text x=\"" + std::to_string(x0 + length + Sized(box, 2 * kPrintScale)) + "\" y=\"" +
           std::to_string(y + Sized(box, kPrintScale)) + "\" font-family=\"DejaVu Sans, Noto Sans, Arial, sans-serif\" font-size=\"" +
           SizeText(box, 26) + "\" fill=\"#000\">";
    // TRANSLATORS: the scale bar's length under a worksheet's picture; $1 is a number, the units those of the movement.
    Escape(Filled(lang::Tr("worksheet", "$1 units"), std::to_string(kScaleBarUnits)), out);
    out += "</text>\n";
}

}  // namespace

// Copies what the picture needs out of the shared scene, so the result can be drawn after the
// scene has moved on. The bands are filled in only when their flag is set, and the drawing tests
// the same flags before reading them.
PrintScene PrintSceneNow(int originX, int originY) {
    PrintScene s;
    s.marker = scene.marker.on;
    if (s.marker) {
        s.footwallMarker = render::FootwallMarkerBandsAt(scene.footwallOutline);
        s.hangingWallMarker = render::HangingWallMarkerBandsAt(scene.hangingWallOutline);
    }
    s.footwall = scene.footwallOutline;
    s.hangingWall = scene.hangingWallOutline;
    s.bedding = scene.showBedding;
    s.hidden = scene.showHiddenLines;
    s.originX = originX;
    s.originY = originY;
    if (s.bedding) {
        // Layers 2 and 3 go to indices 0 and 1, the order that Bands expects. Each block's bands
        // hang from its own frontTopLeft, so they follow the block's movement.
        for (int i = 2; i <= 3; ++i) {
            const auto k = static_cast<std::size_t>(i - 2);
            s.footwallBands[k] = render::FootwallLayerBands(s.footwall[frontTopLeft].x, s.footwall[frontTopLeft].y, i);
            s.hangingWallBands[k] =
                render::HangingWallLayerBands(s.hangingWall[frontTopLeft].x, s.hangingWall[frontTopLeft].y, i);
        }
    }
    return s;
}

PrintBox PrintCrop(const PrintScene& s) {
    // The limits start from a real corner, so no artificial extreme value can end up in the
    // result.
    int left = s.footwall[frontTopLeft].x, right = left, top = s.footwall[frontTopLeft].y, bottom = top;
    const auto take = [&](scene::ScreenPoint p) {
        left = std::min<int>(left, p.x);
        right = std::max<int>(right, p.x);
        top = std::min<int>(top, p.y);
        bottom = std::max<int>(bottom, p.y);
    };
    // Corners are numbered from 1 to 8, not from 0. Both blocks are taken in, so the crop holds
    // them however far apart they have moved.
    for (int v = 1; v <= 8; ++v) {
        take(s.footwall[v]);
        take(s.hangingWall[v]);
    }
    // The band corners count as well, so a band that reaches beyond its block's outline is not cut
    // off.
    if (s.bedding) {
        for (const auto* bands : {&s.footwallBands, &s.hangingWallBands}) {
            for (const render::LayerBands& b : *bands) {
                for (const scene::ScreenPoint p : b.frontBand) take(p);
                for (const scene::ScreenPoint p : b.sideBand) take(p);
            }
        }
    }
    PrintBox box;
    // Both end pixels belong to the picture, hence the + 1: corners from 10 to 109 are 100 pixels
    // wide, plus a margin on each side.
    box.width = right - left + 1 + 2 * kPrintMargin;
    // A narrow scene is padded to the minimum width and stays centred; of an odd surplus the right
    // side gets the extra pixel, so 5 is split into 2 and 3.
    const int extra = std::max(0, kMinPrintWidth - box.width);
    box.width += extra;
    // Only here is the viewport's origin added: the limits above are in the block's own pixels,
    // the box is in screen pixels, as Writer::Coordinate needs it.
    box.left = s.originX + left - kPrintMargin - extra / 2;
    box.top = s.originY + top - kPrintMargin;
    box.height = bottom - top + 1 + 2 * kPrintMargin;
    // Has to come after the width is final, because Sized reads box.width.
    box.height += Sized(box, kScaleRoom);
    return box;
}

// The id ends up in the names of the patterns. Pictures placed in one HTML page share a single
// space of ids, so each needs its own, or a fill could pick up another picture's pattern.
std::string PrintPicture(const PrintScene& s, int id, const std::string& label) {
    const PrintBox box = PrintCrop(s);
    std::string out;
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" role=\"img\" aria-label=\"";
    Escape(label, out);
    // The width on paper is fixed and the height follows from the box's proportions, rounded to
    // the nearest millimetre by adding half the divisor. The viewBox is in SVG units, whereas
    // data-screen-box keeps the crop in screen pixels.
    out += "\" width=\"" + std::to_string(kPrintWidthMm) + "mm\" height=\"" +
           std::to_string((box.height * kPrintWidthMm + box.width / 2) / box.width) + "mm\" viewBox=\"0 0 " +
           std::to_string(box.width * kPrintScale) + " " + std::to_string(box.height * kPrintScale) +
           "\" data-screen-box=\"" + std::to_string(box.left) + " " + std::to_string(box.top) + " " +
           std::to_string(box.width) + " " + std::to_string(box.height) + "\">\n";
    Patterns(box, id, out);
    if (s.marker) CrossPattern(Sized(box, 16), Sized(box, 2), id, out);
    out += "<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>\n";
    BlockDrawing draw(s, box, out);
    out += "<g class=\"footwall\">\n";
    // Within a block the bands come first and the edges last, so that the outline and the trace
    // stay on top of the fills.
    if (s.bedding) draw.Bands(s.footwallBands, id);
    if (s.marker) draw.Marker(s.footwallMarker, id);
    // The footwall meets the fault with its right side, the hanging wall with its left, so the two
    // traces run along facing sides.
    draw.Edges(s.footwall, "outline", {backTopRight, frontTopRight, frontBottomRight});
    out += "</g>\n<g class=\"hanging-wall\">\n";
    // Has to come after the whole footwall and before the hanging wall's own bands, which it would
    // otherwise paint over.
    draw.Blank(s.hangingWall);
    if (s.bedding) draw.Bands(s.hangingWallBands, id);
    if (s.marker) draw.Marker(s.hangingWallMarker, id);
    draw.Edges(s.hangingWall, "outline", {backTopLeft, frontTopLeft, frontBottomLeft});
    out += "</g>\n";
    ScaleBar(box, out);
    out += "</svg>\n";
    return out;
}

namespace {

// Leaves out the last point, as the polygon closes itself: a count of 5 writes points 0 to 3, and
// a count of 0 or 1 writes nothing. Positions are only scaled, not shifted, because the view's
// viewBox starts at the room's own corner.
void PanelPoints(const model::PanelPolygon& p, std::string& out) {
    for (int i = 0; i + 1 < p.count; ++i) {
        if (i != 0) out += ' ';
        const model::NetPoint q = p.points[static_cast<std::size_t>(i)];
        out += std::to_string(q.x * kPrintScale) + "," + std::to_string(q.y * kPrintScale);
    }
}

void PanelLine(const model::PanelSegment& s, int width, std::string& out) {
    out += "<line x1=\"" + std::to_string(s.from.x * kPrintScale) + "\" y1=\"" + std::to_string(s.from.y * kPrintScale) +
           "\" x2=\"" + std::to_string(s.to.x * kPrintScale) + "\" y2=\"" + std::to_string(s.to.y * kPrintScale) +
           "\" stroke=\"#000\" stroke-width=\"" + std::to_string(width) + "\" stroke-linecap=\"round\"/>\n";
}

}  // namespace

std::string PrintSeparationView(const model::SeparationView& v, bool map, int id, const std::string& label) {
    const model::PanelRoom& r = model::kSeparationRoom;
    // Left and top serve as the viewBox's origin, so the panel's coordinates can be used as they
    // are; the margin of 6 pixels leaves space for strokes on the room's border.
    const int margin = 6, left = (r.left - margin) * kPrintScale, top = (r.top - margin) * kPrintScale;
    const int width = (r.right - r.left + 2 * margin) * kPrintScale, height = (r.bottom - r.top + 2 * margin) * kPrintScale;
    std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" role=\"img\" aria-label=\"";
    Escape(label, out);
    out += "\" width=\"" + std::to_string(kPrintWidthMm) + "mm\" height=\"" +
           std::to_string((height * kPrintWidthMm + width / 2) / width) + "mm\" viewBox=\"" + std::to_string(left) + " " +
           std::to_string(top) + " " + std::to_string(width) + " " + std::to_string(height) + "\">\n";
    CrossPattern(16, 2, id, out);
    // Placed at the viewBox's corner, since a rectangle at 0,0 would miss part of the area when
    // that corner lies elsewhere.
    out += "<rect x=\"" + std::to_string(left) + "\" y=\"" + std::to_string(top) + "\" width=\"100%\" height=\"100%\" fill=\"#fff\"/>\n";
    for (const model::PanelPolygon* bed : {&v.footwallBed, &v.hangingWallBed}) {
        // A block may have no bed in this view; an empty polygon is then left out altogether.
        if (bed->count == 0) continue;
        out += "<polygon points=\"";
        PanelPoints(*bed, out);
        out += "\" fill=\"url(#cross-" + std::to_string(id) + ")\" stroke=\"#000\" stroke-width=\"2\" class=\"marker\"/>\n";
    }
    // `dashes` is either empty or a whole attribute with a leading space, as it is added directly
    // after the closing quote of the one before.
    const auto outline = [&](const model::PanelPolygon& p, std::string_view dashes) {
        if (p.count == 0) return;
        out += "<polygon points=\"";
        PanelPoints(p, out);
        out += "\" fill=\"none\" stroke=\"#000\" stroke-width=\"2\"";
        out += dashes;
        out += "/>\n";
    };
    // On the map the ground outlines are solid and the footwall and hanging wall polygons dashed,
    // with the ticks added; in the other view those same two polygons are the solid outlines.
    if (map) {
        outline(v.footwallGround, "");
        outline(v.hangingWallGround, "");
        outline(v.footwall, " stroke-dasharray=\"6 6\"");
        outline(v.hangingWall, " stroke-dasharray=\"6 6\"");
        // Only the first tickCount entries of the array are drawn.
        for (int i = 0; i < v.tickCount; ++i) PanelLine(v.ticks[static_cast<std::size_t>(i)], 5, out);
    } else {
        outline(v.footwall, "");
        outline(v.hangingWall, "");
    }
    // Last and widest, 5 units against 2, so the fault stays visible where outlines run along it.
    PanelLine(v.fault, 5, out);
    out += "</svg>\n";
    return out;
}

std::string PrintCaption() {
    // TRANSLATORS: the line under each worksheet picture: how the blocks are drawn.
    return std::string(lang::Tr("worksheet", "Oblique view: the front face and lengths along the strike are drawn true; "
                                             "measure the strike and dip parts of the slip with the scale."));
}

}  // namespace worksheets
