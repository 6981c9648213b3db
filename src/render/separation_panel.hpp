// The map and the section of the views' panel, and the marker bed's cut-off
// lines on the fault plane: drawn inside the panel's viewport.
#pragma once

#include "model/separation_views.hpp"

namespace render {

using model::Ext;
using model::int16;

// The view framed and titled, the blocks, the bed, the fault and the
// separations measured, with their words at the foot of the panel.
void DrawMapPanel(const model::SeparationView& view);
void DrawSectionPanel(const model::SeparationView& view, int16 dipAngle, int16 dipSlip);

// Whether the foot's words are drawn: a practice question about the
// separation hides them until its mark (they are drawn by default).
void ShowSeparationWords(bool shown);

// The words at the foot of each view, in the chosen language (for the texts' tests).
struct FootLines {
    std::array<std::array<char, 96>, 3> lines{};
};
FootLines MapFootLines(const model::SeparationView& view);
FootLines SectionFootLines(const model::SeparationView& view, int16 dipAngle, int16 dipSlip);

}  // namespace render
