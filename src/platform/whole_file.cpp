// Files written whole or not at all: a file beside the target, renamed into place once complete.
#include "platform/whole_file.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

namespace {

bool WriteInPlace(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode);
}

}  // namespace

int OpenWhole(const std::string& path, WholeFile& file) {
    file.part[0] = '\0';
    if (path.empty()) return ENOENT;
    if (!WriteInPlace(path)) {
        const int length = std::snprintf(file.part.data(), file.part.size(), "%s.%ld.part", path.c_str(),
                                         static_cast<long>(getpid()));
        if (length < 0 || static_cast<std::size_t>(length) >= file.part.size()) return ENAMETOOLONG;
    }
    file.stream = std::fopen(file.part[0] != '\0' ? file.part.data() : path.c_str(), "wb");
    return file.stream == nullptr ? errno : 0;
}

int CloseWhole(const std::string& path, WholeFile& file, bool written) {
    errno = 0;
    const bool closed = std::fclose(file.stream) == 0;
    int result = closed ? 0 : (errno != 0 ? errno : EIO);
    file.stream = nullptr;
    if (file.part[0] == '\0') return result;
    if (written && closed && std::rename(file.part.data(), path.c_str()) != 0) result = errno;
    if (!written || result != 0) std::remove(file.part.data());
    return result;
}

}  // namespace platform
