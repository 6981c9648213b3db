// The teaching overlay: block names and the net-slip arrow, in plain
// overwriting like everything else; drawing again in backColor erases.
#include "render/overlay.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "base/intmath.hpp"
#include "gfx/graph.hpp"
#include "model/block_geometry.hpp"
#include "model/classify.hpp"
#include "model/outlines.hpp"
#include "render/view_panel.hpp"
#include "scene/scene.hpp"

namespace render {

namespace {

using scene::BlockOutline;
using scene::scene;
using enum scene::Vertex;

// The 8x8 font, vertically centred: a line centred on row y covers rows y - 4 to y + 3.
constexpr int kCellAbove = 4, kCellBelow = 3, kCellRows = 8;
constexpr int kMargin = 2;      // clear pixels between a name and the edges of its face, or other texts
constexpr int kLineGap = 10;    // between the centre rows of a name split over two lines
constexpr int kBesideGap = 4;   // clear pixels between a name beside its block and either block
constexpr int kSearchStep = 2;  // the rows and columns apart that places are tried at
constexpr int kHeadLength = 6;

using base::DivFloor;
using base::DivRoundHalfAway;

constexpr std::int64_t DivCeil(std::int64_t a, std::int64_t b) { return -DivFloor(-a, b); }
constexpr std::int64_t Square(std::int64_t v) { return v * v; }

constexpr std::uint64_t IntegerSqrt(std::uint64_t n) {  // the floor of the square root
    std::uint64_t root = 0;
    std::uint64_t bit = std::uint64_t{1} << 62;
    while (bit > n) bit >>= 2;
    for (; bit != 0; bit >>= 2) {
        if (n >= root + bit) {
            n -= root + bit;
            root = (root >> 1) + bit;
        } else {
            root >>= 1;
        }
    }
    return root;
}

// Fixed point with 12 fraction bits for the head's directions.
constexpr int kFractionBits = 12;
constexpr std::int64_t kCos30 = static_cast<std::int64_t>(IntegerSqrt(std::uint64_t{3} << (2 * kFractionBits - 2)));
constexpr std::int64_t kSin30 = std::int64_t{1} << (kFractionBits - 1);

ScreenBox Grown(const ScreenBox& b, int by) { return {b.left - by, b.top - by, b.right + by, b.bottom + by}; }

ScreenBox BoxOf(const BlockOutline& o) {
    ScreenBox b{o[frontTopLeft].x, o[frontTopLeft].y, o[frontTopLeft].x, o[frontTopLeft].y};
    for (int v = frontTopLeft; v <= backBottomRight; ++v) {
        b = {std::min<int>(b.left, o[v].x), std::min<int>(b.top, o[v].y), std::max<int>(b.right, o[v].x),
             std::max<int>(b.bottom, o[v].y)};
    }
    return b;
}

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

// The top band of the front face: from the top edge down to the first layer boundary.
Face FrontTopBand(const BlockOutline& o) {
    const int top = o[frontTopLeft].y;
    return Face{top, o[frontBottomLeft].y - top, Side{o[frontTopLeft].x, o[frontBottomLeft].x - o[frontTopLeft].x},
                Side{o[frontTopRight].x, o[frontBottomRight].x - o[frontTopRight].x}, top,
                top + scene.beddingLayers[2].depth};
}

// The top face, from its back edge down to its front edge.
Face TopFace(const BlockOutline& o) {
    const int top = o[backTopLeft].y;
    return Face{top, o[frontTopLeft].y - top, Side{o[backTopLeft].x, o[frontTopLeft].x - o[backTopLeft].x},
                Side{o[backTopRight].x, o[frontTopRight].x - o[backTopRight].x}, top, o[frontTopLeft].y};
}

// The first column that keeps the margin right of the left side on `row`,
// and the last one left of the right side.
int FirstClear(const Face& f, int row) {
    return f.left.topX + kMargin + static_cast<int>(DivCeil(std::int64_t{f.left.run} * (row - f.top), f.height));
}
int LastClear(const Face& f, int row) {
    return f.right.topX - kMargin + static_cast<int>(DivFloor(std::int64_t{f.right.run} * (row - f.top), f.height));
}

// The left edge that centres `width` columns between the sides on `row`, rounded.
int CentredX(const Face& f, int width, int row) {
    const std::int64_t h = f.height;
    const std::int64_t twice = (f.left.topX + f.right.topX - width) * h + std::int64_t{f.left.run + f.right.run} * (row - f.top);
    return static_cast<int>(DivFloor(twice + h, 2 * h));
}

// --- names ----------------------------------------------------------------

// A name on one line, and on two: broken at its first blank, or where a soft
// hyphen (UTF-8, in a translation) marks it, which one line leaves out and
// two show as "-" at the end of the first.
struct NameForms {
    std::array<char, 64> joined{}, broken{};
    std::string_view one, upper, lower;  // lower empty: no second line
};

void FormsOf(std::string_view name, NameForms& f) {
    constexpr std::string_view kSoftHyphen = "\xC2\xAD";
    f.one = name;
    const std::size_t soft = name.find(kSoftHyphen);
    if (soft != std::string_view::npos && name.size() <= f.joined.size()) {
        const std::string_view head = name.substr(0, soft), tail = name.substr(soft + kSoftHyphen.size());
        std::copy(head.begin(), head.end(), f.joined.begin());
        std::copy(tail.begin(), tail.end(), f.joined.begin() + static_cast<std::ptrdiff_t>(head.size()));
        std::copy(head.begin(), head.end(), f.broken.begin());
        f.broken[head.size()] = '-';
        f.one = std::string_view(f.joined.data(), head.size() + tail.size());
        f.upper = std::string_view(f.broken.data(), head.size() + 1);
        f.lower = tail;
        return;
    }
    const std::size_t blank = name.find(' ');
    if (blank == std::string_view::npos) return;
    f.upper = name.substr(0, blank);
    f.lower = name.substr(blank + 1);
}

// The lines of one form of a name and their widths; count 0 for a name that has no such form.
struct Form {
    std::array<std::string_view, 2> text{};
    std::array<int, 2> width{};
    int count = 0;
    int Width() const { return count == 2 ? std::max(width[0], width[1]) : width[0]; }
    int Rows() const { return count == 2 ? kLineGap + kCellRows : kCellRows; }
};

Form OneLine(const NameForms& f) { return Form{{f.one, {}}, {gfx::textwidth(f.one), 0}, 1}; }
Form TwoLines(const NameForms& f) {
    if (f.lower.empty()) return Form{};
    return Form{{f.upper, f.lower}, {gfx::textwidth(f.upper), gfx::textwidth(f.lower)}, 2};
}

int RowOfLine(int firstRow, int i) { return firstRow + i * kLineGap; }

// The place of a form's lines at these left edges and centre rows.
void Fill(const Form& form, const std::array<int, 2>& x, const std::array<int, 2>& y, NamePlace& p) {
    p = NamePlace{};
    p.count = form.count;
    p.box = {x[0], y[0] - kCellAbove, x[0] + form.width[0] - 1, y[0] + kCellBelow};
    for (int i = 0; i < form.count; ++i) {
        const auto at = static_cast<std::size_t>(i);
        NamePlace::Line& line = p.lines[at];
        const std::string_view text = form.text[at];
        line.length = std::min(text.size(), line.chars.size());
        std::copy_n(text.begin(), line.length, line.chars.begin());
        line.x = x[at];
        line.y = y[at];
        p.box = {std::min(p.box.left, x[at]), p.box.top, std::max(p.box.right, x[at] + form.width[at] - 1),
                 y[at] + kCellBelow};
    }
}

// --- the room a name has ----------------------------------------------------

// What a name keeps clear of, in the current viewport's coordinates.
struct Room {
    ScreenBox area{};                    // inside the viewport, the margin off its edges
    std::array<ScreenBox, 3> kept{};     // NoNameBoxes
    int firstRow = 0, lastRow = 0;       // the rows between them that a name's cells may take
    std::array<ScreenBox, 2> blocks{};   // both blocks, which a name beside its block keeps off
    const NamePlace* other = nullptr;    // the name placed before, if any
};

Room RoomBetween(const BlockOutline& own, const BlockOutline& beside, const NamePlace* other) {
    gfx::ViewPortType vp{};
    gfx::getviewsettings(vp);
    Room r;
    r.area = {kMargin, kMargin, vp.right - vp.left - kMargin, vp.bottom - vp.top - kMargin};
    const std::array<ScreenBox, 3> boxes = NoNameBoxes();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const ScreenBox& b = boxes[i];
        r.kept[i] = {b.left - vp.left, b.top - vp.top, b.right - vp.left, b.bottom - vp.top};
    }
    r.firstRow = std::max(r.area.top, kNamesTop + 1 + kMargin - vp.top);
    r.lastRow = std::min(r.area.bottom, kNamesBottom - 1 - kMargin - vp.top);
    r.blocks = {BoxOf(own), BoxOf(beside)};
    r.other = other;
    return r;
}

// A shift along the row as near 0 as `allowed` leaves, outside every
// `forbidden` span; false when there is none.
struct Span {
    int low, high;
};
bool NearestShift(Span allowed, std::span<const Span> forbidden, int& shift) {
    const auto free = [&](int d) {
        if (d < allowed.low || d > allowed.high) return false;
        return std::none_of(forbidden.begin(), forbidden.end(), [d](const Span& s) { return d >= s.low && d <= s.high; });
    };
    bool found = false;
    const auto consider = [&](int d) {
        if (!free(d)) return;
        if (!found || std::abs(d) < std::abs(shift) || (std::abs(d) == std::abs(shift) && d < shift)) shift = d;
        found = true;
    };
    consider(0);
    consider(allowed.low);
    consider(allowed.high);
    for (const Span& s : forbidden) {
        consider(s.low - 1);
        consider(s.high + 1);
    }
    return found;
}

// The form centred between the face's sides on row `middle`, moved along
// the row as little as keeps it inside the face and the room and off the
// places no name goes.
bool TryOnFace(const Face& f, const Form& form, int middle, const Room& room, NamePlace& p) {
    std::array<int, 2> x{}, y{};
    Span allowed{std::numeric_limits<int>::min() / 2, std::numeric_limits<int>::max() / 2};
    int left = std::numeric_limits<int>::max(), right = std::numeric_limits<int>::min();
    for (int i = 0; i < form.count; ++i) {
        const auto at = static_cast<std::size_t>(i);
        y[at] = RowOfLine(form.count == 1 ? middle : middle - kLineGap / 2, i);
        const int topRow = y[at] - kCellAbove, bottomRow = y[at] + kCellBelow;
        if (topRow < f.first + kMargin || bottomRow > f.last - kMargin) return false;
        x[at] = CentredX(f, form.width[at], middle);
        const int last = x[at] + form.width[at] - 1;
        allowed.low = std::max({allowed.low, FirstClear(f, topRow) - x[at], FirstClear(f, bottomRow) - x[at]});
        allowed.high = std::min({allowed.high, LastClear(f, topRow) - last, LastClear(f, bottomRow) - last});
        left = std::min(left, x[at]);
        right = std::max(right, last);
    }
    const int top = y[0] - kCellAbove, bottom = y[static_cast<std::size_t>(form.count - 1)] + kCellBelow;
    if (top < room.firstRow || bottom > room.lastRow) return false;
    allowed.low = std::max(allowed.low, room.area.left - left);
    allowed.high = std::min(allowed.high, room.area.right - right);
    std::array<Span, 3> forbidden{};
    std::size_t n = 0;
    for (const ScreenBox& k : room.kept) {
        if (bottom + kMargin < k.top || top - kMargin > k.bottom) continue;
        forbidden[n++] = {k.left - kMargin - right, k.right + kMargin - left};
    }
    int shift = 0;
    if (!NearestShift(allowed, std::span(forbidden).first(n), shift)) return false;
    Fill(form, {x[0] + shift, x[1] + shift}, y, p);
    return true;
}

// On the face's middle row, or the nearest row to it where the name fits: on one line, else on two.
bool PlaceOnFace(const Face& f, const Form& one, const Form& two, const Room& room, NamePlace& p) {
    if (f.height <= 0 || f.last <= f.first) return false;
    const int middle = static_cast<int>(DivFloor(f.first + f.last, 2));
    for (int k = 0; k <= f.last - f.first; k += kSearchStep) {
        for (const int row : {middle - k, middle + k}) {
            if (TryOnFace(f, one, row, room, p)) return true;
            if (two.count == 2 && TryOnFace(f, two, row, room, p)) return true;
            if (k == 0) break;
        }
    }
    return false;
}

// --- beside the block -------------------------------------------------------

// Where a leader ends: the middle of the front face's top band, on a row a
// name may take.
ScreenPoint LeaderEnd(const BlockOutline& o, const Room& room) {
    const Face f = FrontTopBand(o);
    const int row = static_cast<int>(DivFloor(f.first + f.last, 2));
    const int x = f.height > 0 ? CentredX(f, 0, row) : o[frontTopLeft].x;
    return model::MakePoint(x, std::clamp(row, room.firstRow, room.lastRow));
}

// Where a leader from a name to `end` starts: next to the name's cells, on the side of the end.
ScreenPoint LeaderStart(const ScreenBox& b, ScreenPoint end) {
    return model::MakePoint(std::clamp<int>(end.x, b.left - kMargin, b.right + kMargin),
                            std::clamp<int>(end.y, b.top - kMargin, b.bottom + kMargin));
}

// How far a name's cells lie from a point: the nearest cell first, then the middle.
struct Distance {
    std::int64_t nearest = 0, middle = 0;
    friend bool operator<(const Distance& a, const Distance& b) {
        return a.nearest != b.nearest ? a.nearest < b.nearest : a.middle < b.middle;
    }
};
Distance DistanceOf(const ScreenBox& b, ScreenPoint p) {
    const int dx = std::max({b.left - p.x, 0, p.x - b.right}), dy = std::max({b.top - p.y, 0, p.y - b.bottom});
    return {Square(dx) + Square(dy), Square(b.left + b.right - 2 * p.x) + Square(b.top + b.bottom - 2 * p.y)};
}

// Whether the name's cells in `box` keep clear of the places no name goes,
// of both blocks (offBlocks), and of the other name and its leader, with a
// leader to `end` that keeps off the other name. If not, `next` is the
// next left edge along the row, in the direction `sign`, where they may be:
// past the box in the way.
bool ClearBeside(const ScreenBox& box, ScreenPoint end, const Room& room, bool offBlocks, int sign, int& next) {
    const int width = box.right - box.left + 1;
    const auto past = [&](const ScreenBox& in, int gap) {
        next = sign < 0 ? in.left - gap - width : in.right + gap + 1;
        return false;
    };
    const ScreenBox grown = Grown(box, kMargin);
    for (const ScreenBox& k : room.kept) {
        if (BoxesMeet(grown, k)) return past(k, kMargin);
    }
    if (offBlocks) {
        for (const ScreenBox& b : room.blocks) {
            if (BoxesMeet(Grown(box, kBesideGap), b)) return past(b, kBesideGap);
        }
    }
    const NamePlace* other = room.other;
    if (other == nullptr || other->count == 0) return true;
    if (BoxesMeet(grown, other->box)) return past(other->box, kMargin);
    next = box.left + sign * kSearchStep;
    if (other->leader && SegmentMeetsBox(other->from, other->to, grown)) return false;
    // Off the blocks, the leader keeps off the other name too; when nothing
    // else is left (the block moved over that name, which it then covers)
    // it may cross it.
    return !offBlocks || !SegmentMeetsBox(LeaderStart(box, end), end, Grown(other->box, kMargin));
}

// The search for the place nearest the leader's end that is clear: rows
// and then columns tried outwards from the one centred on it; a direction
// ends where it can only get farther than the best found.
struct BesideSearch {
    const Room& room;
    ScreenPoint end;
    bool offBlocks;
    int width, rows;
    int leftFirst, leftLast, left0;
    bool found = false;
    Distance best{};
    ScreenBox bestBox{};

    bool Farther(std::int64_t nearest) const { return found && nearest > best.nearest; }

    // The row whose cells start at `top`, both ways along it; false when it
    // is farther than the best, as every row beyond it then is.
    bool Row(int top) {
        const int dy = std::max({top - end.y, 0, end.y - (top + rows - 1)});
        if (Farther(Square(dy))) return false;
        for (const int sign : {-1, 1}) {
            int left = sign < 0 ? left0 : left0 + kSearchStep;
            while (left >= leftFirst && left <= leftLast) {
                const ScreenBox box{left, top, left + width - 1, top + rows - 1};
                const int dx = std::max({box.left - end.x, 0, end.x - box.right});
                if (Farther(Square(dx) + Square(dy)) && (sign < 0 ? box.right < end.x : box.left > end.x)) break;
                const Distance d = DistanceOf(box, end);
                int next = left + sign * kSearchStep;
                if ((!found || d < best) && ClearBeside(box, end, room, offBlocks, sign, next)) {
                    found = true;
                    best = d;
                    bestBox = box;
                }
                left = sign < 0 ? std::min(next, left - 1) : std::max(next, left + 1);
            }
        }
        return true;
    }
};

// The form beside its block, where the search finds room, with a leader
// unless it covers the leader's end.
bool PlaceBeside(const BlockOutline& o, const Form& form, const Room& room, bool offBlocks, NamePlace& p) {
    if (form.count == 0) return false;
    const ScreenPoint end = LeaderEnd(o, room);
    const int width = form.Width(), rows = form.Rows();
    const int topFirst = room.firstRow, topLast = room.lastRow - rows + 1;
    const int leftFirst = room.area.left, leftLast = room.area.right - width + 1;
    if (topFirst > topLast || leftFirst > leftLast) return false;
    BesideSearch search{room, end, offBlocks, width, rows, leftFirst, leftLast,
                        std::clamp(end.x - width / 2, leftFirst, leftLast)};
    const int top0 = std::clamp(end.y - rows / 2, topFirst, topLast);
    bool up = true, down = true;
    for (int k = 0; up || down; k += kSearchStep) {
        if (up) up = top0 - k >= topFirst && search.Row(top0 - k);
        if (down && k > 0) down = top0 + k <= topLast && search.Row(top0 + k);
    }
    if (!search.found) return false;
    std::array<int, 2> x{}, y{};
    for (int i = 0; i < form.count; ++i) {
        const auto at = static_cast<std::size_t>(i);
        x[at] = search.bestBox.left + (width - form.width[at]) / 2;
        y[at] = RowOfLine(search.bestBox.top + kCellAbove, i);
    }
    Fill(form, x, y, p);
    p.leader = search.best.nearest > 0;
    if (p.leader) {
        p.from = LeaderStart(p.box, end);
        p.to = end;
    }
    return true;
}

NamePlace PlaceName(const BlockOutline& o, std::string_view name, const Room& room) {
    NameForms forms;
    FormsOf(name, forms);
    const Form one = OneLine(forms), two = TwoLines(forms);
    NamePlace p;
    for (const Face& face : {FrontTopBand(o), TopFace(o)}) {
        if (PlaceOnFace(face, one, two, room, p)) return p;
    }
    for (const bool offBlocks : {true, false}) {
        if (PlaceBeside(o, one, room, offBlocks, p) || PlaceBeside(o, two, room, offBlocks, p)) return p;
    }
    return p;
}

void DrawName(const NamePlace& p, int16 color) {
    gfx::setcolor(color);
    for (int i = 0; i < p.count; ++i) {
        const NamePlace::Line& line = p.lines[static_cast<std::size_t>(i)];
        gfx::outtextxy(line.x, line.y, line.text());
    }
    if (p.leader) gfx::line(p.from.x, p.from.y, p.to.x, p.to.y);
}

// What a name's place depends on, and the place last found for it: the
// overlay is erased and drawn again with the same scene, and the left name
// stays where it is while the hanging wall moves.
struct NameInputs {
    BlockOutline own{}, beside{};
    int band = 0;
    std::string_view name;
    std::array<int, 4> viewport{};
    friend bool operator==(const NameInputs& a, const NameInputs& b) {
        return a.own == b.own && a.beside == b.beside && a.band == b.band && a.name.data() == b.name.data() &&
               a.name.size() == b.name.size() && a.viewport == b.viewport;
    }
};
struct KeptPlace {
    bool valid = false;
    NameInputs inputs{}, left{};  // the left name's inputs too, for the right one
    NamePlace place{};
};
KeptPlace keptLeft, keptRight;

NameInputs InputsOf(const BlockOutline& own, const BlockOutline& beside, std::string_view name) {
    gfx::ViewPortType vp{};
    gfx::getviewsettings(vp);
    return NameInputs{own, beside, scene.beddingLayers[2].depth, name, {vp.left, vp.top, vp.right, vp.bottom}};
}

NameInputs LeftInputs() {
    // The hanging wall at rest: a name beside the footwall keeps off it wherever the wall moves.
    const BlockOutline rest =
        model::PlacedHangingWall(scene.hangingWallX, scene.hangingWallY, {}, scene.Dims(), scene.faultOffset);
    return InputsOf(scene.footwallOutline, rest, model::NamesOfBlocks(scene.dipAngle).left);
}

}  // namespace

bool BoxesMeet(const ScreenBox& a, const ScreenBox& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

bool SegmentMeetsBox(ScreenPoint a, ScreenPoint b, const ScreenBox& box) {
    if (!BoxesMeet({std::min<int>(a.x, b.x), std::min<int>(a.y, b.y), std::max<int>(a.x, b.x), std::max<int>(a.y, b.y)},
                   box)) {
        return false;
    }
    // The line through a and b passes through the box unless every corner lies strictly on one side of it.
    const auto side = [&](int x, int y) {
        const std::int64_t cross = std::int64_t{b.x - a.x} * (y - a.y) - std::int64_t{b.y - a.y} * (x - a.x);
        return cross > 0 ? 1 : cross < 0 ? -1 : 0;
    };
    const std::array<int, 4> sides = {side(box.left, box.top), side(box.right, box.top), side(box.left, box.bottom),
                                      side(box.right, box.bottom)};
    return !(std::all_of(sides.begin(), sides.end(), [](int s) { return s > 0; }) ||
             std::all_of(sides.begin(), sides.end(), [](int s) { return s < 0; }));
}

std::array<ScreenBox, 3> NoNameBoxes() {
    return {{{0, 0, gfx::kScreenWidth - 1, kNamesTop},
             kViewPanel,
             {0, kNamesBottom, gfx::kScreenWidth - 1, gfx::kScreenHeight - 1}}};
}

NamePlace PlaceLeftBlockName() {
    const NameInputs inputs = LeftInputs();
    if (!keptLeft.valid || !(keptLeft.inputs == inputs)) {
        keptLeft = {true, inputs, inputs, PlaceName(inputs.own, inputs.name, RoomBetween(inputs.own, inputs.beside, nullptr))};
    }
    return keptLeft.place;
}

NamePlace PlaceRightBlockName() {
    const NamePlace left = PlaceLeftBlockName();
    const NameInputs inputs = InputsOf(scene.hangingWallOutline, scene.footwallOutline, model::NamesOfBlocks(scene.dipAngle).right);
    if (!keptRight.valid || !(keptRight.inputs == inputs) || !(keptRight.left == keptLeft.inputs)) {
        keptRight = {true, inputs, keptLeft.inputs,
                     PlaceName(inputs.own, inputs.name, RoomBetween(inputs.own, inputs.beside, &left))};
    }
    return keptRight.place;
}

void DrawLeftBlockName(int16 color) {
    if (scene.showLabels) DrawName(PlaceLeftBlockName(), color);
}

void DrawRightBlockName(int16 color) {
    if (scene.showLabels) DrawName(PlaceRightBlockName(), color);
}

std::array<ScreenPoint, 2> ArrowHead(ScreenPoint tip, int dx, int dy) {
    const std::int64_t x = dx, y = dy;
    // The shaft's length and the head's directions, all in units of 2^-12 pixel.
    const auto length = static_cast<std::int64_t>(IntegerSqrt(static_cast<std::uint64_t>(x * x + y * y) << (2 * kFractionBits)));
    if (length == 0) return {tip, tip};
    // Back along the shaft, (-x, -y), turned by +30 and by -30 degrees.
    const std::int64_t backCos = -x * kCos30, backCosY = -y * kCos30;
    const std::int64_t backSin = -x * kSin30, backSinY = -y * kSin30;
    const auto end = [&](std::int64_t ex, std::int64_t ey) {
        return model::MakePoint(tip.x + static_cast<int>(DivRoundHalfAway(kHeadLength * ex, length)),
                                tip.y + static_cast<int>(DivRoundHalfAway(kHeadLength * ey, length)));
    };
    return {end(backCos - backSinY, backSin + backCosY), end(backCos + backSinY, backCosY - backSin)};
}

void DrawNetSlipArrow(int16 color, std::span<const ScreenBox> area) {
    if (!scene.showLabels) return;
    const ScreenPoint tip = scene.hangingWallOutline[frontTopLeft];
    const int dx = tip.x - scene.hangingWallX, dy = tip.y - scene.hangingWallY;
    if (dx == 0 && dy == 0) return;
    const std::array<ScreenPoint, 2> head = ArrowHead(tip, dx, dy);

    gfx::ViewPortType kept{};
    gfx::getviewsettings(kept);
    gfx::setcolor(color);
    for (const ScreenBox& box : area) {
        gfx::setviewport(box.left, box.top, box.right, box.bottom, true);
        // From the kept viewport's coordinates to this box's.
        const int ox = kept.left - box.left, oy = kept.top - box.top;
        gfx::line(scene.hangingWallX + ox, scene.hangingWallY + oy, tip.x + ox, tip.y + oy);
        for (const ScreenPoint& end : head) gfx::line(tip.x + ox, tip.y + oy, end.x + ox, end.y + oy);
    }
    gfx::setviewport(kept.left, kept.top, kept.right, kept.bottom, kept.clip);
}

}  // namespace render
