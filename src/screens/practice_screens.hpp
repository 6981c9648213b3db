// The texts of the practice screens: the heading line, the question, the
// marks and the report in the report's place, the set-number prompt, and the
// score in the help box's place and style.
#pragma once

#include <span>
#include <string_view>

#include "input/services.hpp"
#include "model/practice.hpp"

namespace screens {

inline constexpr int kPracticeQuestionColor = 14, kPracticeTextColor = 15;
inline constexpr int kPracticeRightColor = 10, kPracticeWrongColor = 12;
inline constexpr int kPracticeReadoutColor = 15;  // the key legend's, as the legend draws its texts

// "PRACTICE  set 42  task 3 of 10: name it" at the top left of the drawing
// viewport, with the keys that work in every task, or at the mark with
// "any key" to go on.
void DrawPracticeHeading(int set, const model::practice::Task& task, bool atMark);
// The same place with a line of its own (the set-number prompt's heading).
void DrawPracticeHeadingText(std::string_view text);

// Lines 20 pixels apart from (x, y) in the drawing viewport, in colour.
void DrawPracticeLines(int x, int y, std::span<const std::string_view> lines, int colour);

// A mark as the screen shows it: "Right: ..." in light green, "No: ..." in light
// red, split into at most two lines from (x, y).
void DrawPracticeMark(int x, int y, const model::practice::Mark& mark);

}  // namespace screens
