// Files through the operating system: non-blocking opens, whole reads, the
// program's own directory.
#include "base/files.hpp"

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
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

namespace {

EndingCheck endingCheck = nullptr;

// How long a wait for a pipe looks before it asks again whether the run is
// ending: the signal handler cannot reach a wait on another thread.
constexpr int kLookMilliseconds = 100;

long long NowMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

// Waits on pipes are unbounded until the run is ending, then end together
// kEndingPatienceMilliseconds after that was first seen.
long long endingSince = -1;

// False once the patience has run out.
bool StillPatient() {
    if (endingCheck == nullptr || !endingCheck()) return true;
    const long long now = NowMilliseconds();
    if (endingSince < 0) endingSince = now;
    return now - endingSince < kEndingPatienceMilliseconds;
}

// The writes of a waiting stream: the descriptor is non-blocking (it is the
// stream's own open file), and a full pipe is waited on with poll in short
// looks, so that the end of the run is noticed.
ssize_t WaitingWrite(void* cookie, const char* data, std::size_t size) {
    const int fd = static_cast<int>(reinterpret_cast<std::intptr_t>(cookie));
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = write(fd, data + done, size - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR) return done > 0 ? static_cast<ssize_t>(done) : -1;
        if (!StillPatient()) {
            errno = EINTR;
            return -1;
        }
        pollfd ready{fd, POLLOUT, 0};
        poll(&ready, 1, kLookMilliseconds);
    }
    return static_cast<ssize_t>(size);
}

int WaitingClose(void* cookie) { return close(static_cast<int>(reinterpret_cast<std::intptr_t>(cookie))); }

// A stream that writes through WaitingWrite; it owns the descriptor.
std::FILE* WaitingStream(int fd) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    const cookie_io_functions_t functions{nullptr, WaitingWrite, nullptr, WaitingClose};
    std::FILE* stream = fopencookie(reinterpret_cast<void*>(static_cast<std::intptr_t>(fd)), "w", functions);
    if (stream == nullptr) close(fd);
    return stream;
}

// Opens for writing without blocking: a FIFO without a reader yet is tried
// again until one comes. -1 with errno.
int OpenWithoutBlocking(const std::string& path) {
    for (;;) {
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
        if (fd >= 0 || (errno != ENXIO && errno != EINTR)) return fd;
        if (!StillPatient()) {
            errno = EINTR;
            return -1;
        }
        poll(nullptr, 0, kLookMilliseconds);
    }
}

}  // namespace

void SetEndingCheck(EndingCheck ending) {
    endingCheck = ending;
    endingSince = -1;
}

int OpenWriting(const std::string& path, bool lock, std::FILE*& stream) {
    stream = nullptr;
    const int fd = OpenWithoutBlocking(path);
    if (fd < 0) return errno;
    // Emptied only once it is this run's: a regular file that another run
    // holds is left as it is.
    struct stat info {};
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        // A file system without locks (ENOLCK) is written without one.
        if (lock && flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
            close(fd);
            return EWOULDBLOCK;
        }
        if (ftruncate(fd, 0) != 0) {
            const int failure = errno;
            close(fd);
            return failure;
        }
    }
    stream = WaitingStream(fd);
    return stream == nullptr ? errno : 0;
}

std::FILE* OpenForWriting(const std::string& path, std::string_view what, std::string& error) {
    std::FILE* file = nullptr;
    if (const int failure = OpenWriting(path, false, file); failure != 0) Failed(error, "write", what, std::strerror(failure));
    return file;
}

bool IsRegularFile(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool NamesFit(std::string_view path) {
    if (path.size() >= PATH_MAX) return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        if (slash == std::string_view::npos) slash = path.size();
        if (slash - start > NAME_MAX) return false;
        start = slash + 1;
    }
    return true;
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
