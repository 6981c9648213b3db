// The linked views, drawn with the graphics layer from the model's geometry.
#include "render/view_panel.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

#include "gfx/graph.hpp"
#include "lang/text.hpp"
#include "model/mechanism.hpp"
#include "model/outlines.hpp"
#include "model/separation_views.hpp"
#include "model/view_geometry.hpp"
#include "render/blocks.hpp"
#include "render/separation_panel.hpp"
#include "scene/scene.hpp"
#include "scene/view_table.hpp"

namespace render {

namespace {

using model::NetPoint;

constexpr int kTitleRow = 10;
constexpr int kCellWidth = 8;

// The fault plane's rectangle, and the strike line across it through the arrow's start.
constexpr int kPlaneLeft = 12, kPlaneTop = 24, kPlaneRight = 219, kPlaneBottom = 207;
constexpr int kTickLength = 5;
// The box the marker bed's cut-off lines keep to, from the arrow's start.
constexpr model::PanelRoom kCutOffBox{kPlaneLeft + 1 - kPlaneOriginX, kPlaneTop + 1 - kPlaneOriginY, kPlaneRight - 1 - kPlaneOriginX,
                                      kPlaneBottom - 1 - kPlaneOriginY};

// What was last worked out, and for what.
struct Cache {
    bool valid = false;
    byte view = kViewOff;
    int16 dipAngle = 0, strikeSlip = 0, dipSlip = 0;
    // The marker bed and the blocks it is laid in (read from the scene).
    scene::MarkerSetting marker{};
    scene::BlockDimensions dims{};
    int16 faultOffset = 0;
    ViewFrame frame{};
    model::StereonetGeometry net{};
    model::FaultPlaneGeometry plane{};
    model::SeparationView separation{};
};
Cache cache;

void Text(int x, int y, std::string_view text) { gfx::outtextxy(x, y, text); }
// Centred on column x (8 pixels to a character), row y as the main frame's settings centre it.
void CentredText(int x, int y, std::string_view text) { Text(x - gfx::textwidth(text) / 2, y, text); }

void Arrow(int x1, int y1, int x2, int y2) {
    gfx::line(x1, y1, x2, y2);
    const scene::ScreenPoint tip{static_cast<int16>(x2), static_cast<int16>(y2)};
    for (const scene::ScreenPoint& end : ArrowHead(tip, x2 - x1, y2 - y1)) gfx::line(x2, y2, end.x, end.y);
}

void Frame(std::string_view title) {
    gfx::setfillstyle(gfx::kSolidFill, 0);
    gfx::bar(0, 0, kPanelWidth - 1, kPanelHeight - 1);
    gfx::setcolor(kPanelText);
    gfx::rectangle(0, 0, kPanelWidth - 1, kPanelHeight - 1);
    CentredText(kPanelWidth / 2, kTitleRow, title);
}

// --- the fault plane's layout ---------------------------------------------------

constexpr int kLabelAbove = kPlaneOriginY - 9, kLabelBelow = kPlaneOriginY + 10;  // clear of the arrowhead on the line
constexpr int kWordRows = 10;
constexpr int kCellAbove = 4, kCellBelow = 3;  // the 8x8 cells about a text's centre row
constexpr int kValueReach = 40;                // how far the rake's value may move from its place
constexpr int kValueStep = 2;

ScreenBox CellsOf(std::string_view text, int x, int y) {
    return {x, y - kCellAbove, x + gfx::textwidth(text) - 1, y + kCellBelow};
}

struct Segment {
    scene::ScreenPoint a, b;
};
struct Word {
    std::string_view text;
    int x, y;  // left edge, centre row
    ScreenBox cells;
};

// Where the view's words, lines and the rake's value go (panel coordinates).
struct PlaneLayout {
    std::array<Word, 4> words{};
    std::size_t wordCount = 0;
    std::array<Segment, 32> lines{};
    std::size_t lineCount = 0;
    int valueX = 0, valueY = 0;  // the rake's value: left edge, centre row
    std::array<char, 8> value{};

    void AddWord(std::string_view text, int x, int y) { words[wordCount++] = {text, x, y, CellsOf(text, x, y)}; }
    void AddLine(int x1, int y1, int x2, int y2) {
        lines[lineCount++] = {model::MakePoint(x1, y1), model::MakePoint(x2, y2)};
    }
    void AddArrow(int x1, int y1, int x2, int y2) {
        AddLine(x1, y1, x2, y2);
        for (const scene::ScreenPoint& end : ArrowHead(model::MakePoint(x2, y2), x2 - x1, y2 - y1)) AddLine(x2, y2, end.x, end.y);
    }
};

// The words at the line's ends go on the side of it that the arrow does
// not take, so that neither the arrow nor its arc crosses them: at the
// right end "strike" above and "away" below, both on one side, "away"
// next to the line, when the arrow leaves the line towards them.
void LayOutWords(const model::FaultPlaneGeometry& g, PlaneLayout& l) {
    const bool towards = g.moved && g.tip.x < 0, away = g.moved && g.tip.x > 0;
    const bool below = g.tip.y > 0, above = g.tip.y < 0;
    l.AddWord(lang::Tr("towards you"), kPlaneLeft + 3, towards && below ? kLabelAbove : kLabelBelow);
    const int strikeRow = away && below ? kLabelAbove - kWordRows : away && above ? kLabelBelow + kWordRows : kLabelAbove;
    const int awayRow = away && below ? kLabelAbove : kLabelBelow;
    const auto right = [&](std::string_view text, int row) { l.AddWord(text, kPlaneRight - 2 - gfx::textwidth(text), row); };
    right(lang::Tr("strike"), strikeRow);
    right(lang::Tr("away"), awayRow);
    l.AddWord(lang::Tr("dip"), kPlaneLeft + 18, kPlaneTop + 12);
}

void LayOutLines(const model::FaultPlaneGeometry& g, PlaneLayout& l) {
    constexpr int ox = kPlaneOriginX, oy = kPlaneOriginY;
    l.AddLine(kPlaneLeft, kPlaneTop, kPlaneRight, kPlaneTop);
    l.AddLine(kPlaneRight, kPlaneTop, kPlaneRight, kPlaneBottom);
    l.AddLine(kPlaneRight, kPlaneBottom, kPlaneLeft, kPlaneBottom);
    l.AddLine(kPlaneLeft, kPlaneBottom, kPlaneLeft, kPlaneTop);
    l.AddLine(kPlaneLeft, oy, kPlaneRight, oy);
    l.AddArrow(kPlaneLeft + 10, kPlaneTop + 5, kPlaneLeft + 10, kPlaneTop + 21);
    if (scene::scene.marker.on) {
        model::CutOffs cut{};
        if (model::CutOffLines(scene::scene.marker, scene::scene.dipAngle, g.tip, kCutOffBox, cut)) {
            for (const model::PanelSegment& s : {cut.left, cut.right}) l.AddLine(ox + s.from.x, oy + s.from.y, ox + s.to.x, oy + s.to.y);
        }
    }
    if (!g.moved) return;
    const int tx = ox + g.tip.x, ty = oy + g.tip.y;
    if (g.tip.y != 0) l.AddLine(ox, oy, ox, ty);
    if (g.tip.x != 0 && g.tip.y != 0) l.AddLine(ox, ty, tx, ty);
    for (int i = 1; i < g.arcCount; ++i) {
        const NetPoint a = g.arc[static_cast<std::size_t>(i - 1)], b = g.arc[static_cast<std::size_t>(i)];
        l.AddLine(ox + a.x, oy + a.y, ox + b.x, oy + b.y);
    }
    l.AddArrow(ox, oy, tx, ty);
}

// Whether the value's cells at this place keep a pixel off every word and
// line, and a pixel inside the plane's rectangle (a drawn line's pixels lie
// within half a pixel of it).
bool ValueClear(const PlaneLayout& l, const ScreenBox& cells) {
    const ScreenBox ring{cells.left - 1, cells.top - 1, cells.right + 1, cells.bottom + 1};
    if (ring.left <= kPlaneLeft || ring.right >= kPlaneRight || ring.top <= kPlaneTop || ring.bottom >= kPlaneBottom) return false;
    const ScreenBox near{cells.left - 2, cells.top - 2, cells.right + 2, cells.bottom + 2};
    for (std::size_t i = 0; i < l.lineCount; ++i) {
        if (SegmentMeetsBox(l.lines[i].a, l.lines[i].b, near)) return false;
    }
    for (std::size_t i = 0; i < l.wordCount; ++i) {
        if (BoxesMeet(ring, l.words[i].cells)) return false;
    }
    return true;
}

// The rake's value at the model's place, or at the nearest place to it
// that is clear of the view's words and lines (the parts dotted across the
// arrow's triangle among them); at the model's place if none is near.
void PlaceValue(const model::FaultPlaneGeometry& g, PlaneLayout& l) {
    std::snprintf(l.value.data(), l.value.size(), "%d\xF8", g.rake);  // the degree sign of code page 437
    const int width = gfx::textwidth(l.value.data());
    const int x0 = kPlaneOriginX + g.rakeLabel.x - width / 2, y0 = kPlaneOriginY + g.rakeLabel.y;
    l.valueX = x0;
    l.valueY = y0;
    int best = -1;
    for (int dy = -kValueReach; dy <= kValueReach; dy += kValueStep) {
        for (int dx = -kValueReach; dx <= kValueReach; dx += kValueStep) {
            const int distance = dx * dx + dy * dy;
            if (best >= 0 && distance >= best) continue;
            if (!ValueClear(l, CellsOf(l.value.data(), x0 + dx, y0 + dy))) continue;
            best = distance;
            l.valueX = x0 + dx;
            l.valueY = y0 + dy;
        }
    }
}

PlaneLayout LayOutFaultPlane(const model::FaultPlaneGeometry& g) {
    PlaneLayout l;
    LayOutWords(g, l);
    LayOutLines(g, l);
    if (g.moved) PlaceValue(g, l);
    return l;
}

// The layout of the geometry in the cache, in the language it was made in.
struct KeptLayout {
    bool valid = false;
    lang::Language language = lang::Language::en;
    PlaneLayout layout{};
};
KeptLayout keptLayout;

const PlaneLayout& LayoutOf(const model::FaultPlaneGeometry& g) {
    if (!keptLayout.valid || keptLayout.language != lang::Chosen()) keptLayout = {true, lang::Chosen(), LayOutFaultPlane(g)};
    return keptLayout.layout;
}

void DrawFaultPlane(const model::FaultPlaneGeometry& g) {
    Frame(scene::RowOf(scene::View::faultPlane).title);
    constexpr int ox = kPlaneOriginX, oy = kPlaneOriginY;
    const PlaneLayout& l = LayoutOf(g);
    gfx::setcolor(kPanelLines);
    gfx::rectangle(kPlaneLeft, kPlaneTop, kPlaneRight, kPlaneBottom);
    gfx::line(kPlaneLeft, oy, kPlaneRight, oy);
    gfx::setcolor(kPanelText);
    for (std::size_t i = 0; i < l.wordCount; ++i) Text(l.words[i].x, l.words[i].y, l.words[i].text);
    // Down the plane, beside its word.
    Arrow(kPlaneLeft + 10, kPlaneTop + 5, kPlaneLeft + 10, kPlaneTop + 21);
    if (scene::scene.marker.on) {
        // The bed's cut-off lines: the arrow joins matching points of the two.
        model::CutOffs cut{};
        if (model::CutOffLines(scene::scene.marker, scene::scene.dipAngle, g.tip, kCutOffBox, cut)) {
            gfx::setcolor(kMarkerColor);
            for (const model::PanelSegment& s : {cut.left, cut.right}) gfx::line(ox + s.from.x, oy + s.from.y, ox + s.to.x, oy + s.to.y);
            gfx::setcolor(kPanelText);
        }
    }
    if (!g.moved) {
        CentredText(ox, (oy + kPlaneBottom) / 2, lang::Tr("no movement"));
        return;
    }
    const int tx = ox + g.tip.x, ty = oy + g.tip.y;
    // The parts: down (or up) the dip from the start, then along the strike to the tip.
    gfx::setcolor(kPanelLines);
    gfx::setlinestyle(gfx::kDottedLine, 0, gfx::kNormWidth);
    if (g.tip.y != 0) gfx::line(ox, oy, ox, ty);
    if (g.tip.x != 0 && g.tip.y != 0) gfx::line(ox, ty, tx, ty);
    gfx::setlinestyle(gfx::kSolidLine, 0, gfx::kNormWidth);
    gfx::setcolor(kPanelText);
    for (int i = 1; i < g.arcCount; ++i) {
        const NetPoint a = g.arc[static_cast<std::size_t>(i - 1)], b = g.arc[static_cast<std::size_t>(i)];
        gfx::line(ox + a.x, oy + a.y, ox + b.x, oy + b.y);
    }
    Text(l.valueX, l.valueY, l.value.data());
    gfx::setcolor(kPanelAxes);
    Arrow(ox, oy, tx, ty);
}

// The primitive: the circle of whole pixels nearest the radius, by the midpoint rule.
void Primitive(int cx, int cy, int radius) {
    int x = radius, y = 0, error = 1 - radius;
    while (x >= y) {
        const std::array<std::array<int, 2>, 8> points = {
            {{x, y}, {y, x}, {-y, x}, {-x, y}, {-x, -y}, {-y, -x}, {y, -x}, {x, -y}}};
        for (const auto& p : points) gfx::putpixel(cx + p[0], cy + p[1], kPanelLines);
        ++y;
        if (error < 0) {
            error += 2 * y + 1;
        } else {
            --x;
            error += 2 * (y - x) + 1;
        }
    }
}

void Polyline(int cx, int cy, const model::GreatCircle& circle) {
    for (std::size_t i = 1; i < circle.size(); ++i) {
        gfx::line(cx + circle[i - 1].x, cy + circle[i - 1].y, cx + circle[i].x, cy + circle[i].y);
    }
}

// Dashed: two of the circle's steps drawn, two left out, so that the dashes
// run along the whole circle (a line style starts afresh on each step).
void DashedPolyline(int cx, int cy, const model::GreatCircle& circle) {
    for (std::size_t i = 1; i < circle.size(); ++i) {
        if (((i - 1) / 2) % 2 != 0) continue;
        gfx::line(cx + circle[i - 1].x, cy + circle[i - 1].y, cx + circle[i].x, cy + circle[i].y);
    }
}

void Compression(int cx, int cy, const model::StereonetGeometry& net) {
    gfx::setcolor(kPanelCompression);
    for (int y = -model::kNetRadius; y <= model::kNetRadius; ++y) {
        const model::NetRow& row = net.compressional[static_cast<std::size_t>(y + model::kNetRadius)];
        // Each run of set columns, found a word at a time.
        int column = 0;
        while (column < model::kNetSpan) {
            const int first = model::NextColumn(row, column, true);
            if (first >= model::kNetSpan) break;
            const int end = model::NextColumn(row, first, false);
            gfx::line(cx + first - model::kNetRadius, cy + y, cx + end - 1 - model::kNetRadius, cy + y);
            column = end;
        }
    }
}

// The legend of the two nodal planes, at the foot of the panel on the left,
// and of the marks on the right: a sample of each and its word.
constexpr int kLegendRow = kPanelHeight - 21, kLegendRowHeight = 11, kLegendInset = 6, kSampleLength = 12;

void PlanesLegend(bool numbered) {
    const int textX = kLegendInset + kSampleLength + 4;
    gfx::setcolor(kPanelText);
    gfx::setlinestyle(gfx::kSolidLine, 0, gfx::kThickWidth);
    gfx::line(kLegendInset, kLegendRow, kLegendInset + kSampleLength, kLegendRow);
    gfx::setlinestyle(gfx::kDashedLine, 0, gfx::kNormWidth);
    gfx::line(kLegendInset, kLegendRow + kLegendRowHeight, kLegendInset + kSampleLength, kLegendRow + kLegendRowHeight);
    gfx::setlinestyle(gfx::kSolidLine, 0, gfx::kNormWidth);
    // TRANSLATORS: the stereonet's legend: the fault plane, drawn heavier.
    Text(textX, kLegendRow, numbered ? lang::Tr("plane 1") : lang::Tr("fault"));
    // TRANSLATORS: the stereonet's legend: the auxiliary (nodal) plane, dashed.
    Text(textX, kLegendRow + kLegendRowHeight, numbered ? lang::Tr("plane 2") : lang::Tr("auxiliary"));
}

void MarksLegend() {
    // TRANSLATORS: the stereonet's legend: the pole of the fault plane (a small square).
    const std::string_view pole = lang::Tr("pole");
    // TRANSLATORS: the stereonet's legend: the slip direction (a dot).
    const std::string_view slip = lang::Tr("legend", "slip");
    const int right = kPanelWidth - kLegendInset;
    const int sampleX = right - std::max(gfx::textwidth(pole), gfx::textwidth(slip)) - 8;
    gfx::setcolor(kPanelText);
    gfx::rectangle(sampleX - 2, kLegendRow - 2, sampleX + 2, kLegendRow + 2);
    gfx::setfillstyle(gfx::kSolidFill, kPanelText);
    gfx::bar(sampleX - 1, kLegendRow + kLegendRowHeight - 1, sampleX + 1, kLegendRow + kLegendRowHeight + 1);
    gfx::setfillstyle(gfx::kSolidFill, 0);
    Text(right - gfx::textwidth(pole), kLegendRow, pole);
    Text(right - gfx::textwidth(slip), kLegendRow + kLegendRowHeight, slip);
}

void DrawStereonet(const model::StereonetGeometry& net, const ViewFrame& frame) {
    Frame(scene::RowOf(scene::View::stereonet).title);
    constexpr int cx = kNetCentreX, cy = kNetCentreY, r = model::kNetRadius;
    if (net.moved) Compression(cx, cy, net);
    Primitive(cx, cy, r);
    gfx::setcolor(kPanelLines);
    gfx::line(cx, cy - r, cx, cy - r - kTickLength);
    gfx::line(cx + r, cy, cx + r + kTickLength, cy);
    gfx::line(cx, cy + r, cx, cy + r + kTickLength);
    gfx::line(cx - r, cy, cx - r - kTickLength, cy);
    // The two nodal planes apart, in the frame's colour: the auxiliary dashed, the fault heavier.
    gfx::setcolor(kPanelText);
    if (net.moved && !net.auxiliaryIsPrimitive) DashedPolyline(cx, cy, net.auxiliaryPlane);
    gfx::setlinestyle(gfx::kSolidLine, 0, gfx::kThickWidth);
    Polyline(cx, cy, net.faultPlane);
    gfx::setlinestyle(gfx::kSolidLine, 0, gfx::kNormWidth);

    gfx::setcolor(kPanelText);
    CentredText(cx, cy - r - kTickLength - 6, "N");
    if (frame.bare) return PlanesLegend(frame.numbered);
    for (int i = 0; i < net.pole.count; ++i) {
        const NetPoint p = net.pole.points[static_cast<std::size_t>(i)];
        gfx::rectangle(cx + p.x - 2, cy + p.y - 2, cx + p.x + 2, cy + p.y + 2);
    }
    if (!net.moved) {
        Text(6, kPanelHeight - 10, lang::Tr("no slip"));
        return;
    }
    // The slip lies on the fault plane: its dot keeps a ring of the background there.
    for (int i = 0; i < net.slip.count; ++i) {
        const NetPoint p = net.slip.points[static_cast<std::size_t>(i)];
        gfx::setfillstyle(gfx::kSolidFill, 0);
        gfx::bar(cx + p.x - 2, cy + p.y - 2, cx + p.x + 2, cy + p.y + 2);
        gfx::setfillstyle(gfx::kSolidFill, kPanelText);
        gfx::bar(cx + p.x - 1, cy + p.y - 1, cx + p.x + 1, cy + p.y + 1);
    }
    gfx::setfillstyle(gfx::kSolidFill, 0);
    gfx::setcolor(kPanelAxes);
    const auto letters = [&](const model::LineMarks& marks, std::string_view letter) {
        for (int i = 0; i < marks.count; ++i) {
            const NetPoint p = marks.points[static_cast<std::size_t>(i)];
            Text(cx + p.x - kCellWidth / 2, cy + p.y, letter);
        }
    };
    letters(net.pressure, "P");
    letters(net.tension, "T");
    PlanesLegend(frame.numbered);
    MarksLegend();
}

bool SameDirection(const model::Direction& a, const model::Direction& b) {
    return a.east == b.east && a.north == b.north && a.up == b.up;
}
bool SameFrame(const ViewFrame& a, const ViewFrame& b) {
    if (a.strike != b.strike || a.exact != b.exact || a.bare != b.bare || a.numbered != b.numbered) return false;
    return !a.exact || (a.fault.moved == b.fault.moved && SameDirection(a.fault.normal, b.fault.normal) &&
                        SameDirection(a.fault.slip, b.fault.slip));
}

// The stereonet's fault in its true orientation.
void ComputeTurnedStereonet(int16 dipAngle, int16 strikeSlip, int16 dipSlip, const ViewFrame& frame) {
    if (frame.exact) return model::ComputeStereonet(frame.fault, cache.net);
    if (frame.strike == 0) return model::ComputeStereonet(dipAngle, strikeSlip, dipSlip, cache.net);
    model::FaultDirections fault = model::DirectionsOfFault(dipAngle, strikeSlip, dipSlip);
    fault.normal = model::TurnedByStrike(fault.normal, frame.strike);
    fault.slip = model::TurnedByStrike(fault.slip, frame.strike);
    model::ComputeStereonet(fault, cache.net);
}

void UpdateCache(byte view, int16 dipAngle, int16 strikeSlip, int16 dipSlip, const ViewFrame& frame) {
    const scene::SceneState& now = scene::scene;
    const scene::MarkerSetting marker = now.marker.on ? now.marker : scene::MarkerSetting{};
    const scene::BlockDimensions dims = now.Dims();
    const bool sameBlocks = cache.dims.blockWidth == dims.blockWidth && cache.dims.blockHeight == dims.blockHeight &&
                            cache.dims.depthDx == dims.depthDx && cache.faultOffset == now.faultOffset;
    if (cache.valid && cache.view == view && cache.dipAngle == dipAngle && cache.strikeSlip == strikeSlip &&
        cache.dipSlip == dipSlip && cache.marker == marker && sameBlocks && SameFrame(cache.frame, frame)) {
        return;
    }
    cache.marker = marker;
    cache.dims = dims;
    cache.faultOffset = now.faultOffset;
    cache.frame = frame;
    cache.valid = true;
    keptLayout.valid = false;
    cache.view = view;
    cache.dipAngle = dipAngle;
    cache.strikeSlip = strikeSlip;
    cache.dipSlip = dipSlip;
    switch (scene::ViewOf(view)) {
        case scene::View::off: return;
        case scene::View::faultPlane: return model::ComputeFaultPlane(strikeSlip, dipSlip, cache.plane);
        case scene::View::stereonet: return ComputeTurnedStereonet(dipAngle, strikeSlip, dipSlip, frame);
        case scene::View::map:
            cache.separation = model::MapView(marker, dims, now.faultOffset, dipAngle, strikeSlip, dipSlip);
            return;
        case scene::View::section:
            cache.separation = model::SectionView(marker, dims, now.faultOffset, dipAngle, strikeSlip, dipSlip);
            return;
    }
}

void DrawView(byte view) {
    switch (scene::ViewOf(view)) {
        case scene::View::off: return;
        case scene::View::faultPlane: return DrawFaultPlane(cache.plane);
        case scene::View::stereonet: return DrawStereonet(cache.net, cache.frame);
        case scene::View::map: return DrawMapPanel(cache.separation);
        case scene::View::section: return DrawSectionPanel(cache.separation, cache.dipAngle, cache.dipSlip);
    }
}

}  // namespace

void DrawViewPanel(byte view, int16 dipAngle, int16 strikeSlip, int16 dipSlip, const ViewFrame& frame) {
    if (scene::ViewOf(view) == scene::View::off) return;
    UpdateCache(view, dipAngle, strikeSlip, dipSlip, frame);
    gfx::ViewPortType kept{};
    gfx::getviewsettings(kept);
    const int colour = gfx::getcolor();
    gfx::setviewport(kViewPanel.left, kViewPanel.top, kViewPanel.right, kViewPanel.bottom, true);
    gfx::setlinestyle(gfx::kSolidLine, 0, gfx::kNormWidth);
    gfx::settextstyle(gfx::kDefaultFont, gfx::kHorizDir, 1);
    gfx::settextjustify(gfx::kLeftText, gfx::kCenterVertText);
    DrawView(view);
    gfx::setviewport(kept.left, kept.top, kept.right, kept.bottom, kept.clip);
    gfx::setcolor(colour);
}

ScreenBox RakeValueCells(int16 strikeSlip, int16 dipSlip) {
    model::FaultPlaneGeometry g{};
    model::ComputeFaultPlane(strikeSlip, dipSlip, g);
    if (!g.moved) return {0, 0, -1, -1};
    const PlaneLayout l = LayOutFaultPlane(g);
    return CellsOf(l.value.data(), l.valueX, l.valueY);
}

void ClearViewPanel() {
    gfx::ViewPortType kept{};
    gfx::getviewsettings(kept);
    gfx::setviewport(0, 0, gfx::getmaxx(), gfx::getmaxy(), true);
    gfx::setfillstyle(gfx::kSolidFill, 0);
    gfx::bar(kViewPanel.left, kViewPanel.top, kViewPanel.right, kViewPanel.bottom);
    gfx::setviewport(kept.left, kept.top, kept.right, kept.bottom, kept.clip);
}

}  // namespace render
