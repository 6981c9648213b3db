// The key-legend panels, laid out from the key tables.
#include "screens/legends.hpp"

#include <algorithm>

#include "base/spoken.hpp"
#include "gfx/graph.hpp"
#include "model/classify.hpp"
#include "scene/scene.hpp"

namespace screens {

namespace {

PracticeKeys practiceKeys = PracticeKeys::nameIt;

// The items of a table's rows on one legend line, in order, and the widths
// they take: a row's wider item, so that the others keep their places
// whichever it shows.
struct LineItems {
    std::array<std::string_view, kMaxLegendItems> texts{};
    std::array<int, kMaxLegendItems> widths{};
    std::size_t count = 0;
};

LineItems ItemsOn(std::span<const KeyRow> table, Named line, bool overturned) {
    LineItems out;
    for (const KeyRow& row : table) {
        if (row.named != line || out.count == kMaxLegendItems) continue;
        const bool hasOther = !row.overturned.english.empty();
        out.texts[out.count] = overturned && hasOther ? row.overturned : row.item;
        out.widths[out.count] = std::max(gfx::textwidth(row.item), hasOther ? gfx::textwidth(row.overturned) : 0);
        ++out.count;
    }
    return out;
}

int Sum(const std::array<int, kMaxLegendItems>& widths, std::size_t n) {
    int sum = 0;
    for (std::size_t i = 0; i < n; ++i) sum += widths[i];
    return sum;
}

// Left edges from `left` for n items of these widths in the room up to
// kLegendRight: the room left over shared out between them, at most
// kLegendMaxGap each.
std::array<int, kMaxLegendItems> Spread(const std::array<int, kMaxLegendItems>& widths, std::size_t n, int left) {
    std::array<int, kMaxLegendItems> x{};
    const int gaps = static_cast<int>(n) - 1;
    const int free = kLegendRight - left - Sum(widths, n);
    int at = left;
    for (std::size_t i = 0; i < n; ++i) {
        const int k = static_cast<int>(i);
        x[i] = at + (gaps <= 0 || free >= gaps * kLegendMaxGap ? k * kLegendMaxGap : k * free / gaps);
        at += widths[i];
    }
    return x;
}

void Place(LegendLayout& layout, const LineItems& line, const std::array<int, kMaxLegendItems>& x, int fromBottom) {
    for (std::size_t i = 0; i < line.count && layout.count < kMaxLegendItems; ++i) {
        layout.items[layout.count++] = LegendItem{x[i], fromBottom, line.texts[i]};
    }
}

// Says each line as one text, its items two blanks apart, with the name of
// the legend (a reader names its key pad by it).
void SayLines(const LegendLayout& layout, std::string_view name) {
    for (const int row : kLegendRows) {
        std::array<char, 512> said{};
        std::size_t used = 0;
        std::size_t start = 0;
        const auto append = [&](std::string_view text) {
            const std::size_t n = std::min(text.size(), said.size() - used);
            std::copy_n(text.begin(), n, said.begin() + static_cast<std::ptrdiff_t>(used));
            used += n;
        };
        append(name);
        append(":");
        start = used;
        for (const LegendItem& item : layout.Items()) {
            if (item.fromBottom != row) continue;
            if (used > start) append("  ");
            append(item.text);
        }
        if (used > start) base::spoken::SayLegend(std::string_view(said.data(), used));
    }
}

void DrawLegend(const LegendLayout& layout, std::string_view name) {
    const int maxX = gfx::getmaxx(), maxY = gfx::getmaxy();
    gfx::setviewport(0, 0, maxX, maxY, true);
    gfx::setfillstyle(gfx::kSolidFill, scene::scene.panelColor);
    gfx::bar(kPanelInset, maxY - kPanelTop, maxX - kPanelInset, maxY - kPanelInset);
    for (const LegendItem& item : layout.Items()) gfx::outtextxy(item.x, maxY - item.fromBottom, item.text);
    SayLines(layout, name);
    gfx::setviewport(kDrawingLeft, kDrawingTop, kDrawingRight, kDrawingBottom, true);
}

}  // namespace

LegendLayout LayOutLegend(std::span<const KeyRow> table, int left, bool overturned) {
    const LineItems first = ItemsOn(table, Named::firstLine, overturned);
    const LineItems second = ItemsOn(table, Named::secondLine, overturned);
    // Columns as wide as the wider item of the two lines in each.
    const std::size_t columns = std::max(first.count, second.count);
    std::array<int, kMaxLegendItems> widths{};
    for (std::size_t i = 0; i < columns; ++i) widths[i] = std::max(first.widths[i], second.widths[i]);
    const int columnGaps = static_cast<int>(columns) - 1;
    const bool inColumns = Sum(widths, columns) + columnGaps * kLegendMinGap <= kLegendRight - left;

    LegendLayout layout;
    if (inColumns) {
        const std::array<int, kMaxLegendItems> x = Spread(widths, columns, left);
        Place(layout, first, x, kLegendRows[0]);
        Place(layout, second, x, kLegendRows[1]);
    } else {
        Place(layout, first, Spread(first.widths, first.count, left), kLegendRows[0]);
        Place(layout, second, Spread(second.widths, second.count, left), kLegendRows[1]);
    }
    return layout;
}

LegendLayout DipLegend() { return LayOutLegend(kDipKeys, kDipLegendLeft, false); }

LegendLayout MoveLegend() {
    return LayOutLegend(kMoveKeys, kLegendLeft, model::OverturnedFault(scene::scene.dipAngle));
}

void ChoosePracticeLegend(PracticeKeys keys) { practiceKeys = keys; }

LegendLayout PracticeLegend() {
    switch (practiceKeys) {
        case PracticeKeys::nameIt: return LayOutLegend(kNameItKeys, kLegendLeft, false);
        case PracticeKeys::makeIt: return LayOutLegend(kMakeItKeys, kLegendLeft, false);
        case PracticeKeys::ball: return LayOutLegend(kBallKeys, kLegendLeft, false);
    }
    return {};
}

void DrawDipLegend() { DrawLegend(DipLegend(), "dip"); }

void DrawMoveLegend() { DrawLegend(MoveLegend(), "move"); }

void DrawPracticeLegend() { DrawLegend(PracticeLegend(), practiceKeys == PracticeKeys::makeIt ? "makeIt" : "nameIt"); }

}  // namespace screens
