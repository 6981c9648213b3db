// The map and the section of the marker bed, drawn from the model's geometry.
#include "render/separation_panel.hpp"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "gfx/graph.hpp"
#include "lang/text.hpp"
#include "model/mechanism.hpp"
#include "model/outlines.hpp"
#include "render/blocks.hpp"
#include "render/overlay.hpp"
#include "render/view_panel.hpp"
#include "scene/scene.hpp"
#include "scene/view_table.hpp"

namespace render {

namespace {

constexpr int kFootRows[3] = {182, 194, 206};
bool footShown = true;

using model::NetPoint;
using model::PanelPolygon;
using model::PanelSegment;

void Line(const PanelSegment& s) { gfx::line(s.from.x, s.from.y, s.to.x, s.to.y); }

void Arrow(const PanelSegment& s) {
    gfx::line(s.from.x, s.from.y, s.to.x, s.to.y);
    if (s.from == s.to) return;
    const scene::ScreenPoint tip{s.to.x, s.to.y};
    for (const scene::ScreenPoint& end : ArrowHead(tip, s.to.x - s.from.x, s.to.y - s.from.y)) gfx::line(s.to.x, s.to.y, end.x, end.y);
}

void Outline(const PanelPolygon& p) {
    for (int i = 1; i < p.count; ++i) {
        const NetPoint a = p.points[static_cast<std::size_t>(i - 1)], b = p.points[static_cast<std::size_t>(i)];
        gfx::line(a.x, a.y, b.x, b.y);
    }
}

void Bed(const PanelPolygon& p) {
    if (p.count == 0) return;
    std::array<gfx::Point, model::kBandPoints> points{};
    for (int i = 0; i < p.count; ++i) {
        points[static_cast<std::size_t>(i)] = model::MakePoint(p.points[static_cast<std::size_t>(i)].x, p.points[static_cast<std::size_t>(i)].y);
    }
    gfx::setcolor(kMarkerColor);  // the outline
    gfx::setfillstyle(kMarkerPattern, kMarkerColor);
    gfx::fillpoly(std::span<const gfx::Point>(points.data(), static_cast<std::size_t>(p.count)));
    gfx::setfillstyle(gfx::kSolidFill, 0);
}

void Frame(std::string_view title) {
    gfx::setfillstyle(gfx::kSolidFill, 0);
    gfx::bar(0, 0, kPanelWidth - 1, kPanelHeight - 1);
    gfx::setcolor(kPanelText);
    gfx::rectangle(0, 0, kPanelWidth - 1, kPanelHeight - 1);
    gfx::outtextxy(kPanelWidth / 2 - gfx::textwidth(title) / 2, 10, title);
}

// A length with one decimal and the language's separator: "12.3".
std::array<char, 24> Figure(Ext length) {
    const int tenths = std::abs(model::TenthsOf(length));
    std::array<char, 24> out{};
    // TRANSLATORS: the decimal separator of the figures.
    std::snprintf(out.data(), out.size(), "%d%s%d", tenths / 10, lang::Tr(".").c_str(), tenths % 10);
    return out;
}

void Put(std::array<char, 96>& line, lang::Text text) { std::snprintf(line.data(), line.size(), "%s", text.c_str()); }
void Put(std::array<char, 96>& line, lang::Text format, Ext a) {
    std::snprintf(line.data(), line.size(), format.c_str(), Figure(a).data());
}

void Foot(const FootLines& foot) {
    if (!footShown) return;
    gfx::setcolor(kPanelText);
    for (std::size_t i = 0; i < foot.lines.size(); ++i) gfx::outtextxy(4, kFootRows[i], foot.lines[i].data());
}

void Blocks(const model::SeparationView& v) {
    Bed(v.footwallBed);
    Bed(v.hangingWallBed);
    gfx::setcolor(kPanelLines);
    Outline(v.footwall);
    Outline(v.hangingWall);
    gfx::setcolor(kPanelText);
    Line(v.fault);
}

}  // namespace

void ShowSeparationWords(bool shown) { footShown = shown; }

FootLines MapFootLines(const model::SeparationView& v) {
    FootLines foot;
    if (!v.marker) return foot;
    switch (model::MapSenseOf(v.separations)) {
        case model::MapSense::none: Put(foot.lines[0], lang::Tr("no separation on the map")); break;
        case model::MapSense::left: Put(foot.lines[0], lang::Tr("apparent left separation")); break;
        case model::MapSense::right: Put(foot.lines[0], lang::Tr("apparent right separation")); break;
    }
    // TRANSLATORS: %s a length with one decimal, measured along the fault's trace on the map.
    if (v.separations.onMap) Put(foot.lines[1], lang::Tr("%s along the strike"), v.separations.strike);
    // TRANSLATORS: a level bed on the level map: its outcrop has no line to offset.
    else Put(foot.lines[1], lang::Tr("(a level bed)"));
    return foot;
}

FootLines SectionFootLines(const model::SeparationView& v, int16 dipAngle, int16 dipSlip) {
    FootLines foot;
    if (!v.marker) {
        // TRANSLATORS: %s the throw, the vertical part of the dip slip, with one decimal.
        Put(foot.lines[0], lang::Tr("throw %s"), Ext(dipSlip) * sin(Ext(dipAngle) * numbers::kPi / numbers::k180));
        return foot;
    }
    switch (model::SectionSenseOf(v.separations, dipAngle)) {
        case model::SectionSense::none: Put(foot.lines[0], lang::Tr("no separation in the section")); break;
        case model::SectionSense::normal: Put(foot.lines[0], lang::Tr("apparent normal separation")); break;
        case model::SectionSense::reverse: Put(foot.lines[0], lang::Tr("apparent reverse separation")); break;
    }
    // TRANSLATORS: %s a length with one decimal, measured along the fault in the section.
    if (v.separations.alongDip) Put(foot.lines[1], lang::Tr("%s along the fault"), v.separations.dip);
    // TRANSLATORS: %s the vertical separation with one decimal.
    Put(foot.lines[2], lang::Tr("%s vertically"), v.separations.vertical);
    return foot;
}

// Where a mechanism turned the blocks, the map is drawn with their strike up:
// an arrow points to true north.
void NorthOfTurnedMap(int16 strike) {
    // In the panel's lower right corner, clear of the map and of its words.
    constexpr int cx = kPanelWidth - 20, cy = kPanelHeight - 20, kReach = 10;
    Ext s, c;
    model::SinCosOfWholeDegrees(strike, s, c);
    const int tipX = cx + model::RoundToInt16(-s * Ext(kReach)), tipY = cy - model::RoundToInt16(c * Ext(kReach));
    gfx::line(cx, cy, tipX, tipY);
    for (const scene::ScreenPoint& end : ArrowHead(model::MakePoint(tipX, tipY), tipX - cx, tipY - cy)) {
        gfx::line(tipX, tipY, end.x, end.y);
    }
    gfx::outtextxy(tipX + (tipX >= cx ? 3 : -10), tipY + (tipY >= cy ? 3 : -10), "N");
}

void DrawMapPanel(const model::SeparationView& v) {
    const scene::FocalState& focal = scene::scene.focal;
    // TRANSLATORS: the map's title where a focal mechanism turned the blocks: the strike, not north, points up.
    Frame(focal.active ? lang::Tr("MAP (strike up)") : scene::RowOf(scene::View::map).title);
    // The ground of each block over the map's length, the blocks as they stand dotted within it.
    Bed(v.footwallBed);
    Bed(v.hangingWallBed);
    gfx::setcolor(kPanelLines);
    Outline(v.footwallGround);
    Outline(v.hangingWallGround);
    gfx::setlinestyle(gfx::kDottedLine, 0, gfx::kNormWidth);
    Outline(v.footwall);
    Outline(v.hangingWall);
    gfx::setlinestyle(gfx::kSolidLine, 0, gfx::kNormWidth);
    gfx::setcolor(kPanelText);
    Line(v.fault);
    for (int i = 0; i < v.tickCount; ++i) Line(v.ticks[static_cast<std::size_t>(i)]);
    if (focal.active) NorthOfTurnedMap(focal.strike);
    else gfx::outtextxy(kPanelWidth - 14, 26, "N");
    gfx::setcolor(kPanelAxes);
    // Beside the trace, on the left block's side, so that the trace does not hide it.
    constexpr int16 kBeside = 3;
    if (v.measured) {
        Arrow({{static_cast<int16>(v.along.from.x - kBeside), v.along.from.y}, {static_cast<int16>(v.along.to.x - kBeside), v.along.to.y}});
    }
    Foot(MapFootLines(v));
}

void DrawSectionPanel(const model::SeparationView& v, int16 dipAngle, int16 dipSlip) {
    Frame(scene::RowOf(scene::View::section).title);
    Blocks(v);
    gfx::setcolor(kPanelAxes);
    if (v.measured) Arrow(v.along);
    if (v.vertical) {
        gfx::setlinestyle(gfx::kDottedLine, 0, gfx::kNormWidth);
        Line(v.down);
        gfx::setlinestyle(gfx::kSolidLine, 0, gfx::kNormWidth);
    }
    Foot(SectionFootLines(v, dipAngle, dipSlip));
}

}  // namespace render
