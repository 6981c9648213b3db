// The teaching overlay: block names and the net-slip arrow, in plain
// overwriting like everything else; drawing again in backColor erases.
#include "render/overlay.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "base/intmath.hpp"
#include "gfx/graph.hpp"
#include "model/classify.hpp"
#include "model/outlines.hpp"
#include "scene/scene.hpp"

namespace render {

namespace {

using scene::BlockOutline;
using scene::scene;
using enum scene::Vertex;

// The 8x8 font, vertically centred: a line centred on row y covers rows y - 4 to y + 3.
constexpr int kCellAbove = 4, kCellBelow = 3;
constexpr int kMargin = 2;    // clear pixels between a name and the edges of its band
constexpr int kLineGap = 10;  // between the centre rows of a name split over two lines
constexpr int kHeadLength = 6;

using base::DivFloor;
using base::DivRoundHalfAway;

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

// A straight side of a front face: its x on the face's top row, and how far
// it runs to the right down to the bottom row.
struct Side {
    int topX, run;
};

// The top band of a front face: from the top edge down to the first layer
// boundary, between the face's two sides.
struct TopBand {
    int top, bottom, height;  // rows of the top edge and of the boundary; the face's height
    Side left, right;
};

TopBand TopBandOf(const BlockOutline& o) {
    const int top = o[frontTopLeft].y;
    return TopBand{top, top + scene.beddingLayers[2].depth, o[frontBottomLeft].y - top,
                   Side{o[frontTopLeft].x, o[frontBottomLeft].x - o[frontTopLeft].x},
                   Side{o[frontTopRight].x, o[frontBottomRight].x - o[frontTopRight].x}};
}

// Whether columns first..last of row keep the margin from both sides.
bool ClearOfSides(const TopBand& b, int first, int last, int row) {
    const long long down = row - b.top;
    return static_cast<long long>(first - kMargin - b.left.topX) * b.height >= b.left.run * down &&
           static_cast<long long>(last + kMargin - b.right.topX) * b.height <= b.right.run * down;
}

struct TextLine {
    std::string_view text;
    int x = 0, y = 0;  // left edge, centre row
};

struct Placement {
    std::array<TextLine, 2> lines{};
    int count = 0;
};

// Places the lines centred on the band's middle row, each centred on the
// band's middle there; false unless every line keeps the margin inside the band.
bool Place(const TopBand& b, std::string_view first, std::string_view second, Placement& p) {
    if (b.height <= 0) return false;
    p.count = second.empty() ? 1 : 2;
    const int middle = static_cast<int>(DivFloor(b.top + b.bottom, 2));
    const long long h = b.height;
    for (int i = 0; i < p.count; ++i) {
        TextLine& line = p.lines[static_cast<std::size_t>(i)];
        line.text = i == 0 ? first : second;
        const int width = gfx::textwidth(line.text);
        line.y = p.count == 1 ? middle : middle + (i == 0 ? -kLineGap / 2 : kLineGap / 2);
        // Left edge = (left side + right side - width) / 2 on the middle row, rounded.
        const long long twice = (b.left.topX + b.right.topX - width) * h + static_cast<long long>(b.left.run + b.right.run) * (middle - b.top);
        line.x = static_cast<int>(DivFloor(twice + h, 2 * h));
        const int topRow = line.y - kCellAbove, bottomRow = line.y + kCellBelow;
        const int last = line.x + width - 1;
        if (topRow < b.top + kMargin || bottomRow > b.bottom - kMargin || !ClearOfSides(b, line.x, last, topRow) ||
            !ClearOfSides(b, line.x, last, bottomRow)) {
            return false;
        }
    }
    return true;
}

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

void DrawName(const BlockOutline& outline, std::string_view name, int16 color) {
    if (!scene.showLabels) return;
    const TopBand band = TopBandOf(outline);
    Placement p;
    NameForms forms;
    FormsOf(name, forms);
    const bool placed = Place(band, forms.one, {}, p) || (!forms.lower.empty() && Place(band, forms.upper, forms.lower, p));
    if (!placed) return;
    gfx::setcolor(color);
    for (int i = 0; i < p.count; ++i) {
        const TextLine& line = p.lines[static_cast<std::size_t>(i)];
        gfx::outtextxy(line.x, line.y, line.text);
    }
}

}  // namespace

void DrawLeftBlockName(int16 color) { DrawName(scene.footwallOutline, model::NamesOfBlocks(scene.dipAngle).left, color); }

void DrawRightBlockName(int16 color) { DrawName(scene.hangingWallOutline, model::NamesOfBlocks(scene.dipAngle).right, color); }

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
