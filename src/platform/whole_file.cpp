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

// How the output's name is written: a new file renamed into place, or the
// target itself (a device or a pipe, also through a link).
enum class Way { replace, throughTarget, refused };

struct Target {
    Way way = Way::replace;
    int refusal = 0;    // the error number when refused
    bool exists = false;  // a regular file of that name is replaced
    mode_t mode = 0;
    gid_t group = 0;
};

// A regular file that is there keeps its permissions and group, and is
// replaced only when the user may write it; a symbolic link to a regular
// file (or to nothing) is replaced by the rename, its target never written.
Target Look(const std::string& path) {
    Target target;
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) return target;
    if (S_ISLNK(info.st_mode)) {
        struct stat followed {};
        if (stat(path.c_str(), &followed) != 0 || S_ISREG(followed.st_mode)) return target;
        target.way = S_ISDIR(followed.st_mode) ? Way::refused : Way::throughTarget;
        target.refusal = EISDIR;
        return target;
    }
    if (S_ISDIR(info.st_mode)) return {Way::refused, EISDIR};
    if (!S_ISREG(info.st_mode)) return {Way::throughTarget};
    if (faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return {Way::refused, errno};
    target.exists = true;
    target.mode = info.st_mode & 0777;
    target.group = info.st_gid;
    return target;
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
int CreatePart(const std::string& path, const Target& target, WholeFile& file) {
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (!PartName(path, file.part)) {
            file.part[0] = '\0';
            return ENAMETOOLONG;
        }
        // Made no more open than the file it replaces, before a byte is written.
        const int fd = open(file.part.data(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                            target.exists ? target.mode : 0666);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd >= 0 && target.exists) {
            [[maybe_unused]] const int regrouped = fchown(fd, static_cast<uid_t>(-1), target.group);  // where the user may
            fchmod(fd, target.mode);
        }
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

// Where no temporary file can be made beside the target (its folder is not
// the user's to write, or the longer name does not fit), the target itself
// is written: opened without following a link, and cut to the new length
// only once all of it is written.
int OpenInPlace(const std::string& path, WholeFile& file) {
    int fd = open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT) {
        fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        file.created = fd >= 0;
    }
    if (fd < 0) return errno;
    file.stream = fdopen(fd, "wb");
    if (file.stream == nullptr) {
        const int failure = errno;
        close(fd);
        return failure;
    }
    file.inPlace = true;
    return 0;
}

}  // namespace

int OpenWhole(const std::string& path, WholeFile& file) {
    file.part[0] = '\0';
    file.inPlace = false;
    file.created = false;
    if (path.empty()) return ENOENT;
    const Target target = Look(path);
    switch (target.way) {
        case Way::refused:
            return target.refusal;
        case Way::throughTarget:
            // A device or a pipe: a pipe is waited on for its reader, but not
            // for long once the run is ending.
            return base::files::OpenWriting(path, false, file.stream);
        case Way::replace:
            break;
    }
    const int failure = CreatePart(path, target, file);
    if (failure == ENAMETOOLONG && base::files::NamesFit(path)) return OpenInPlace(path, file);
    if ((failure == EACCES || failure == EPERM || failure == EROFS) && target.exists) return OpenInPlace(path, file);
    return failure;
}

int CloseWhole(const std::string& path, WholeFile& file, bool written) {
    errno = 0;
    bool cut = true;
    if (file.inPlace && written && std::fflush(file.stream) == 0) {
        const off_t length = ftello(file.stream);
        cut = length >= 0 && ftruncate(fileno(file.stream), length) == 0;
    }
    const bool closed = std::fclose(file.stream) == 0 && cut;
    int result = closed ? 0 : (errno != 0 ? errno : EIO);
    file.stream = nullptr;
    if (file.inPlace) {
        if (!written && file.created) unlink(path.c_str());
        return result;
    }
    if (file.part[0] == '\0') return result;
    if (written && closed && std::rename(file.part.data(), path.c_str()) != 0) result = errno;
    if (!written || result != 0) std::remove(file.part.data());
    return result;
}

}  // namespace platform
