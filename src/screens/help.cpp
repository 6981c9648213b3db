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
#include "base/spoken.hpp"
#include "gfx/graph.hpp"
#include "input/services.hpp"
#include "model/description.hpp"
#include "platform/quote.hpp"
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
// unpacked; last the data directory it was configured for.
std::array<std::string, 4> HelpFilePlaces() {
    const std::string name(kHelpFileName);
    const std::string exeDir = base::files::ProgramDirectory();
    return {name, exeDir.empty() ? std::string{} : exeDir + name,
            exeDir.empty() ? std::string{} : exeDir + FAULTBLOCK_DATA_DIR_FROM_BIN "/" + name,
            std::string(FAULTBLOCK_DATA_DIR) + "/" + name};
}

// One line of text in place of the page: why it cannot be shown (no reason:
// the file is too short for it).
void DrawNotice(const std::string& reason) {
    std::array<char, kHelpColumns + 1> text{};
    if (reason.empty()) {
        std::snprintf(text.data(), text.size(), "Help page %d is missing from %.*s", scene.helpPage,
                      static_cast<int>(kHelpFileName.size()), kHelpFileName.data());
    } else {
        std::snprintf(text.data(), text.size(), "Help page %d cannot be read: %s", scene.helpPage, reason.c_str());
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

// One character in its cell, line and column counted from 1.
void DrawCell(int line, int column, char c) {
    gfx::outtextxy(kTextLeft + kCellWidth * (column - 1), kTextTop + kLineHeight * (line - 1), std::string_view(&c, 1));
}

void DrawCounter(int page, int pages) {
    std::array<char, 24> text{};
    const int length = std::snprintf(text.data(), text.size(), "page %d of %d", page, pages);
    gfx::outtextxy(kCounterCentreX - length * kCellWidth / 2, kCounterY,
                   std::string_view(text.data(), static_cast<std::size_t>(length)));
    base::spoken::Say(std::string_view(text.data(), static_cast<std::size_t>(length)));
}

// The pages the file holds beyond record 0, which is never shown.
int PagesInFile() {
    const std::int64_t records = base::files::SizeOf(scene.helpFile) / kHelpPageSize;
    return records <= 1 ? 0 : static_cast<int>(std::min<std::int64_t>(records - 1, kMostPages));
}

void DrawPage() {
    for (int line = 1; line <= kHelpLines; ++line) {
        std::array<char, kHelpColumns> said{};
        std::size_t length = 0;  // up to the last character that is not blank
        for (int column = 1; column <= kHelpColumns; ++column) {
            char c = scene.helpPageBuffer[(line - 1) * kHelpColumns + column];
            if (c == '*') c = static_cast<char>(kDegreeSign);
            DrawCell(line, column, c);
            said[static_cast<std::size_t>(column - 1)] = c;
            if (c != ' ' && c != '\0') length = static_cast<std::size_t>(column);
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

bool OpenHelpFile(std::vector<std::string>& problems) {
    problems.clear();
    scene.helpFileOpen = false;
    scene.assigned.helpFileOpen = true;
    for (const std::string& place : HelpFilePlaces()) {
        if (place.empty() || !input::FileExists(place)) continue;
        // The file found may have been replaced since: the descriptor is what
        // counts. Opened without blocking, so that a FIFO cannot hold the
        // program up; one that cannot be opened is passed over like a file
        // that is not there.
        int fd = -1;
        std::string error;
        if (!base::files::OpenRegular(place, platform::Escaped(place, platform::kWhole), fd, error)) {
            problems.push_back(error);
            continue;
        }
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

void ShowDescription(const model::Description& description) {
    gfx::setlinestyle(gfx::kSolidLine, 0, gfx::kThickWidth);
    DrawBox();
    for (int line = 1; line <= description.count; ++line) {
        const std::string_view text = description.Line(line - 1);
        for (std::size_t column = 1; column <= text.size(); ++column) {
            DrawCell(line, static_cast<int>(column), text[column - 1]);
        }
        base::spoken::Say(text);
    }
    input::WaitForKey(input::Wait::description);
    EraseBox();
    gfx::setlinestyle(gfx::kSolidLine, 0, gfx::kNormWidth);
}

}  // namespace screens
