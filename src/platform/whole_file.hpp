// Files written whole or not at all: the data goes into a file of its own
// beside the target and is renamed into place once complete, so that a
// failed write leaves no partial file and the file that was there stays. A
// target that is there and no regular file (a device, a pipe, a symbolic
// link) is written in place, since a renamed file would replace it.
#pragma once

#include <limits.h>

#include <array>
#include <cstdio>
#include <string>

namespace platform {

struct WholeFile {
    std::FILE* stream = nullptr;
    std::array<char, PATH_MAX + 32> part{};  // the file written, when it is not the target itself
};

// Opens the file for writing. 0, or the error number.
int OpenWhole(const std::string& path, WholeFile& file);

// Closes the file. When `written` and it closed well, puts it in place;
// otherwise removes what was written. 0, or the error number of the close or
// the renaming.
int CloseWhole(const std::string& path, WholeFile& file, bool written);

}  // namespace platform
