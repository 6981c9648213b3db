// The help pages: the records of tectoblk.hlp, and the viewer that F1 reaches.
#include "screens/help.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "base/files.hpp"
#include "base/latin9.hpp"
#include "base/quote.hpp"
#include "base/spoken.hpp"
#include "base/utf8.hpp"
#include "gfx/graph.hpp"
#include "input/services.hpp"
#include "lang/text.hpp"
#include "model/description.hpp"
#include "scene/scene.hpp"

namespace screens {

using scene::kHelpColumns;
using scene::kHelpLines;
using scene::kHelpPageSize;
using scene::scene;

namespace {

constexpr int kBoxLeft = 75, kBoxTop = 50, kBoxRight = 575, kBoxBottom = 400;
constexpr int kTextLeft = 87, kTextTop = 65, kCellWidth = 8, kLineHeight = 16;
constexpr int kBoxColor = 11, kBoxFill = 9;
// The page counter: centred in the frame area below the 15 text rows.
constexpr int kCounterCentreX = (kBoxLeft + kBoxRight) / 2, kCounterY = kBoxBottom - 18;
constexpr unsigned char kDegreeSign = 248;

// The keys that turn the pages (scan codes; the typed I, H, Q and P share them).
constexpr std::uint8_t kPgUp = 73, kUp = 72, kPgDn = 81, kDown = 80;
// The help page numbers go in a byte.
constexpr int kMostPages = 255;

// The places looked in: the current directory first, so that a help file of
// one's own wins; then beside the program (the build tree); then the data
// directory of the installation the program runs from, wherever it was
// unpacked; last the data directory it was configured for. In each place the
// chosen language's file (tectoblk.de.hlp) comes before the English one.
std::array<std::string, 8> HelpFilePlaces(lang::Language language) {
    const std::string english(kHelpFileName);
    const std::string translated =
        language == lang::Language::en ? std::string{} : "tectoblk." + std::string(lang::CodeOf(language)) + ".hlp";
    const std::string exeDir = base::files::ProgramDirectory();
    const std::string dirs[] = {"", exeDir.empty() ? "-" : exeDir,
                                exeDir.empty() ? "-" : exeDir + FAULTBLOCK_DATA_DIR_FROM_BIN "/",
                                std::string(FAULTBLOCK_DATA_DIR) + "/"};
    std::array<std::string, 8> places;
    for (std::size_t i = 0; i < 4; ++i) {
        if (dirs[i] == "-") continue;
        if (!translated.empty()) places[2 * i] = dirs[i] + translated;
        places[2 * i + 1] = dirs[i] + english;
    }
    return places;
}

// The name of the help file open, without its folder, for the notices.
std::string openName;

// A file that cannot hold record 0 and a first page has no page to show: it
// is passed over like one that is not there.
constexpr std::int64_t kShortestHelpFile = 2 * static_cast<std::int64_t>(kHelpPageSize);

// One line of text in place of the page: why it cannot be shown (no reason:
// the file is too short for it).
void DrawNotice(const std::string& reason) {
    std::array<char, kHelpColumns + 1> text{};
    if (reason.empty()) {
        std::snprintf(text.data(), text.size(), lang::Tr("Help page %d is missing from %.*s").c_str(), scene.helpPage,
                      static_cast<int>(openName.size()), openName.data());
    } else {
        std::snprintf(text.data(), text.size(), lang::Tr("Help page %d cannot be read: %s").c_str(), scene.helpPage, reason.c_str());
    }
    gfx::outtextxy(kTextLeft, kTextTop, text.data());
    base::spoken::Say(text.data());
}

// The help box in the text colour on its fill, as a page is drawn on it.
void DrawBox() {
    gfx::setcolor(kBoxColor);
    gfx::setfillstyle(gfx::kSolidFill, kBoxFill);
    gfx::rectangle(kBoxLeft, kBoxTop, kBoxRight, kBoxBottom);
    gfx::bar(kBoxLeft + 2, kBoxTop + 2, kBoxRight - 2, kBoxBottom - 2);
}

// Blanks the box to the background, its 3-pixel border included.
void EraseBox() {
    gfx::setcolor(0);
    gfx::setfillstyle(gfx::kSolidFill, 0);
    gfx::rectangle(kBoxLeft, kBoxTop, kBoxRight, kBoxBottom);
    gfx::bar(kBoxLeft + 2, kBoxTop + 2, kBoxRight - 2, kBoxBottom - 2);
}

// A page's character as it is drawn and said: in the other languages a page
// is ISO 8859-15, shown as the UTF-8 they draw (the degree sign stays code
// page 437's, which UTF-8 drawing takes as that).
std::string_view CellText(const char& c, std::array<char, 4>& buffer) {
    const auto byte = static_cast<unsigned char>(c);
    if (gfx::getcharset() != gfx::Charset::utf8 || byte < 0x80 || byte == kDegreeSign) return {&c, 1};
    return {buffer.data(), base::utf8::Encode(base::latin9::ToUnicode(byte), buffer.data())};
}

// One character's text in its cell, line and column counted from 1.
void DrawCell(int line, int column, std::string_view cell) {
    gfx::outtextxy(kTextLeft + kCellWidth * (column - 1), kTextTop + kLineHeight * (line - 1), cell);
}

// The counter says how to turn the pages and close the box, too.
void DrawCounter(int page, int pages) {
    std::array<char, 4 * kHelpColumns> text{};
    const int length = std::snprintf(text.data(), text.size(), kCounterLine.c_str(), page, pages);
    const std::string_view shown(text.data(), static_cast<std::size_t>(std::clamp(length, 0, static_cast<int>(text.size()) - 1)));
    gfx::outtextxy(kCounterCentreX - gfx::textwidth(shown) / 2, kCounterY, shown);
    base::spoken::Say(shown);
}

// The pages the file holds beyond record 0, which is never shown.
int PagesInFile() {
    const std::int64_t records = base::files::SizeOf(scene.helpFile) / kHelpPageSize;
    return records <= 1 ? 0 : static_cast<int>(std::min<std::int64_t>(records - 1, kMostPages));
}

void DrawPage() {
    for (int line = 1; line <= kHelpLines; ++line) {
        std::array<char, 3 * kHelpColumns> said{};
        std::size_t used = 0, length = 0;  // length: up to the last character that is not blank
        for (int column = 1; column <= kHelpColumns; ++column) {
            char c = scene.helpPageBuffer[(line - 1) * kHelpColumns + column];
            if (c == '*') c = static_cast<char>(kDegreeSign);
            std::array<char, 4> buffer{};
            const std::string_view cell = CellText(c, buffer);
            DrawCell(line, column, cell);
            for (const char b : cell) said[used++] = b;
            if (c != ' ' && c != '\0') length = used;
        }
        if (length > 0) base::spoken::Say(std::string_view(said.data(), length));
    }
}

// Reads record helpPage into the page buffer. False when it could not be
// read, with the reason, or with none when the file is too short for it.
bool ReadPage(std::string& reason) {
    const std::int64_t offset = static_cast<std::int64_t>(kHelpPageSize) * scene.helpPage;
    const std::span<char> page(scene.helpPageBuffer.items.data(), static_cast<std::size_t>(kHelpPageSize));
    std::size_t got = 0;
    if (!base::files::ReadAt(scene.helpFile, offset, page, got, reason)) return false;
    if (got < page.size()) return false;
    scene.assigned.helpPageBuffer = true;
    return true;
}

}  // namespace

std::string FindHelpFile(lang::Language language) {
    for (const std::string& place : HelpFilePlaces(language)) {
        if (!place.empty() && input::FileExists(place) && base::files::SizeOfFile(place) >= kShortestHelpFile) return place;
    }
    return {};
}

bool OpenHelpFile(std::vector<std::string>& problems) {
    problems.clear();
    scene.helpFileOpen = false;
    scene.assigned.helpFileOpen = true;
    for (const std::string& place : HelpFilePlaces(lang::Chosen())) {
        if (place.empty() || !input::FileExists(place)) continue;
        // The file found may have been replaced since: the descriptor is what
        // counts. Opened without blocking, so that a FIFO cannot hold the
        // program up; one that cannot be opened is passed over like a file
        // that is not there.
        int fd = -1;
        std::string error;
        if (!base::files::OpenRegular(place, base::Escaped(place, base::kWhole), fd, error)) {
            problems.push_back(error);
            continue;
        }
        if (base::files::SizeOf(fd) < kShortestHelpFile) {
            base::files::Close(fd);
            problems.push_back("cannot use " + base::Escaped(place, base::kWhole) + ": too short for a first page");
            continue;
        }
        const std::size_t slash = place.rfind('/');
        openName = slash == std::string::npos ? place : place.substr(slash + 1);
        scene.helpFile = fd;
        scene.helpFileOpen = true;
        return problems.empty();
    }
    if (!problems.empty()) problems.back() += "; help pages are off";
    return problems.empty();
}

void CloseHelpFile() {
    if (!scene.helpFileOpen) return;
    base::files::Close(scene.helpFile);
    scene.helpFile = -1;
    scene.helpFileOpen = false;
}

void ShowHelpPage(input::KeyCase keyCase) {
    gfx::setlinestyle(gfx::kSolidLine, 0, gfx::kThickWidth);
    if (scene.helpFileOpen) {
        const int pages = PagesInFile();
        for (bool turned = true;;) {
            if (turned) {
                DrawBox();
                std::string reason;
                if (ReadPage(reason)) {
                    DrawPage();
                    DrawCounter(scene.helpPage, pages);
                } else {
                    DrawNotice(reason);
                }
            }
            // The page keys turn from page 1 to the last page of the file and
            // beep beyond; any other key closes the box.
            const std::uint8_t key = input::ReadKey(input::Wait::help, keyCase);
            const int step = key == kPgDn || key == kDown ? 1 : key == kPgUp || key == kUp ? -1 : 0;
            if (step == 0) break;
            // From a page the file lacks, back goes to its last page.
            const int to = step > 0 ? scene.helpPage + 1 : std::min(scene.helpPage - 1, pages);
            turned = to >= 1 && to <= pages;
            if (!turned) {
                input::Beep();
                continue;
            }
            scene.helpPage = numbers::Checked<numbers::byte>(to);
        }
    }
    EraseBox();
    gfx::setlinestyle(gfx::kSolidLine, 0, gfx::kNormWidth);
}

void ShowTextBox(std::span<const std::string_view> lines, input::Wait wait) {
    constexpr std::size_t kBoxLines = 15;
    gfx::setlinestyle(gfx::kSolidLine, 0, gfx::kThickWidth);
    DrawBox();
    for (std::size_t i = 0; i < lines.size() && i < kBoxLines; ++i) {
        // Whole, as its cells: the lines are texts of the chosen language.
        DrawCell(static_cast<int>(i) + 1, 1, lines[i]);
    }
    // A listener is told every line, those past the box's rows too.
    for (const std::string_view line : lines) base::spoken::Say(line);
    input::WaitForKey(wait);
    EraseBox();
    gfx::setlinestyle(gfx::kSolidLine, 0, gfx::kNormWidth);
}

void ShowDescription(const model::Description& description) {
    std::array<std::string_view, model::kDescriptionRows> lines{};
    for (int i = 0; i < description.count; ++i) lines[static_cast<std::size_t>(i)] = description.Line(i);
    const auto all = std::span<const std::string_view>(lines).first(static_cast<std::size_t>(description.count));
    if (all.size() <= static_cast<std::size_t>(model::kDescriptionPageRows)) return ShowTextBox(all, input::Wait::description);
    // More lines than the box holds: pages, turned as the help box turns them.
    constexpr std::size_t kRows = model::kDescriptionPageRows;
    const int pages = static_cast<int>((all.size() + kRows - 1) / kRows);
    gfx::setlinestyle(gfx::kSolidLine, 0, gfx::kThickWidth);
    for (int page = 1, turned = 1;;) {
        if (turned != 0) {
            DrawBox();
            const auto shown = all.subspan(static_cast<std::size_t>(page - 1) * kRows).first(
                std::min(kRows, all.size() - static_cast<std::size_t>(page - 1) * kRows));
            for (std::size_t i = 0; i < shown.size(); ++i) {
                DrawCell(static_cast<int>(i) + 1, 1, shown[i]);
                base::spoken::Say(shown[i]);
            }
            DrawCounter(page, pages);
        }
        const std::uint8_t key = input::ReadKey(input::Wait::description, input::KeyCase::upperCased);
        const int step = key == kPgDn || key == kDown ? 1 : key == kPgUp || key == kUp ? -1 : 0;
        if (step == 0) break;
        turned = page + step >= 1 && page + step <= pages ? step : 0;
        if (turned == 0) {
            input::Beep();
            continue;
        }
        page += step;
    }
    EraseBox();
    gfx::setlinestyle(gfx::kSolidLine, 0, gfx::kNormWidth);
}

}  // namespace screens
