// The key-legend panels of the modes, drawn from their key tables. Drawing
// one also sets the drawing viewport in which the modes draw the block diagram.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "screens/key_tables.hpp"

namespace screens {

// The drawing viewport, clipping on.
inline constexpr int kDrawingLeft = 5, kDrawingTop = 35, kDrawingRight = 635, kDrawingBottom = 438;

// The panel bar: (kPanelInset, getmaxy - kPanelTop) to (getmaxx - kPanelInset, getmaxy - kPanelInset).
inline constexpr int kPanelInset = 4;
inline constexpr int kPanelTop = 40;

// The legend's two lines: their centre rows at getmaxy - fromBottom.
inline constexpr std::array<int, 2> kLegendRows = {28, 12};
// The items of a line run from the legend's left edge (the dip legend's at
// x = 12, the others' a cell further in, as they always stood) to x = 630,
// at least kLegendMinGap apart. Where both lines' items fit in columns, they
// stand in columns, else each line by itself; the room left over is shared
// out between them, up to kLegendMaxGap each.
inline constexpr int kDipLegendLeft = 12, kLegendLeft = 23, kLegendRight = 631;  // right: the first x past the room
inline constexpr int kLegendMinGap = 16, kLegendMaxGap = 48;

// One drawn item: its left edge, its row and its text in the chosen language.
struct LegendItem {
    int x = 0;
    int fromBottom = 0;
    std::string_view text;
};

inline constexpr std::size_t kMaxLegendItems = 16;
struct LegendLayout {
    std::array<LegendItem, kMaxLegendItems> items{};
    std::size_t count = 0;
    std::span<const LegendItem> Items() const { return std::span(items).first(count); }
};

// The items a legend draws: the rows of `table` named on its lines, in
// order, laid out in the chosen language (the 8x8 font) from `left`;
// `overturned` takes each row's item beyond 90 degrees where it has one.
LegendLayout LayOutLegend(std::span<const KeyRow> table, int left, bool overturned);

// The legend of each mode as drawn: the move legend for the scene's dipAngle.
LegendLayout DipLegend();
LegendLayout MoveLegend();
// Practice's for the task the screen shows: name it, unless make it was chosen.
enum class PracticeKeys : std::uint8_t { nameIt, makeIt, ball };
void ChoosePracticeLegend(PracticeKeys keys);
LegendLayout PracticeLegend();

// Each draws in the current colour with the current text settings (8x8
// font, left, vertically centred) and leaves the drawing viewport set and the
// fill style solid in panelColor.
void DrawDipLegend();
void DrawMoveLegend();
void DrawPracticeLegend();

}  // namespace screens
