// The block names' placement inside the overlay: the measures, faces, forms
// and room that overlay.cpp, name_faces.cpp (a name on a face, its forms and
// its room) and name_beside.cpp (the search beside the block) share.
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

#include "base/intmath.hpp"
#include "render/overlay.hpp"
#include "scene/block.hpp"

namespace render::names {

using scene::BlockOutline;
using base::DivFloor;

// The 8x8 font, vertically centred: a line centred on row y covers rows y - 4 to y + 3.
inline constexpr int kCellAbove = 4, kCellBelow = 3, kCellRows = 8;
inline constexpr int kMargin = 2;      // clear pixels between a name and the edges of its face, or other texts
inline constexpr int kLineGap = 10;    // between the centre rows of a name split over two lines
inline constexpr int kBesideGap = 4;   // clear pixels between a name beside its block and either block
inline constexpr int kSearchStep = 2;  // the rows and columns apart that places are tried at

// --- faces ----------------------------------------------------------------

// A straight side of a face: its x on the row `top` of its face, and how far
// it runs to the right over the face's `height` rows.
struct Side {
    int topX, run;
};

// A face a name may go on: its sides, and the rows its cells keep inside,
// the margin within.
struct Face {
    int top, height;
    Side left, right;
    int first, last;
};

// In name_faces.cpp: the two faces a name may go on, and where a width stands centred on one.
Face FrontTopBand(const BlockOutline& o);
Face TopFace(const BlockOutline& o);
int CentredX(const Face& f, int width, int row);

// --- names ----------------------------------------------------------------

// A name on one line, and on two: broken at its first blank, or where a soft
// hyphen (UTF-8, in a translation) marks it, which one line leaves out and
// two show as "-" at the end of the first.
struct NameForms {
    std::array<char, 64> joined{}, broken{};
    std::string_view one, upper, lower;  // lower empty: no second line
};

// The lines of one form of a name and their widths; count 0 for a name that has no such form.
struct Form {
    std::array<std::string_view, 2> text{};
    std::array<int, 2> width{};
    int count = 0;
    int Width() const { return count == 2 ? std::max(width[0], width[1]) : width[0]; }
    int Rows() const { return count == 2 ? kLineGap + kCellRows : kCellRows; }
};

// In name_faces.cpp: a name's forms, the centre row of a form's line i, and a form's place.
void FormsOf(std::string_view name, NameForms& f);
Form OneLine(const NameForms& f);
Form TwoLines(const NameForms& f);
int RowOfLine(int firstRow, int i);
void Fill(const Form& form, const std::array<int, 2>& x, const std::array<int, 2>& y, NamePlace& p);

// --- the room a name has ----------------------------------------------------

// What a name keeps clear of, in the current viewport's coordinates.
struct Room {
    ScreenBox area{};                    // inside the viewport, the margin off its edges
    std::array<ScreenBox, 3> kept{};     // NoNameBoxes
    int firstRow = 0, lastRow = 0;       // the rows between them that a name's cells may take
    std::array<ScreenBox, 2> blocks{};   // both blocks, which a name beside its block keeps off
    const NamePlace* other = nullptr;    // the name placed before, if any
};

// In name_faces.cpp: the room of a name on `own`, and the name on a face where it fits.
Room RoomBetween(const BlockOutline& own, const BlockOutline& beside, const NamePlace* other);
bool PlaceOnFace(const Face& f, const Form& one, const Form& two, const Room& room, NamePlace& p);

// --- beside the block -------------------------------------------------------

// In name_beside.cpp: the name beside its block, with a leader.
bool PlaceBeside(const BlockOutline& o, const Form& form, const Room& room, bool offBlocks, NamePlace& p);

}  // namespace render::names
