// Files written whole or not at all: a file beside the target, renamed into place once complete.
#include "platform/whole_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <ctime>

#include "base/files.hpp"

namespace platform {

namespace {

// The temporary file's name in the target's folder: a short fixed prefix and
// random letters, so that it fits wherever the target's own name fits and
// cannot be guessed and planted beforehand.
constexpr char kPartPrefix[] = ".fb-";
constexpr char kPartSuffix[] = ".part";
constexpr int kRandomLetters = 10;
constexpr int kAttempts = 100;
constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";

bool WriteInPlace(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode);
}

// Random bits from the kernel; without them (a sandbox that refuses the
// call), the clock and the process id, which O_EXCL still keeps safe.
std::uint64_t RandomBits() {
    std::uint64_t bits = 0;
    if (getentropy(&bits, sizeof bits) == 0) return bits;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    static std::uint64_t counter = 0;
    bits = static_cast<std::uint64_t>(now.tv_nsec) * 0x9E3779B97F4A7C15u ^ static_cast<std::uint64_t>(now.tv_sec) ^
           static_cast<std::uint64_t>(getpid()) << 32 ^ ++counter * 0xD1B54A32D192ED03u;
    return bits;
}

// Writes the name of a temporary file beside `path` into `part`. False when it does not fit.
bool PartName(const std::string& path, std::array<char, PATH_MAX + 32>& part) {
    const std::size_t slash = path.rfind('/');
    const std::size_t folder = slash == std::string::npos ? 0 : slash + 1;
    char letters[kRandomLetters + 1] = {};
    std::uint64_t bits = RandomBits();
    for (int i = 0; i < kRandomLetters; ++i) {
        letters[i] = kLetters[bits % (sizeof kLetters - 1)];
        bits /= sizeof kLetters - 1;
    }
    const int length = std::snprintf(part.data(), part.size(), "%.*s%s%s%s", static_cast<int>(folder), path.data(),
                                     kPartPrefix, letters, kPartSuffix);
    return length >= 0 && static_cast<std::size_t>(length) < part.size();
}

// Creates a new temporary file beside `path`, never through a name that is
// already there (a planted symbolic link included). 0, or the error number.
int CreatePart(const std::string& path, WholeFile& file) {
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (!PartName(path, file.part)) {
            file.part[0] = '\0';
            return ENAMETOOLONG;
        }
        const int fd = open(file.part.data(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) {
            const int failure = errno;
            file.part[0] = '\0';
            return failure;
        }
        file.stream = fdopen(fd, "wb");
        if (file.stream != nullptr) return 0;
        const int failure = errno;
        close(fd);
        unlink(file.part.data());
        file.part[0] = '\0';
        return failure;
    }
    file.part[0] = '\0';
    return EEXIST;
}

}  // namespace

int OpenWhole(const std::string& path, WholeFile& file) {
    file.part[0] = '\0';
    if (path.empty()) return ENOENT;
    if (!WriteInPlace(path)) return CreatePart(path, file);
    // A device or a pipe: a pipe is waited on for its reader, but not for
    // long once the run is ending.
    return base::files::OpenWriting(path, false, file.stream);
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
