// The help pages: the records of tectoblk.hlp, and the viewer that F1 reaches.
#include "screens/help.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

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

// Directory of the running executable, with a trailing slash; empty if unknown.
std::string ExecutableDirectory() {
    std::array<char, 4096> path{};
    const ssize_t n = readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (n <= 0) return {};
    std::string dir(path.data(), static_cast<std::size_t>(n));
    const auto slash = dir.find_last_of('/');
    return slash == std::string::npos ? std::string{} : dir.substr(0, slash + 1);
}

// The current directory first, so that a help file of one's own wins; then
// beside the program (the build tree); then the data directory of the
// installation the program runs from, wherever it was unpacked; last the data
// directory it was configured for.
std::string FindHelpFile() {
    const std::string name(kHelpFileName);
    const std::string exeDir = ExecutableDirectory();
    const std::string candidates[] = {name, exeDir + name,
                                      exeDir.empty() ? std::string{} : exeDir + FAULTBLOCK_DATA_DIR_FROM_BIN "/" + name,
                                      std::string(FAULTBLOCK_DATA_DIR) + "/" + name};
    for (const std::string& candidate : candidates) {
        if (input::FileExists(candidate)) return candidate;
    }
    return {};
}

// One line of text in place of the page: why it cannot be shown.
void DrawNotice(int readErrno) {
    std::array<char, kHelpColumns + 1> text{};
    if (readErrno == 0) {
        std::snprintf(text.data(), text.size(), "Help page %d is missing from %.*s", scene.helpPage,
                      static_cast<int>(kHelpFileName.size()), kHelpFileName.data());
    } else {
        std::snprintf(text.data(), text.size(), "Help page %d cannot be read: %s", scene.helpPage,
                      std::strerror(readErrno));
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

// Reads record helpPage into the page buffer. 0 when it was read, -1 when
// the file is too short for it, else the read's error number.
int ReadPage() {
    const off_t offset = static_cast<off_t>(kHelpPageSize) * scene.helpPage;
    std::size_t got = 0;
    while (got < static_cast<std::size_t>(kHelpPageSize)) {
        const ssize_t n = pread(scene.helpFile, scene.helpPageBuffer.items.data() + got,
                                static_cast<std::size_t>(kHelpPageSize) - got, offset + static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return -1;
        got += static_cast<std::size_t>(n);
    }
    scene.assigned.helpPageBuffer = true;
    return 0;
}

}  // namespace

void OpenHelpFile() {
    scene.helpFileOpen = false;
    scene.assigned.helpFileOpen = true;
    const std::string path = FindHelpFile();
    if (path.empty()) return;
    // The file found may have been replaced since: the descriptor is what
    // counts. Opened without blocking, so that a FIFO cannot hold the program up.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    const char* reason = fd < 0 ? std::strerror(errno) : "not a regular file";
    struct stat info {};
    if (fd < 0 || fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || fcntl(fd, F_SETFL, 0) != 0) {
        if (fd >= 0) close(fd);
        std::fprintf(stderr, "faultblock: cannot open %s: %s; help pages are off\n", std::string(kHelpFileName).c_str(),
                     reason);
        return;
    }
    scene.helpFile = fd;
    scene.helpFileOpen = true;
}

void CloseHelpFile() {
    if (!scene.helpFileOpen) return;
    close(scene.helpFile);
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
        const int status = ReadPage();
        if (status == 0) {
            DrawPage();
        } else {
            DrawNotice(status < 0 ? 0 : status);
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
