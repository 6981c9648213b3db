// Files written whole or not at all: the data goes into a new file of its
// own beside the target (a short random name, created exclusively, no more
// open than the file it replaces) and is renamed into place once complete,
// so that a failed write leaves no partial file and the file that was there
// stays. A file there keeps its permissions and its group; one the user may
// not write is refused. A symbolic link at the name is replaced, its target
// never written, unless it leads to a device or a pipe, which is written in
// place like a device or a pipe named directly. Where no temporary file can
// be made beside the target (a folder the user may not write, a name too
// long for it), the target itself is written, without following a link.
#pragma once

#include <limits.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/quote.hpp"

namespace platform {

struct WholeFile {
    std::FILE* stream = nullptr;
    std::array<char, PATH_MAX + 32> part{};  // the file written, when it is not the target itself
    bool inPlace = false;  // the target itself is written: no temporary file could be made beside it
    bool created = false;  // ... and this run made it, so a failed write removes it
};

// Opens the file for writing. 0, or the error number (EISDIR for a
// directory, EACCES for a file the user may not write).
int OpenWhole(const std::string& path, WholeFile& file);

// Closes the file. When `written` and it closed well, puts it in place;
// otherwise removes what was written. 0, or the error number of the close or
// the renaming.
int CloseWhole(const std::string& path, WholeFile& file, bool written);

// Writes the file whole through `write(stream, why)`, which returns false,
// with the reason in `why` when it has one, if it could not write it all.
// On failure `error` is "cannot write PATH: REASON" and nothing is left
// behind; `error` is empty when the write was cut short because the run is
// ending (EINTR: a signal came and a pipe took no more).
template <typename Write>
bool WriteWhole(const std::string& path, std::string& error, Write write) {
    const auto failed = [&](int code, const std::string& reason) {
        error = code == EINTR ? std::string() : "cannot write " + base::Escaped(path, base::kWhole) + ": " + reason;
        return false;
    };
    const auto reasonOf = [](int code) { return std::string(std::strerror(code != 0 ? code : EIO)); };
    WholeFile file;
    if (const int failure = OpenWhole(path, file); failure != 0) return failed(failure, reasonOf(failure));
    std::string why;
    errno = 0;
    bool written = write(file.stream, why);
    int failure = written ? 0 : errno;
    if (!written && why.empty()) why = reasonOf(failure);
    if (written) {
        errno = 0;
        written = std::fflush(file.stream) == 0 && std::ferror(file.stream) == 0;
        failure = written ? 0 : errno;
        if (!written) why = reasonOf(failure);
    }
    const int closeErrno = CloseWhole(path, file, written);
    if (!written) return failed(failure, why);
    if (closeErrno != 0) return failed(closeErrno, reasonOf(closeErrno));
    return true;
}

}  // namespace platform
