// The texts of the practice screens and the score box.
#include "screens/practice_screens.hpp"

#include <array>

#include "base/spoken.hpp"
#include "gfx/graph.hpp"
#include "lang/text.hpp"

namespace screens {

namespace mp = model::practice;

namespace {

// Draws practice text at fixed or given places and says the same strings through base::spoken. The
// heading is composed into one text before it is shown, and a mark is split into lines that go
// through the general line drawing.
constexpr int kHeadingX = 10, kHeadingY = 30, kLineSpacing = 20;

// Draws the lines one below the other and hands the ones drawn in a colour to `say`.
void DrawLines(int x, int y, std::span<const std::string_view> lines, int colour, void (*say)(std::string_view)) {
    gfx::setcolor(colour);
    for (const std::string_view line : lines) {
        gfx::outtextxy(x, y, line);
        if (colour != 0) say(line);
        y += kLineSpacing;
    }
}

}  // namespace

void DrawPracticeHeadingText(std::string_view text) {
    gfx::setcolor(kPracticeTextColor);
    gfx::outtextxy(kHeadingX, kHeadingY, text);
    base::spoken::Say(text);
}

void DrawPracticeHeading(int set, const mp::Task& task, bool atMark) {
    mp::Text text;
    text << lang::Tr("PRACTICE  set ") << set << lang::Tr("  task ") << task.number << lang::Tr(" of ") << mp::kTasks
         << mp::RowOf(task.kind).heading
         << (atMark ? lang::Tr("    Any key: go on") : lang::Tr("    F1 Help  Esc End"));
    DrawPracticeHeadingText(text.view());
}

void DrawPracticeLines(int x, int y, std::span<const std::string_view> lines, int colour) {
    DrawLines(x, y, lines, colour, base::spoken::Say);
}

void DrawPracticeMark(int x, int y, const mp::Mark& mark) {
    std::array<std::string_view, 2> lines{};
    const int n = mp::SplitLines(mark.text.view(), mp::kLineWidth, lines);
    // Said as a mark: a reader hears it before the next question drawn above it.
    DrawLines(x, y, std::span(lines).first(static_cast<std::size_t>(n < 2 ? n : 2)),
              mark.right ? kPracticeRightColor : kPracticeWrongColor, base::spoken::SayMark);
}

}  // namespace screens
