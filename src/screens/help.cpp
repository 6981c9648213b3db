// The help pages: the records of tectoblk.hlp, and the viewer that F1 reaches.
#include "screens/help.hpp"

#include <array>
#include <cstdio>
#include <span>
#include <string>

#include "base/files.hpp"
#include "gfx/graph.hpp"
#include "input/services.hpp"
#include "scene/scene.hpp"

namespace screens {

using scene::kHelpColumns;
using scene::kHelpLines;
using scene::kHelpPageSize;
using scene::scene;

namespace {

constexpr int kBoxLeft = 75, kBoxTop = 50, kBoxRight = 575, kBoxBottom = 400;
constexpr int kTextLeft = 87, kTextTop = 65, kCellWidth = 8, kLineHeight = 16;
constexpr unsigned char kDegreeSign = 248;

// The current directory first, so that a help file of one's own wins; then
// beside the program (the build tree); then the data directory of the
// installation the program runs from, wherever it was unpacked; last the data
// directory it was configured for.
std::string FindHelpFile() {
    const std::string name(kHelpFileName);
    const std::string exeDir = base::files::ProgramDirectory();
    const std::string candidates[] = {name, exeDir + name,
                                      exeDir.empty() ? std::string{} : exeDir + FAULTBLOCK_DATA_DIR_FROM_BIN "/" + name,
                                      std::string(FAULTBLOCK_DATA_DIR) + "/" + name};
    for (const std::string& candidate : candidates) {
        if (input::FileExists(candidate)) return candidate;
    }
    return {};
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
}

void DrawPage() {
    for (int line = 1; line <= kHelpLines; ++line) {
        for (int column = 1; column <= kHelpColumns; ++column) {
            char c = scene.helpPageBuffer[(line - 1) * kHelpColumns + column];
            if (c == '*') c = static_cast<char>(kDegreeSign);
            gfx::outtextxy(kTextLeft + kCellWidth * (column - 1), kTextTop + kLineHeight * (line - 1),
                           std::string_view(&c, 1));
        }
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

bool OpenHelpFile(std::string& error) {
    scene.helpFileOpen = false;
    scene.assigned.helpFileOpen = true;
    const std::string path = FindHelpFile();
    if (path.empty()) return true;
    // The file found may have been replaced since: the descriptor is what
    // counts. Opened without blocking, so that a FIFO cannot hold the program up.
    int fd = -1;
    if (!base::files::OpenRegular(path, kHelpFileName, fd, error)) {
        error += "; help pages are off";
        return false;
    }
    scene.helpFile = fd;
    scene.helpFileOpen = true;
    return true;
}

void CloseHelpFile() {
    if (!scene.helpFileOpen) return;
    base::files::Close(scene.helpFile);
    scene.helpFile = -1;
    scene.helpFileOpen = false;
}

void ShowHelpPage() {
    gfx::setlinestyle(gfx::kSolidLine, 0, gfx::kThickWidth);
    if (scene.helpFileOpen) {
        gfx::setcolor(11);
        gfx::setfillstyle(gfx::kSolidFill, 9);
        gfx::rectangle(kBoxLeft, kBoxTop, kBoxRight, kBoxBottom);
        gfx::bar(kBoxLeft + 2, kBoxTop + 2, kBoxRight - 2, kBoxBottom - 2);
        std::string reason;
        if (ReadPage(reason)) {
            DrawPage();
        } else {
            DrawNotice(reason);
        }
        input::WaitForKey(input::Wait::help);
    }
    gfx::setcolor(0);
    gfx::setfillstyle(gfx::kSolidFill, 0);
    gfx::rectangle(kBoxLeft, kBoxTop, kBoxRight, kBoxBottom);
    gfx::bar(kBoxLeft + 2, kBoxTop + 2, kBoxRight - 2, kBoxBottom - 2);
    gfx::setlinestyle(gfx::kSolidLine, 0, gfx::kNormWidth);
}

}  // namespace screens
