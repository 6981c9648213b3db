// The key-legend panels.
#include "screens/legends.hpp"

#include <span>

#include "base/spoken.hpp"
#include "gfx/graph.hpp"
#include "model/classify.hpp"
#include "scene/scene.hpp"

namespace screens {

namespace {

void DrawLegend(std::span<const LegendLine> lines) {
    const int maxX = gfx::getmaxx(), maxY = gfx::getmaxy();
    gfx::setviewport(0, 0, maxX, maxY, true);
    gfx::setfillstyle(gfx::kSolidFill, scene::scene.panelColor);
    gfx::bar(kPanelInset, maxY - kPanelTop, maxX - kPanelInset, maxY - kPanelInset);
    for (const LegendLine& line : lines) {
        gfx::outtextxy(line.x, maxY - line.fromBottom, line.text);
        base::spoken::Say(line.text);
    }
    gfx::setviewport(kDrawingLeft, kDrawingTop, kDrawingRight, kDrawingBottom, true);
}

}  // namespace

void DrawDipLegend() { DrawLegend(kDipLegend); }

const std::array<LegendLine, 3>& MoveLegend() { return model::OverturnedFault(scene::scene.dipAngle) ? kMoveLegendOverturned : kMoveLegend; }

void DrawMoveLegend() { DrawLegend(MoveLegend()); }

void DrawPracticeLegend() { DrawLegend(kMoveLegendUnnamed); }

}  // namespace screens
