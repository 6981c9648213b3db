// The block names on the faces: a block's faces, a name's forms on one line
// and on two, the room a name has, and the place on a face that fits.
#include "render/name_place.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <span>
#include <string_view>

#include "gfx/graph.hpp"
#include "scene/scene.hpp"

namespace render::names {

namespace {

using scene::scene;
using enum scene::Vertex;

constexpr std::int64_t DivCeil(std::int64_t a, std::int64_t b) { return -DivFloor(-a, b); }

ScreenBox BoxOf(const BlockOutline& o) {
    ScreenBox b{o[frontTopLeft].x, o[frontTopLeft].y, o[frontTopLeft].x, o[frontTopLeft].y};
    for (int v = frontTopLeft; v <= backBottomRight; ++v) {
        b = {std::min<int>(b.left, o[v].x), std::min<int>(b.top, o[v].y), std::max<int>(b.right, o[v].x),
             std::max<int>(b.bottom, o[v].y)};
    }
    return b;
}

}  // namespace

// --- faces ----------------------------------------------------------------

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

namespace {

// The first column that keeps the margin right of the left side on `row`,
// and the last one left of the right side.
int FirstClear(const Face& f, int row) {
    return f.left.topX + kMargin + static_cast<int>(DivCeil(std::int64_t{f.left.run} * (row - f.top), f.height));
}
int LastClear(const Face& f, int row) {
    return f.right.topX - kMargin + static_cast<int>(DivFloor(std::int64_t{f.right.run} * (row - f.top), f.height));
}

}  // namespace

// The left edge that centres `width` columns between the sides on `row`, rounded.
int CentredX(const Face& f, int width, int row) {
    const std::int64_t h = f.height;
    const std::int64_t twice = (f.left.topX + f.right.topX - width) * h + std::int64_t{f.left.run + f.right.run} * (row - f.top);
    return static_cast<int>(DivFloor(twice + h, 2 * h));
}

// --- names ----------------------------------------------------------------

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

namespace {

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

}  // namespace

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

}  // namespace render::names
