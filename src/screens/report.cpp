// The fault report: the model's lines for the scene's movement, drawn one under the other.
#include "screens/report.hpp"

#include <cstddef>

#include "base/spoken.hpp"
#include "gfx/graph.hpp"
#include "model/classify.hpp"
#include "model/naming.hpp"
#include "scene/scene.hpp"

namespace screens {

void ShowFaultReport(numbers::int16 x, numbers::int16 y, numbers::byte colour) {
    const auto& s = scene::scene;
    gfx::setcolor(colour);
    const model::FaultReport report = model::ReportLines(model::NameMovement(s.dipAngle, s.strikeSlip, s.dipSlip));
    for (int i = 0; i < report.count; ++i) {
        gfx::outtextxy(x, numbers::Checked<numbers::int16>(y + i * model::kReportLineSpacing),
                       report.lines[static_cast<std::size_t>(i)].text());
        // Drawn in colour 0 it is erased, not shown.
        if (colour != 0) base::spoken::Say(report.lines[static_cast<std::size_t>(i)].text());
    }
}

}  // namespace screens
