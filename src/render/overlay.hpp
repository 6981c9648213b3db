// The move mode's teaching overlay: the names of the two blocks, and the
// net-slip arrow on the fault plane. Each part is drawn only while the
// scene's showLabels is set; drawing it again in backColor, with the same
// scene, erases it.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "scene/block.hpp"

namespace render {

using numbers::int16;
using scene::ScreenPoint;

// A screen rectangle, corners included.
struct ScreenBox {
    int left, top, right, bottom;
};

// Whether two boxes share a pixel; whether the segment from a to b passes
// through a box (its ends included).
bool BoxesMeet(const ScreenBox& a, const ScreenBox& b);
bool SegmentMeetsBox(ScreenPoint a, ScreenPoint b, const ScreenBox& box);

// Where no block's name goes (screen coordinates): the rows of the dip
// readout and of practice's heading; the views' panel, whether it is shown or
// not, so that F9 never moves a name; and the report's place with
// practice's lines above it, down to the legend.
inline constexpr int kNamesTop = 72;      // the readout's and the heading's last row
inline constexpr int kNamesBottom = 341;  // the first row of practice's lines above the report
std::array<ScreenBox, 3> NoNameBoxes();

// A block's name as placed, in the current viewport's coordinates: one line
// or two, each by its left edge and centre row, in the 8x8 font; and, for a
// name that stands beside its block, a leader from next to the name to the
// block's front face.
struct NamePlace {
    struct Line {
        std::array<char, 64> chars{};
        std::size_t length = 0;
        int x = 0, y = 0;
        std::string_view text() const { return {chars.data(), length}; }
    };
    std::array<Line, 2> lines{};
    int count = 0;
    ScreenBox box{};  // the cells of the lines
    bool leader = false;
    ScreenPoint from{}, to{};
};

// The name of the left block (footwallOutline) and of the right block
// (hangingWallOutline). Each goes where it fits, the first of: centred in
// the top band of the block's front face, above the first layer boundary, or
// on its top face, on one line or split over two (at its blank, or at a soft
// hyphen), moved along the face, if need be, off the places above; else
// beside the block, as near it as there is room, with a leader. The left
// name depends on the footwall alone (it lies in the layer under the moving
// hanging wall); the right one keeps clear of it.
NamePlace PlaceLeftBlockName();
NamePlace PlaceRightBlockName();

// The names as placed, in the current viewport.
void DrawLeftBlockName(int16 color);
void DrawRightBlockName(int16 color);

// The arrow from the rest place of the hanging wall's frontTopLeft to its
// place now, with its head; nothing while the hanging wall is at rest. It is
// drawn only inside the given screen boxes, and the current viewport is
// kept.
void DrawNetSlipArrow(int16 color, std::span<const ScreenBox> area);

// The two ends of the head's strokes for a shaft that runs (dx, dy) and ends
// at tip: 6 pixels long, 30 degrees either side of the shaft, in integer
// arithmetic so that every platform draws the same pixels.
std::array<ScreenPoint, 2> ArrowHead(ScreenPoint tip, int dx, int dy);

}  // namespace render
