// Files through the operating system: non-blocking opens, whole reads, the
// program's own directory.
#include "base/files.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace base::files {

namespace {

bool Failed(std::string& error, std::string_view verb, std::string_view what, const char* reason) {
    error.assign("cannot ").append(verb).append(" ").append(what).append(": ").append(reason);
    return false;
}

}  // namespace

bool OpenRegular(const std::string& path, std::string_view what, int& fd, std::string& error) {
    fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return Failed(error, "open", what, std::strerror(errno));
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || fcntl(fd, F_SETFL, 0) != 0) {
        close(fd);
        fd = -1;
        return Failed(error, "open", what, "not a regular file");
    }
    return true;
}

bool OpenStream(const std::string& path, std::string_view what, int& fd, std::string& error) {
    fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return Failed(error, "open", what, std::strerror(errno));
    struct stat info {};
    if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        const int reason = S_ISDIR(info.st_mode) ? EISDIR : errno;
        close(fd);
        fd = -1;
        return Failed(error, "read", what, std::strerror(reason));
    }
    if (S_ISFIFO(info.st_mode)) {
        // Until a writer comes, a read would find the end at once.
        pollfd wait{fd, POLLIN, 0};
        while (poll(&wait, 1, -1) < 0 && errno == EINTR) {
        }
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return true;
}

void Close(int fd) {
    if (fd >= 0) close(fd);
}

bool ReadWhole(int fd, std::size_t limit, std::string& text, std::string& reason) {
    text.clear();
    std::array<char, 1 << 16> buffer{};
    while (text.size() <= limit) {
        const ssize_t got = read(fd, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            reason = std::strerror(errno);
            return false;
        }
        if (got == 0) break;
        text.append(buffer.data(), static_cast<std::size_t>(got));
    }
    return true;
}

bool ReadWhole(int fd, std::span<char> buffer, std::size_t& size) {
    size = 0;
    while (size < buffer.size()) {
        const ssize_t got = read(fd, buffer.data() + size, buffer.size() - size);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) break;
        size += static_cast<std::size_t>(got);
    }
    return true;
}

bool ReadAt(int fd, std::int64_t offset, std::span<char> into, std::size_t& got, std::string& reason) {
    got = 0;
    while (got < into.size()) {
        const ssize_t n = pread(fd, into.data() + got, into.size() - got, static_cast<off_t>(offset + got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            reason = std::strerror(errno);
            return false;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

std::int64_t SizeOf(int fd) {
    struct stat info {};
    if (fstat(fd, &info) != 0) return 0;
    return static_cast<std::int64_t>(info.st_size);
}

std::FILE* OpenForWriting(const std::string& path, std::string_view what, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr) Failed(error, "write", what, std::strerror(errno));
    return file;
}

bool IsRegularFile(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string ProgramDirectory() {
    std::array<char, 4096> path{};
    const ssize_t n = readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (n <= 0) return {};
    std::string dir(path.data(), static_cast<std::size_t>(n));
    const auto slash = dir.find_last_of('/');
    return slash == std::string::npos ? std::string{} : dir.substr(0, slash + 1);
}

}  // namespace base::files
