// The box in the middle of the screen that asks a Y/N question: "CONFIRM ! "
// above the question, on blue in a thick white frame.
#pragma once

#include <string_view>

namespace screens {

// Draws the box with its title and the question, and says both.
void DrawQuestionBox(std::string_view question);
// Blanks the box; the line style is left solid and thin, the text left-justified.
void EraseQuestionBox();

}  // namespace screens
