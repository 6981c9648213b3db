// The keys of each mode, one table per mode: the keys of each row, what they
// do in the words of the mode's legend, and where they are named. A mode acts
// on exactly the keys of its table (and on the typed characters that share
// their codes); its legend is drawn from the rows that name it, and the KEYS
// help page (page 5) lists every row. A new key of a mode is a new row here.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "input/keys.hpp"
#include "lang/text.hpp"

namespace screens {

// Where a row is named: on the first or the second line of the mode's
// legend, or only on the KEYS help page, for keys the two lines cannot hold.
enum class Named : std::uint8_t { firstLine, secondLine, keysPage };

struct KeyRow {
    std::array<std::uint8_t, 4> codes;  // as the mode reads them (input::keys); 0 for none
    // The legend's item: the key and what it does, code page 437 in English.
    // A row named on the KEYS page only is never drawn: its words stay English.
    lang::Text item;
    Named named;
    lang::Text overturned = {};  // the item beyond 90 degrees, where the moved block is the footwall
};

// Whether the table has a row with this key code.
constexpr bool Lists(std::span<const KeyRow> table, std::uint8_t code) {
    for (const KeyRow& row : table) {
        for (const std::uint8_t c : row.codes) {
            if (c != 0 && c == code) return true;
        }
    }
    return false;
}

namespace key_codes = input::keys;

// Arrows are characters 24 up, 25 down, 26 right, 27 left; the Enter symbol
// is "<", the horizontal line 196 and the up-and-left corner 217.

// Setting the dip.
inline constexpr std::array<KeyRow, 10> kDipKeys = {{
    // TRANSLATORS: the items of the key legends: the key as it is (a key's name
    // as the keyboards of your language print it), then what it does. Each
    // legend line is measured whole: the tests say when one is too long.
    {{key_codes::Up, key_codes::Down}, lang::Tr("\x18\x19 Dip angle"), Named::firstLine},
    {{key_codes::F5, key_codes::F6}, lang::Tr("F5/F6 Block size"), Named::firstLine},
    {{key_codes::F9}, lang::Tr("F9 Views"), Named::firstLine},
    {{key_codes::Enter}, lang::Tr("<\xC4\xD9 Move the block"), Named::secondLine},
    {{key_codes::F1}, lang::Tr("F1 Help"), Named::secondLine},
    {{key_codes::F12}, lang::Tr("F12 Practice"), Named::secondLine},
    {{key_codes::F10}, lang::Tr("F10 Quit"), Named::secondLine},
    {{key_codes::F3}, lang::Text{"F3: the marker bed's dip and dip direction"}, Named::keysPage},
    {{key_codes::F4}, lang::Text{"F4: earthquakes and a mechanism typed as strike/dip/rake"}, Named::keysPage},
    {{key_codes::Ins}, lang::Text{"Ins: the other nodal plane taken as the fault"}, Named::keysPage},
}};

// Moving the right block.
inline constexpr std::array<KeyRow, 14> kMoveKeys = {{
    {{key_codes::Up, key_codes::Down, key_codes::Left, key_codes::Right},
     lang::Tr("\x18\x19\x1B\x1A Move hanging wall"),
     Named::firstLine,
     lang::Tr("\x18\x19\x1B\x1A Move footwall")},
    {{key_codes::Enter}, lang::Tr("<\xC4\xD9 Name fault"), Named::firstLine},
    {{key_codes::Plus, key_codes::Minus}, lang::Tr("+- Step"), Named::firstLine},
    {{key_codes::F1}, lang::Tr("F1 Help"), Named::firstLine},
    {{key_codes::F4}, lang::Tr("F4 Set dip"), Named::firstLine},
    {{key_codes::F2}, lang::Tr("F2 Hidden lines"), Named::secondLine},
    {{key_codes::F3}, lang::Tr("F3 Bedding"), Named::secondLine},
    {{key_codes::F7}, lang::Tr("F7 Labels"), Named::secondLine},
    {{key_codes::F8}, lang::Tr("F8 Description"), Named::secondLine},
    {{key_codes::F9}, lang::Tr("F9 Views"), Named::secondLine},
    {{key_codes::F10}, lang::Tr("F10 Quit"), Named::secondLine},
    {{key_codes::Home}, lang::Text{"Home: the block back to its rest place"}, Named::keysPage},
    {{key_codes::Backspace}, lang::Text{"Backspace: the last movement undone"}, Named::keysPage},
    {{key_codes::Ins}, lang::Text{"Ins: the other nodal plane taken as the fault"}, Named::keysPage},
}};

// Practice, a name-it task: the answers are digits.
inline constexpr std::array<KeyRow, 4> kNameItKeys = {{
    {{key_codes::Digit0 + 1, key_codes::Digit0 + 2, key_codes::Digit0 + 3}, lang::Tr("1/2/3 Answer"), Named::firstLine},
    {{key_codes::F1}, lang::Tr("F1 Help"), Named::firstLine},
    {{key_codes::Esc}, lang::Tr("Esc End practice"), Named::secondLine},
    {{key_codes::F10}, lang::Tr("F10 Quit"), Named::secondLine},
}};

// Practice, a read-the-ball task: the answers are digits, up to five.
inline constexpr std::array<KeyRow, 5> kBallKeys = {{
    {{key_codes::Digit0 + 1, key_codes::Digit0 + 2, key_codes::Digit0 + 3, key_codes::Digit0 + 4},
     lang::Tr("1-5 Answer"),
     Named::firstLine},
    {{key_codes::Digit0 + 5}, lang::Text{"5: the fifth answer, where a question has five"}, Named::keysPage},
    {{key_codes::F1}, lang::Tr("F1 Help"), Named::firstLine},
    {{key_codes::Esc}, lang::Tr("Esc End practice"), Named::secondLine},
    {{key_codes::F10}, lang::Tr("F10 Quit"), Named::secondLine},
}};

// Practice, a make-it task: the move mode's keys for the movement, and the
// right block not named, as naming it would answer a question.
inline constexpr std::array<KeyRow, 10> kMakeItKeys = {{
    {{key_codes::Up, key_codes::Down, key_codes::Left, key_codes::Right},
     lang::Tr("\x18\x19\x1B\x1A Move right block"),
     Named::firstLine},
    {{key_codes::Plus, key_codes::Minus}, lang::Tr("+- Step"), Named::firstLine},
    // TRANSLATORS: Home puts the block back at its rest place; the key's name as your keyboards print it.
    {{key_codes::Home}, lang::Tr("Home Reset"), Named::firstLine},
    // TRANSLATORS: Backspace undoes the last movement; the key's name as your keyboards print it.
    {{key_codes::Backspace}, lang::Tr("Bksp Undo"), Named::firstLine},
    {{key_codes::Enter}, lang::Tr("<\xC4\xD9 Answer"), Named::firstLine},
    {{key_codes::F1}, lang::Tr("F1 Help"), Named::secondLine},
    {{key_codes::F2}, lang::Tr("F2 Hidden lines"), Named::secondLine},
    {{key_codes::F3}, lang::Tr("F3 Bedding"), Named::secondLine},
    {{key_codes::Esc}, lang::Tr("Esc End practice"), Named::secondLine},
    {{key_codes::F10}, lang::Tr("F10 Quit"), Named::secondLine},
}};

}  // namespace screens
