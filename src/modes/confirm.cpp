// The quit confirmation, and the question in its box that ends practice.
#include <array>
#include <string_view>

#include "lang/text.hpp"
#include "modes/modes.hpp"
#include "modes/shared.hpp"
#include "screens/question_box.hpp"

namespace modes {

namespace {

constexpr std::array<byte, 3> quitKeys = {keys::Esc, keys::No, keys::Yes};

// Draws the box with the question, reads keys until Y, N or Esc, erases the
// box and returns the answer.
byte AskInBox(std::string_view question, input::Wait wait) {
    screens::DrawQuestionBox(question);
    // Each character is tested by itself: the scan code after a 0 too.
    do {
        scene.lastKey = keys::UpperCase(input::ReadChar(wait));
        scene.assigned.lastKey = true;
    } while (!keys::In(quitKeys, scene.lastKey));
    screens::EraseQuestionBox();
    return scene.lastKey;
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
