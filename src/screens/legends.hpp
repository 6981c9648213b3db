// The key-legend panels of the two interaction modes. Drawing either one also
// sets the drawing viewport in which the modes draw the block diagram.
#pragma once

#include <array>
#include <string_view>

#include "lang/text.hpp"

namespace screens {

// One legend text: left edge x, centre row at getmaxy - fromBottom (screen).
struct LegendLine {
    int x;
    int fromBottom;
    lang::Text text;  // code page 437 in English
};

// The drawing viewport, clipping on.
inline constexpr int kDrawingLeft = 5, kDrawingTop = 35, kDrawingRight = 635, kDrawingBottom = 438;

// The panel bar: (kPanelInset, getmaxy - kPanelTop) to (getmaxx - kPanelInset, getmaxy - kPanelInset).
inline constexpr int kPanelInset = 4;
inline constexpr int kPanelTop = 40;

// Arrows are characters 24 up, 25 down, 26 right, 27 left; the Enter symbol is
// "<", the horizontal line 196 and the up-and-left corner 217.
inline constexpr std::array<LegendLine, 2> kDipLegend = {{
    {12, 28, lang::Tr("\x18\x19" "  Change amount of dip             F5/F6   Change size of block")},
    {12, 12, lang::Tr("<\xC4\xD9" " Done                               F10     Quit ")},
}};

inline constexpr std::array<LegendLine, 3> kMoveLegend = {{
    {15, 28, lang::Tr("\x18\x19\x1B\x1A" " Move Hanging Wall <\xC4\xD9" " Classification ")},
    {370, 28, lang::Tr(" F1 Description  F4 change dip")},
    {15, 12, lang::Tr(" F2 Hidden Lines ON/OFF   F3 Show/Hide Bedding  +-  Change speed   F10 - Quit")},
}};

// Beyond 90 degrees the moved block is the footwall: the same legend with that
// name, padded so that the rest of the line keeps its place.
inline constexpr std::array<LegendLine, 3> kMoveLegendOverturned = {{
    {15, 28, lang::Tr("\x18\x19\x1B\x1A" " Move Footwall     <\xC4\xD9" " Classification ")},
    kMoveLegend[1],
    kMoveLegend[2],
}};

// Practice's: the moved block not named, as naming it would answer the
// question which block is the hanging wall.
inline constexpr std::array<LegendLine, 3> kMoveLegendUnnamed = {{
    {15, 28, lang::Tr("\x18\x19\x1B\x1A" " Move Right Block  <\xC4\xD9" " Classification ")},
    kMoveLegend[1],
    kMoveLegend[2],
}};

// The move legend for the scene's dipAngle.
const std::array<LegendLine, 3>& MoveLegend();

// Both draw in the current colour with the current text settings (8x8 font,
// left, vertically centred) and leave the drawing viewport set and the fill
// style solid in panelColor.
void DrawDipLegend();
void DrawMoveLegend();
void DrawPracticeLegend();  // kMoveLegendUnnamed

}  // namespace screens
