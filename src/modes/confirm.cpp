// The quit confirmation, and the question in its box that ends practice.
#include <array>
#include <string_view>

#include "lang/text.hpp"
#include "modes/modes.hpp"
#include "modes/shared.hpp"
#include "screens/question_box.hpp"

namespace modes {

namespace {

// The first letter of "yes" in a language, where it is not Y: the box takes
// it as well as Y, and the question keeps its "Y/N".
struct YesLetter {
    std::string_view code;
    byte letter;
};
constexpr std::array<YesLetter, 3> yesLetters = {{{"de", 'J'}, {"fr", 'O'}, {"es", 'S'}}};

// The answer a key press gives, or 0 for none: typed letters in either case
// and Esc; an extended key's scan code is none, whatever letter shares its code.
byte Answer(input::KeyPress press) {
    if (press.extended) return 0;
    const byte key = keys::UpperCase(press.code);
    if (key == keys::Esc || key == keys::No || key == keys::Yes) return key;
    const std::string_view language = lang::CodeOf(lang::Chosen());
    for (const YesLetter& yes : yesLetters) {
        if (yes.code == language && yes.letter == key) return keys::Yes;
    }
    return 0;
}

// Draws the box with the question, reads key presses until one answers (Y,
// the language's own yes letter, N or Esc), with a beep for each other one,
// erases the box and returns the answer.
byte AskInBox(std::string_view question, input::Wait wait) {
    screens::DrawQuestionBox(question);
    byte answer = 0;
    for (;;) {
        const input::KeyPress press = input::ReadKeyPress(wait);
        answer = Answer(press);
        scene.lastKey = answer != 0 ? answer : press.extended ? press.code : keys::UpperCase(press.code);
        scene.assigned.lastKey = true;
        if (answer != 0) break;
        input::Beep();
    }
    screens::EraseQuestionBox();
    return answer;
}

}  // namespace

void ConfirmQuit() {
    // TRANSLATORS: Y and N are the keys that answer: keep them as they are.
    scene.quitRequested = AskInBox(lang::Tr(" Do you really want to Quit ? Y/N "), input::Wait::quit) == keys::Yes;
    if (!scene.quitRequested) scene_link::Opened(keys::No);  // Esc goes back as N does
}

bool ConfirmEndPractice() {
    // TRANSLATORS: Y and N are the keys that answer: keep them as they are.
    return AskInBox(lang::Tr(" End practice ? Y/N "), input::Wait::endPractice) == keys::Yes;
}

}  // namespace modes
