/*
 * Feeds hand-built SDL events to MapKeyEvent and compares the DOS key codes that come back,
 * without opening a window. The tables hold sequences rather than single events because a
 * KeyMapState carries memory from one event to the next: a keypad digit waits to see whether text
 * follows, and some key presses cause the text after them to be dropped. FlushPending stands at
 * the points where no more events are queued and gives out a key still waiting. Two further tests
 * check that dropped text is forgotten at the next key press, and that releases, mouse motion and
 * a bare Shift give nothing.
 */
#include "platform/window_keys.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace platform::window {
namespace {

// The event starts zeroed, so the fields not set here, such as the repeat count, are 0. The symbol
// and the scancode are passed separately because the cases include layouts where they disagree,
// such as SDLK_a on the Q position.
SDL_Event KeyDown(SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod = KMOD_NONE) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = sym;
    event.key.keysym.scancode = scancode;
    event.key.keysym.mod = mod;
    return event;
}

SDL_Event Text(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // At most one byte less than the buffer is copied into a zeroed event, so the text stays
    // terminated even when the input is too long.
    std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
    return event;
}

// Stands for the window having taken every queued event (FlushPending).
SDL_Event Flush() {
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    return event;
}

// One step of a sequence: the event and what it must give.
struct Step {
    SDL_Event event;
    // The codes expected from this step alone, in order; an empty list means that the step must
    // give nothing. Extended keys take two entries, 0 and then a scan code, so F1 is {0, 59}.
    std::vector<int> chars;
    bool toggle = false;
};

// The steps depend on their order, since all of them run against one state.
struct Sequence {
    const char* name;
    std::vector<Step> steps;
};

// A waiting keypad key comes out with the next event. Keypad 9 gives nothing at first, then the
// press of keypad 4 gives {0, 73} for the 9 and leaves the 4 waiting in its turn. Keypad 5 gives
// out the 4 as {0, 75} but has no code of its own, so keypad 6 after it gives nothing. When F1
// follows the keypad period, both come out of one event, the older first: {0, 83, 0, 59}.
TEST(WindowKeys, EventsGiveDosCodes) {
    const Sequence sequences[] = {
        {"function keys and their modifiers",
         {{KeyDown(SDLK_F1, SDL_SCANCODE_F1), {0, 59}},
          {KeyDown(SDLK_F6, SDL_SCANCODE_F6, KMOD_LSHIFT), {0, 89}},
          {KeyDown(SDLK_F10, SDL_SCANCODE_F10), {0, 68}},
          {KeyDown(SDLK_F1, SDL_SCANCODE_F1, KMOD_RCTRL), {0, 94}},
          {KeyDown(SDLK_F10, SDL_SCANCODE_F10, KMOD_LALT), {0, 113}},
          {KeyDown(SDLK_F12, SDL_SCANCODE_F12), {0, 134}},
          {KeyDown(SDLK_F11, SDL_SCANCODE_F11, KMOD_LSHIFT), {0, 135}},
          {KeyDown(SDLK_F12, SDL_SCANCODE_F12, KMOD_LCTRL | KMOD_NUM), {0, 138}}}},
        {"named keys",
         {{KeyDown(SDLK_RETURN, SDL_SCANCODE_RETURN), {13}},
          {KeyDown(SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_NUM), {13}},
          {KeyDown(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE), {27}},
          {KeyDown(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE), {8}},
          {KeyDown(SDLK_TAB, SDL_SCANCODE_TAB), {9}},
          {KeyDown(SDLK_HOME, SDL_SCANCODE_HOME), {0, 71}},
          {KeyDown(SDLK_UP, SDL_SCANCODE_UP, KMOD_CAPS), {0, 72}},
          {KeyDown(SDLK_PAGEUP, SDL_SCANCODE_PAGEUP), {0, 73}},
          {KeyDown(SDLK_LEFT, SDL_SCANCODE_LEFT), {0, 75}},
          {KeyDown(SDLK_RIGHT, SDL_SCANCODE_RIGHT, KMOD_LSHIFT), {0, 77}},
          {KeyDown(SDLK_END, SDL_SCANCODE_END), {0, 79}},
          {KeyDown(SDLK_DOWN, SDL_SCANCODE_DOWN), {0, 80}},
          {KeyDown(SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN), {0, 81}},
          {KeyDown(SDLK_INSERT, SDL_SCANCODE_INSERT), {0, 82}},
          {KeyDown(SDLK_DELETE, SDL_SCANCODE_DELETE), {0, 83}},
          {KeyDown(SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_LCTRL), {0, 115}}}},
        {"full screen switches are swallowed",
         {{KeyDown(SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT), {}, true},
          {KeyDown(SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_RALT), {}, true},
          {KeyDown(SDLK_F11, SDL_SCANCODE_F11), {}, true},
          {KeyDown(SDLK_F11, SDL_SCANCODE_F11, KMOD_NUM | KMOD_CAPS), {}, true}}},
        // A keypad digit key that types no text (Num Lock off) navigates; one
        // that types its digit (Num Lock on) gives the digit only, whatever
        // SDL's copy of the Num Lock state says.
        {"keypad with Num Lock off navigates",
         {{KeyDown(SDLK_KP_7, SDL_SCANCODE_KP_7), {}},
          {Flush(), {0, 71}},
          {KeyDown(SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_NUM), {}},
          {Flush(), {0, 72}},
          {KeyDown(SDLK_KP_9, SDL_SCANCODE_KP_9), {}},
          {KeyDown(SDLK_KP_4, SDL_SCANCODE_KP_4), {0, 73}},
          {KeyDown(SDLK_KP_5, SDL_SCANCODE_KP_5), {0, 75}},
          {KeyDown(SDLK_KP_6, SDL_SCANCODE_KP_6), {}},
          {KeyDown(SDLK_KP_1, SDL_SCANCODE_KP_1), {0, 77}},
          {KeyDown(SDLK_KP_2, SDL_SCANCODE_KP_2), {0, 79}},
          {KeyDown(SDLK_KP_3, SDL_SCANCODE_KP_3), {0, 80}},
          {KeyDown(SDLK_KP_0, SDL_SCANCODE_KP_0), {0, 81}},
          {KeyDown(SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD), {0, 82}},
          {KeyDown(SDLK_F1, SDL_SCANCODE_F1), {0, 83, 0, 59}},
          {Flush(), {}}}},
        {"keypad with Num Lock on types digits",
         {{KeyDown(SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_NUM), {}},
          {Text("8"), {'8'}},
          {KeyDown(SDLK_KP_2, SDL_SCANCODE_KP_2), {}},
          {Text("2"), {'2'}},
          {Flush(), {}}}},
        {"keypad plus and minus type once",
         {{KeyDown(SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS), {'+'}},
          {Text("+"), {}},
          {KeyDown(SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS, KMOD_NUM), {'-'}},
          {Text("-"), {}},
          {Text("+"), {'+'}}}},
        {"letters and digits come from text only",
         {{KeyDown(SDLK_y, SDL_SCANCODE_Y), {}},
          {Text("y"), {'y'}},
          {KeyDown(SDLK_y, SDL_SCANCODE_Z, KMOD_LSHIFT), {}},
          {Text("Y"), {'Y'}},
          {KeyDown(SDLK_5, SDL_SCANCODE_5), {}},
          {Text("5"), {'5'}},
          {KeyDown(SDLK_EQUALS, SDL_SCANCODE_EQUALS, KMOD_LSHIFT), {}},
          {Text("+"), {'+'}}}},
        {"Ctrl and left Alt with letters",
         {{KeyDown(SDLK_c, SDL_SCANCODE_C, KMOD_LCTRL), {3}},
          {KeyDown(SDLK_z, SDL_SCANCODE_Z, KMOD_RCTRL | KMOD_LSHIFT), {26}},
          {KeyDown(SDLK_x, SDL_SCANCODE_X, KMOD_LALT), {0, 45}},
          {Text("x"), {}},
          {KeyDown(SDLK_a, SDL_SCANCODE_Q, KMOD_LALT), {0, 30}},  // layout letter, not position
          {KeyDown(SDLK_1, SDL_SCANCODE_1, KMOD_LALT), {0, 120}},
          {Text("1"), {}},
          {KeyDown(0x0444, SDL_SCANCODE_A, KMOD_LALT), {0, 30}}}},  // a non-Latin layout: the key's place
        {"right Alt is AltGr for text",
         {{KeyDown(SDLK_q, SDL_SCANCODE_Q, KMOD_RALT), {}}, {Text("@"), {'@'}}}},
        {"text is code page 437",
         {{Text("\xC3\xA9"), {130}},             // e-acute
          {Text("\xC3\xBC"), {129}},             // u-umlaut
          {Text("\xC2\xB0"), {248}},             // degree sign
          {Text("\xE2\x82\xAC"), {}},            // the euro sign has none
          {Text("a\xC3\xA9" "b"), {'a', 130, 'b'}},
          {Text("\x7F"), {}}}},
    };
    for (const Sequence& sequence : sequences) {
        // A fresh state for each sequence keeps a waiting key or dropped text from reaching the
        // next one.
        KeyMapState state;
        for (std::size_t i = 0; i < sequence.steps.size(); ++i) {
            const Step& step = sequence.steps[i];
            // The user event is only a marker within the table. It selects FlushPending and is not
            // passed to MapKeyEvent.
            const KeyOutput out =
                step.event.type == SDL_USEREVENT ? FlushPending(state) : MapKeyEvent(step.event, state);
            // Only the first out.length entries count as output, so the rest of the array is left
            // out of the comparison.
            const std::vector<int> got(out.chars.begin(), out.chars.begin() + out.length);
            EXPECT_EQ(got, step.chars) << sequence.name << ", step " << i;
            EXPECT_EQ(out.toggleFullscreen, step.toggle) << sequence.name << ", step " << i;
        }
    }
}

TEST(WindowKeys, SwallowedTextDoesNotOutliveItsKeyPress) {
    // A combination whose text never came must not eat the next key's text.
    KeyMapState state;
    MapKeyEvent(KeyDown(SDLK_c, SDL_SCANCODE_C, KMOD_LCTRL), state);
    // This press must cancel the drop that Ctrl+C set up, because the text event alone does not
    // say which key it belongs to.
    MapKeyEvent(KeyDown(SDLK_n, SDL_SCANCODE_N), state);
    const KeyOutput out = MapKeyEvent(Text("n"), state);
    // Stops the test when nothing was given, since chars[0] would then have no meaning.
    ASSERT_EQ(out.length, 1);
    EXPECT_EQ(out.chars[0], 'n');
}

TEST(WindowKeys, OtherEventsGiveNothing) {
    KeyMapState state;
    // Same key and fields as an F1 press, which would give {0, 59}; only the event type differs.
    SDL_Event up = KeyDown(SDLK_F1, SDL_SCANCODE_F1);
    up.type = SDL_KEYUP;
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    for (const SDL_Event& event : {up, motion, KeyDown(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT)}) {
        const KeyOutput out = MapKeyEvent(event, state);
        EXPECT_EQ(out.length, 0);
        EXPECT_FALSE(out.toggleFullscreen);
    }
}

}  // namespace
}  // namespace platform::window
