#include "platform/browser_keys.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace platform::browser {
namespace {

struct Case {
    DomKey event;
    std::vector<int> chars;
    bool prevent = true;
    bool toggle = false;
};

DomKey Key(std::string_view key, std::string_view code = "") { return DomKey{key, code}; }
DomKey Shift(DomKey e) { e.shift = true; return e; }
DomKey Ctrl(DomKey e) { e.ctrl = true; return e; }
DomKey Alt(DomKey e) { e.alt = true; return e; }
DomKey AltGraph(DomKey e) { e.altGraph = true; return e; }
DomKey Meta(DomKey e) { e.meta = true; return e; }

TEST(BrowserKeys, KeydownEventsGiveTheWindowsCodes) {
    const Case cases[] = {
        // The keys the program reads, with the codes the window gives them.
        {Key("F1", "F1"), {0, 59}},
        {Key("F3", "F3"), {0, 61}},
        {Key("F5", "F5"), {0, 63}},
        {Key("F7", "F7"), {0, 65}},
        {Key("F10", "F10"), {0, 68}},
        {Shift(Key("F6", "F6")), {0, 89}},
        {Alt(Key("F10", "F10")), {0, 113}},
        {Key("ArrowUp", "ArrowUp"), {0, 72}},
        {Key("ArrowDown", "ArrowDown"), {0, 80}},
        {Key("ArrowLeft", "ArrowLeft"), {0, 75}},
        {Key("ArrowRight", "ArrowRight"), {0, 77}},
        {Key("Enter", "NumpadEnter"), {13}},
        {Key("Escape", "Escape"), {27}},
        {Key("Backspace", "Backspace"), {8}},
        {Key("PageDown", "PageDown"), {0, 81}},
        {Key("Delete", "Delete"), {0, 83}},
        // Text: the layout's character, in code page 437.
        {Key("y", "KeyY"), {'y'}},
        {Shift(Key("Y", "KeyZ")), {'Y'}},
        {Shift(Key("+", "Equal")), {'+'}},
        {Key("-", "NumpadSubtract"), {'-'}},
        {Key(" ", "Space"), {' '}},
        {Key("\xC3\xA9", "Digit2"), {130}},  // e-acute
        {AltGraph(Key("@", "KeyQ")), {'@'}},
        {AltGraph(Ctrl(Alt(Key("@", "KeyQ")))), {'@'}},  // AltGr reported as Ctrl+Alt
        // Num Lock off: the keypad's keys come named.
        {Key("ArrowUp", "Numpad8"), {0, 72}},
        {Key("8", "Numpad8"), {'8'}},
        // Alt combinations: the layout's Latin letter, else the key's place.
        {Alt(Key("x", "KeyX")), {0, 45}},
        {Alt(Key("a", "KeyQ")), {0, 30}},
        {Alt(Key("\xD1\x84", "KeyA")), {0, 30}},  // a Cyrillic layout
        {Alt(Key("1", "Digit1")), {0, 120}},
        // The full screen switch is the back end's.
        {Key("F11", "F11"), {}, true, true},
        {Alt(Key("Enter", "Enter")), {}, true, true},
        // Left to the browser: Tab, Ctrl and Meta combinations, keys of no character.
        {Key("Tab", "Tab"), {}, false},
        {Shift(Key("Tab", "Tab")), {}, false},
        {Ctrl(Key("r", "KeyR")), {}, false},
        {Ctrl(Key("F5", "F5")), {}, false},
        {Meta(Key("ArrowLeft", "ArrowLeft")), {}, false},
        {Key("Shift", "ShiftLeft"), {}, false},
        {Key("Dead", "BracketLeft"), {}, false},
        {Key("Unidentified", ""), {}, false},
        {Key("\xE2\x82\xAC", "KeyE"), {}, false},  // the euro sign has no character
    };
    for (const Case& c : cases) {
        const PageKey got = MapDomKey(c.event);
        const std::vector<int> chars(got.chars.chars.begin(), got.chars.chars.begin() + got.chars.length);
        EXPECT_EQ(chars, c.chars) << c.event.key << " " << c.event.code;
        EXPECT_EQ(got.prevent, c.prevent) << c.event.key << " " << c.event.code;
        EXPECT_EQ(got.toggleFullscreen, c.toggle) << c.event.key << " " << c.event.code;
    }
}

}  // namespace
}  // namespace platform::browser
