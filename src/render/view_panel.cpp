// The linked views, drawn with the graphics layer from the model's geometry.
#include "render/view_panel.hpp"

#include <array>
#include <cstdio>
#include <string_view>

#include "gfx/graph.hpp"
#include "lang/text.hpp"
#include "model/view_geometry.hpp"
#include "scene/view_table.hpp"

namespace render {

namespace {

using model::NetPoint;

constexpr int kTitleRow = 10;
constexpr int kCellWidth = 8;

// The fault plane's rectangle, and the strike line across it through the arrow's start.
constexpr int kPlaneLeft = 12, kPlaneTop = 24, kPlaneRight = 219, kPlaneBottom = 207;
constexpr int kTickLength = 5;

// What was last worked out, and for what.
struct Cache {
    bool valid = false;
    byte view = kViewOff;
    int16 dipAngle = 0, strikeSlip = 0, dipSlip = 0;
    model::StereonetGeometry net{};
    model::FaultPlaneGeometry plane{};
};
Cache cache;

void Text(int x, int y, std::string_view text) { gfx::outtextxy(x, y, text); }
// Centred on column x (8 pixels to a character), row y as the main frame's settings centre it.
void CentredText(int x, int y, std::string_view text) { Text(x - gfx::textwidth(text) / 2, y, text); }
void RightText(int right, int y, std::string_view text) { Text(right + 1 - gfx::textwidth(text), y, text); }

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

void DrawFaultPlane(const model::FaultPlaneGeometry& g) {
    Frame(scene::RowOf(scene::View::faultPlane).title);
    constexpr int ox = kPlaneOriginX, oy = kPlaneOriginY;
    constexpr int kLabelAbove = oy - 9, kLabelBelow = oy + 10;  // clear of the arrowhead on the line
    gfx::setcolor(kPanelLines);
    gfx::rectangle(kPlaneLeft, kPlaneTop, kPlaneRight, kPlaneBottom);
    gfx::line(kPlaneLeft, oy, kPlaneRight, oy);
    gfx::setcolor(kPanelText);
    // The words at the line's ends go on the side of it that the arrow does
    // not take, so that neither the arrow nor its arc crosses them: at the
    // right end "strike" above and "away" below, both on one side, "away"
    // next to the line, when the arrow leaves the line towards them.
    const bool towards = g.moved && g.tip.x < 0, away = g.moved && g.tip.x > 0;
    const bool below = g.tip.y > 0, above = g.tip.y < 0;
    constexpr int kWordRows = 10;
    Text(kPlaneLeft + 3, towards && below ? kLabelAbove : kLabelBelow, lang::Tr("towards you"));
    const int strikeRow = away && below ? kLabelAbove - kWordRows : away && above ? kLabelBelow + kWordRows : kLabelAbove;
    const int awayRow = away && below ? kLabelAbove : kLabelBelow;
    RightText(kPlaneRight - 3, strikeRow, lang::Tr("strike"));
    RightText(kPlaneRight - 3, awayRow, lang::Tr("away"));
    // Down the plane, beside its word.
    Arrow(kPlaneLeft + 10, kPlaneTop + 5, kPlaneLeft + 10, kPlaneTop + 21);
    Text(kPlaneLeft + 18, kPlaneTop + 12, lang::Tr("dip"));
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
    std::array<char, 8> label{};
    std::snprintf(label.data(), label.size(), "%d\xF8", g.rake);  // the degree sign of code page 437
    CentredText(ox + g.rakeLabel.x, oy + g.rakeLabel.y, label.data());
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

void Compression(int cx, int cy, const model::StereonetGeometry& net) {
    gfx::setcolor(kPanelCompression);
    for (int y = -model::kNetRadius; y <= model::kNetRadius; ++y) {
        int x = -model::kNetRadius;
        while (x <= model::kNetRadius) {
            if (!model::IsCompressional(net, x, y)) {
                ++x;
                continue;
            }
            const int first = x;
            while (x + 1 <= model::kNetRadius && model::IsCompressional(net, x + 1, y)) ++x;
            gfx::line(cx + first, cy + y, cx + x, cy + y);
            ++x;
        }
    }
}

void DrawStereonet(const model::StereonetGeometry& net) {
    Frame(scene::RowOf(scene::View::stereonet).title);
    constexpr int cx = kNetCentreX, cy = kNetCentreY, r = model::kNetRadius;
    if (net.moved) Compression(cx, cy, net);
    Primitive(cx, cy, r);
    gfx::setcolor(kPanelLines);
    gfx::line(cx, cy - r, cx, cy - r - kTickLength);
    gfx::line(cx + r, cy, cx + r + kTickLength, cy);
    gfx::line(cx, cy + r, cx, cy + r + kTickLength);
    gfx::line(cx - r, cy, cx - r - kTickLength, cy);
    Polyline(cx, cy, net.faultPlane);
    if (net.moved && !net.auxiliaryIsPrimitive) Polyline(cx, cy, net.auxiliaryPlane);

    gfx::setcolor(kPanelText);
    CentredText(cx, cy - r - kTickLength - 6, "N");
    for (int i = 0; i < net.pole.count; ++i) {
        const NetPoint p = net.pole.points[static_cast<std::size_t>(i)];
        gfx::rectangle(cx + p.x - 2, cy + p.y - 2, cx + p.x + 2, cy + p.y + 2);
    }
    if (!net.moved) {
        Text(6, kPanelHeight - 10, lang::Tr("no slip"));
        return;
    }
    gfx::setfillstyle(gfx::kSolidFill, kPanelText);
    for (int i = 0; i < net.slip.count; ++i) {
        const NetPoint p = net.slip.points[static_cast<std::size_t>(i)];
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
}

void UpdateCache(byte view, int16 dipAngle, int16 strikeSlip, int16 dipSlip) {
    if (cache.valid && cache.view == view && cache.dipAngle == dipAngle && cache.strikeSlip == strikeSlip &&
        cache.dipSlip == dipSlip) {
        return;
    }
    cache.valid = true;
    cache.view = view;
    cache.dipAngle = dipAngle;
    cache.strikeSlip = strikeSlip;
    cache.dipSlip = dipSlip;
    switch (scene::ViewOf(view)) {
        case scene::View::off: return;
        case scene::View::faultPlane: return model::ComputeFaultPlane(strikeSlip, dipSlip, cache.plane);
        case scene::View::stereonet: return model::ComputeStereonet(dipAngle, strikeSlip, dipSlip, cache.net);
    }
}

void DrawView(byte view) {
    switch (scene::ViewOf(view)) {
        case scene::View::off: return;
        case scene::View::faultPlane: return DrawFaultPlane(cache.plane);
        case scene::View::stereonet: return DrawStereonet(cache.net);
    }
}

}  // namespace

void DrawViewPanel(byte view, int16 dipAngle, int16 strikeSlip, int16 dipSlip) {
    if (scene::ViewOf(view) == scene::View::off) return;
    UpdateCache(view, dipAngle, strikeSlip, dipSlip);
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

void ClearViewPanel() {
    gfx::ViewPortType kept{};
    gfx::getviewsettings(kept);
    gfx::setviewport(0, 0, gfx::getmaxx(), gfx::getmaxy(), true);
    gfx::setfillstyle(gfx::kSolidFill, 0);
    gfx::bar(kViewPanel.left, kViewPanel.top, kViewPanel.right, kViewPanel.bottom);
    gfx::setviewport(kept.left, kept.top, kept.right, kept.bottom, kept.clip);
}

}  // namespace render
