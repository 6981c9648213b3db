// The block names beside their block: the leader's ends, and the search for
// the clear place nearest the block's front face.
#include "render/name_place.hpp"

#include <algorithm>
#include <array>
#include <cstdint>

#include "model/outlines.hpp"

namespace render::names {

namespace {

using enum scene::Vertex;

constexpr std::int64_t Square(std::int64_t v) { return v * v; }

ScreenBox Grown(const ScreenBox& b, int by) { return {b.left - by, b.top - by, b.right + by, b.bottom + by}; }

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

}  // namespace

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

}  // namespace render::names
