// The dip mode's list of earthquakes (F4) and its prompt for a mechanism
// typed as strike/dip/rake, in the help box's place.
#include "modes/earthquake_list.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "base/spoken.hpp"
#include "gfx/graph.hpp"
#include "lang/text.hpp"
#include "modes/focal.hpp"
#include "modes/shared.hpp"

namespace modes {

namespace {

// Draws a modal box over the picture and runs its own key loop until an entry is taken or Esc
// closes it. One ListState holds the choice, the scrolling and the typed text; each pass of the
// loop redraws from it, speaks the chosen line, then waits for a key. The entries are the rows of
// the shared earthquakes list plus a last one, the prompt, whose text goes to the mechanism parser
// on Enter. The caller gets the plane and its row, and has the viewport and colour back as they
// were.
constexpr int kBoxLeft = 75, kBoxTop = 50, kBoxRight = 575, kBoxBottom = 400;
constexpr int kTextLeft = 87, kTextTop = 65, kLineHeight = 16, kColumns = 59;
constexpr int kBoxColor = 11, kBoxFill = 9, kTextColor = 15, kChosenFill = 15, kChosenText = 1;
// Entries fill rows 3 to 9, so row 10 stays empty before the details at row 11. Raising kShownRows
// above 8 would run the list into the details.
constexpr int kFirstRow = 3, kShownRows = 7;  // the entries' rows, 1 the title
constexpr int kDetailRow = 11;                // the chosen entry's details, rows 11 to 15
constexpr std::size_t kMostTyped = 16;
constexpr int kNoteRoom = 611;  // the report's line, from x = 20 to the drawing viewport's right edge

// A row's text in the box, cut to its columns.
void Row(int row, std::string_view text, int colour) {
    gfx::setcolor(colour);
    gfx::outtextxy(kTextLeft, kTextTop + kLineHeight * (row - 1), text);
}

// Fills the strip behind one row, to be called before the row's text is drawn. Row 3 has its text
// at y = 65 + 32 = 97 and its strip from 91 to 104; row 4's strip starts at 107, so neighbours
// never touch.
void Blank(int row, int fill) {
    gfx::setfillstyle(gfx::kSolidFill, fill);
    const int y = kTextTop + kLineHeight * (row - 1) - 6;
    gfx::bar(kTextLeft - 4, y, kTextLeft + 8 * kColumns + 3, y + kLineHeight - 3);
}

// The entry's line: the earthquake's name, date and magnitude, or the prompt.
std::string EntryLine(std::size_t entry, std::string_view typed, bool typing) {
    // The index just past the last earthquake stands for the prompt, so this test also keeps
    // rows[entry] in range.
    if (entry < earthquakes.count) {
        const model::Earthquake& e = earthquakes.rows[entry];
        std::string name(e.name.View());
        // What is left of the 59 columns after the date (10), the blank before it, the magnitude's
        // field and the two blanks between them. The name is cut to this and padded to one more,
        // so that the dates line up.
        constexpr std::size_t kNameColumns = kColumns - 10 - 1 - model::kEarthquakeFieldLength - 2;
        if (name.size() > kNameColumns) name.resize(kNameColumns);
        name.resize(kNameColumns + 1, ' ');
        return name + std::string(e.date.View()) + "  " + std::string(e.magnitude.View());
    }
    std::string line(lang::Tr("Type strike/dip/rake"));
    if (typing) line += ": " + std::string(typed) + "_";
    return line;
}

// The strike is padded to three digits, the others are not: strike 5, dip 42, rake -90 gives
// 005/42/-90. snprintf ends the text within the 24 bytes whatever the numbers are.
std::string PlaneText(const model::Mechanism& m) {
    std::array<char, 24> text{};
    std::snprintf(text.data(), text.size(), "%03d/%d/%d", m.strike, m.dip, m.rake);
    return text.data();
}

// Up to five rows of what the chosen entry holds.
std::array<std::string, 5> Details(std::size_t entry) {
    std::array<std::string, 5> rows;
    // The prompt has no earthquake behind it: its help takes two rows and leaves the other three
    // empty, which is where DrawList puts the reason for a refusal.
    if (entry >= earthquakes.count) {
        rows[0] = lang::Tr("For instance 122/42/109: strike 0 to 360, dip 12 to 90,");
        rows[1] = lang::Tr("rake -180 to 180, as the catalogues give them.");
        return rows;
    }
    const model::Earthquake& e = earthquakes.rows[entry];
    rows[0] = std::string(e.name.View()).substr(0, kColumns);
    rows[1] = std::string(lang::Tr("Nodal planes: ")) + PlaneText(e.planes[0]) + std::string(lang::Tr(" and ")) +
              PlaneText(e.planes[1]);
    switch (e.fault) {
        case model::FaultPlaneKnown::first: rows[2] = lang::Tr("The fault: plane 1"); break;
        case model::FaultPlaneKnown::second: rows[2] = lang::Tr("The fault: plane 2"); break;
        case model::FaultPlaneKnown::both: rows[2] = lang::Tr("Both planes ruptured in the sequence; plane 1 first"); break;
        case model::FaultPlaneKnown::unknown: rows[2] = lang::Tr("Which plane slipped is not known; plane 1 first"); break;
    }
    // The source on two rows, cut at a blank where it can be.
    std::string_view source = e.source.View();
    // Each pass takes at most 59 characters, back to the last blank among them. A source of 100
    // with that blank at index 52 gives row 3 its first 52 characters, drops the blank and leaves
    // 47 for row 4.
    for (std::size_t row = 3; row < rows.size() && !source.empty(); ++row) {
        std::size_t cut = source.size() <= kColumns ? source.size() : source.substr(0, kColumns).rfind(' ');
        // With no blank to cut at, or just one at the very start, the row is filled to its full
        // width; an uncut npos would put the whole source on one row.
        if (cut == std::string_view::npos || cut == 0) cut = std::min<std::size_t>(kColumns, source.size());
        rows[row] = std::string(source.substr(0, cut));
        source.remove_prefix(cut);
        while (!source.empty() && source.front() == ' ') source.remove_prefix(1);
    }
    // Text still left after the last row is shown by dots: 56 characters and three dots make the
    // 59 columns again.
    if (!source.empty()) rows.back() = rows.back().substr(0, kColumns - 3) + "...";
    return rows;
}

void DrawBox() {
    gfx::setcolor(kBoxColor);
    gfx::setfillstyle(gfx::kSolidFill, kBoxFill);
    gfx::setlinestyle(gfx::kSolidLine, 0, gfx::kThickWidth);
    gfx::rectangle(kBoxLeft, kBoxTop, kBoxRight, kBoxBottom);
    gfx::setlinestyle(gfx::kSolidLine, 0, gfx::kNormWidth);
    // The fill starts 2 pixels inside the frame so as not to paint over it. DrawList fills the
    // same area on each pass, and so leaves the frame alone.
    gfx::bar(kBoxLeft + 2, kBoxTop + 2, kBoxRight - 2, kBoxBottom - 2);
}

// Repeats DrawBox's shapes in colour 0, thick frame included; a change to the box's outline has to
// be made in both, or a rim stays on the screen.
void EraseBox() {
    gfx::setcolor(0);
    gfx::setfillstyle(gfx::kSolidFill, 0);
    gfx::setlinestyle(gfx::kSolidLine, 0, gfx::kThickWidth);
    gfx::rectangle(kBoxLeft, kBoxTop, kBoxRight, kBoxBottom);
    gfx::setlinestyle(gfx::kSolidLine, 0, gfx::kNormWidth);
    gfx::bar(kBoxLeft + 2, kBoxTop + 2, kBoxRight - 2, kBoxBottom - 2);
}

// The state of one opening of the list; it starts afresh each time. The chosen entry stays within
// the seven shown from first, and reason is set only while typing.
struct ListState {
    std::size_t chosen = 0, first = 0;  // the chosen entry and the first shown
    bool typing = false;
    std::array<char, kMostTyped> typed{};
    std::size_t typedLength = 0;
    std::string reason;  // why the typed mechanism was refused
    std::string_view Typed() const { return {typed.data(), typedLength}; }
};

// The prompt counts as an entry, so there is at least one even when no earthquakes are loaded.
std::size_t Entries() { return earthquakes.count + 1; }

void DrawList(const ListState& s) {
    gfx::setfillstyle(gfx::kSolidFill, kBoxFill);
    gfx::bar(kBoxLeft + 2, kBoxTop + 2, kBoxRight - 2, kBoxBottom - 2);
    Row(1, lang::Tr("EARTHQUAKES: \x18\x19 choose, Enter takes it, Esc closes"), kTextColor);
    for (int i = 0; i < kShownRows; ++i) {
        const std::size_t entry = s.first + static_cast<std::size_t>(i);
        if (entry >= Entries()) break;
        const bool chosen = entry == s.chosen;
        if (chosen) Blank(kFirstRow + i, kChosenFill);
        // The typed text and its cursor appear only on the chosen row while typing; the strip
        // behind the chosen row is already drawn, as the text would be lost under it otherwise.
        Row(kFirstRow + i, EntryLine(entry, s.Typed(), s.typing && chosen), chosen ? kChosenText : kTextColor);
    }
    const auto details = Details(s.chosen);
    for (std::size_t i = 0; i < details.size(); ++i) Row(kDetailRow + static_cast<int>(i), details[i], kTextColor);
    if (!s.reason.empty()) {
        Blank(kDetailRow + 3, kBoxFill);
        Row(kDetailRow + 3, s.reason, 14);
    }
}

void Say(const ListState& s) {
    base::spoken::Say(EntryLine(s.chosen, s.Typed(), s.typing));
    if (!s.reason.empty()) base::spoken::Say(s.reason);
}

// The characters a mechanism is typed with.
bool Typable(byte key) {
    // Only the characters are checked here; whether they form a mechanism is left to the parser on
    // Enter.
    return (key >= keys::Digit0 && key <= keys::Digit9) || key == '/' || key == keys::Minus || key == keys::Plus || key == ' ';
}

// A key at the prompt: true when a mechanism was taken.
bool TypeKey(ListState& s, byte key, model::Mechanism& taken) {
    // Typing past 16 characters beeps and changes nothing. The text has no terminating zero, so it
    // must be read through Typed(), which goes by the length.
    if (Typable(key)) {
        if (s.typedLength < s.typed.size()) s.typed[s.typedLength++] = static_cast<char>(key);
        else input::Beep();
        return false;
    }
    if (key == keys::Backspace) {
        if (s.typedLength == 0) input::Beep();
        else --s.typedLength;
        return false;
    }
    if (key == keys::Enter) {
        const model::MechanismCheck check = model::ParseMechanism(s.Typed(), taken);
        if (check.problem == model::MechanismProblem::none) return true;
        input::Beep();
        // The typed text is kept with the reason, so that it can be corrected with Backspace
        // instead of typed again.
        s.reason = model::MechanismMessage(check, {}, lang::Chosen(), "\xF8");

        return false;
    }
    input::Beep();
    return false;
}

}  // namespace

bool ChooseEarthquake(model::Mechanism& taken, int& event) {
    gfx::ViewPortType kept{};
    gfx::getviewsettings(kept);
    const int colour = gfx::getcolor();
    // The box's coordinates count from the screen's corner, so the caller's viewport is set aside
    // until the box has been erased.
    gfx::setviewport(0, 0, gfx::getmaxx(), gfx::getmaxy(), true);
    ListState s;
    DrawBox();
    bool chose = false;
    for (;;) {
        DrawList(s);
        Say(s);
        // The dip mode's last key stays F4, which opened the list. A link to
        // the scene keeps every key that acted here, as it came.
        const byte key = input::ReadModeKey(s.typing ? input::Wait::mechanism : input::Wait::earthquakes, false);
        if (key == keys::Esc) {
            scene_link::Opened(key);
            // Esc goes back one level: from the prompt to the list, and from the list out with
            // nothing taken. The typed characters stay in the state and show again if the prompt
            // is reopened.
            if (!s.typing) break;
            s.typing = false;
            s.reason.clear();
            continue;
        }
        if (s.typing) {
            // Cleared before the key is handled, because TypeKey may set a new reason; a refusal
            // thus stays on the screen until the next key.
            s.reason.clear();
            const bool acts = Typable(key) || key == keys::Backspace || key == keys::Enter;
            if (acts) scene_link::Opened(key);
            if (TypeKey(s, key, taken)) {
                event = -1;
                chose = true;
                break;
            }
            continue;
        }
        if (key == keys::Up || key == keys::Down) {
            const bool up = key == keys::Up;
            // The ends beep and do not wrap round. Testing first also keeps the unsigned index
            // from going below 0, and keeps a refused key out of the link.
            if ((up && s.chosen == 0) || (!up && s.chosen + 1 >= Entries())) {
                input::Beep();
                continue;
            }
            scene_link::Opened(key);
            s.chosen = up ? s.chosen - 1 : s.chosen + 1;
            if (s.chosen < s.first) s.first = s.chosen;
            // Scrolls just far enough to show the choice: going down from entry 6 to 7 with first
            // at 0 makes first 7 - 7 + 1 = 1, so entries 1 to 7 show.
            if (s.chosen >= s.first + kShownRows) s.first = s.chosen - kShownRows + 1;
        } else if (key == keys::Enter) {
            scene_link::Opened(key);
            if (s.chosen >= earthquakes.count) {
                s.typing = true;
                continue;
            }
            taken = earthquakes.rows[s.chosen].FaultPlane();
            event = static_cast<int>(s.chosen);
            chose = true;
            break;
        } else {
            input::Beep();
        }
    }
    // Both ways out pass here. The box is erased while the full-screen viewport still holds, and
    // the colour is put back last because erasing sets it to 0.
    EraseBox();
    gfx::setviewport(kept.left, kept.top, kept.right, kept.bottom, kept.clip);
    gfx::setcolor(colour);
    return chose;
}

std::string EarthquakeNote(int event, const model::Mechanism& plane) {
    const std::string tail = std::string(lang::Tr("fault plane ")) + PlaneText(plane);
    // A typed mechanism comes with event -1 and has no name, so the note is the plane alone; a row
    // outside the list is treated likewise.
    if (event < 0 || static_cast<std::size_t>(event) >= earthquakes.count) return tail;
    // The earthquake's name before it, cut (at a character) to the report's room.
    std::string name(earthquakes.rows[static_cast<std::size_t>(event)].name.View());
    // The plane is never shortened: its width is taken off first and the name gets what remains.
    const int room = kNoteRoom - gfx::textwidth(": " + tail);
    while (!name.empty() && gfx::textwidth(name) > room) {
        unsigned char last = 0;
        do {  // a UTF-8 character's continuation bytes, then its first
            // Continuation bytes have the form 10xxxxxx. For C3 A9 the loop removes A9, goes on,
            // removes C3 and stops, so no half character is left at the end.
            last = static_cast<unsigned char>(name.back());
            name.pop_back();
        } while (!name.empty() && (last & 0xC0) == 0x80);
    }
    return name + ": " + tail;
}

}  // namespace modes
