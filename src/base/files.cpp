// Files through the operating system: non-blocking opens, whole reads,
// writes that wait on pipes until the run ends, locks, file identities, the
// standard descriptors and the program's own directory.
#include "base/files.hpp"
#include "base/quote.hpp"

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>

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

std::int64_t SizeOfFile(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) return -1;
    return static_cast<std::int64_t>(info.st_size);
}

namespace {

#ifdef __EMSCRIPTEN__
// Under node, poll returns at once: the wait is a sleep of its own (a worker
// thread may block).
EM_JS(void, fb_pause, (int milliseconds), {
    try {
        Atomics.wait(new Int32Array(new SharedArrayBuffer(4)), 0, 0, milliseconds);
    } catch (e) {
    }
});
void Pause(int milliseconds) { fb_pause(milliseconds); }
void PauseUntilWritable(int, int milliseconds) { fb_pause(milliseconds); }
#else
void Pause(int milliseconds) { poll(nullptr, 0, milliseconds); }
void PauseUntilWritable(int fd, int milliseconds) {
    pollfd ready{fd, POLLOUT, 0};
    poll(&ready, 1, milliseconds);
}
#endif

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
        PauseUntilWritable(fd, kLookMilliseconds);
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
        Pause(kLookMilliseconds);
    }
}

}  // namespace

void SetEndingCheck(EndingCheck ending) {
    endingCheck = ending;
    endingSince = -1;
}

int OpenWriting(const std::string& path, bool lock, std::FILE*& stream, int* descriptor) {
    stream = nullptr;
    const int fd = OpenWithoutBlocking(path);
    if (fd < 0) return errno;
    // Emptied only once it is this run's: a regular file that another run
    // holds is left as it is.
    struct stat info {};
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
#ifdef __EMSCRIPTEN__
        // Node has no advisory locks: a file with something in it may be
        // another run's, and is left alone.
        if (lock && info.st_size > 0) {
            close(fd);
            return ENOLCK;
        }
#endif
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
    if (descriptor != nullptr) *descriptor = stream == nullptr ? -1 : fd;
    return stream == nullptr ? errno : 0;
}

std::FILE* OpenForWriting(const std::string& path, std::string_view what, std::string& error) {
    std::FILE* file = nullptr;
    if (const int failure = OpenWriting(path, false, file); failure != 0) Failed(error, "write", what, std::strerror(failure));
    return file;
}

bool IsRegularDescriptor(int fd) {
    struct stat info {};
    return fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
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

namespace {

// Where a path leads: symbolic links followed, also one whose target does
// not exist yet (writing through it creates that target), then the existing
// part made absolute and canonical.
std::string Resolve(std::string path) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode) || stat(path.c_str(), &info) == 0) break;
        std::array<char, PATH_MAX> target{};
        const ssize_t length = readlink(path.c_str(), target.data(), target.size());
        if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) break;
        std::string next(target.data(), static_cast<std::size_t>(length));
        const std::size_t slash = path.rfind('/');
        if (next.front() != '/' && slash != std::string::npos) next = path.substr(0, slash + 1) + next;
        path = std::move(next);
    }
    std::error_code failed;
    const std::filesystem::path absolute = std::filesystem::absolute(path, failed);
    if (failed) return path;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(absolute, failed);
    return failed ? absolute.lexically_normal().string() : resolved.string();
}

}  // namespace

Identity Identify(const std::string& path) {
    Identity id;
    struct stat info {};
    if (stat(path.c_str(), &info) == 0) {
        id.exists = true;
        id.regular = S_ISREG(info.st_mode);
        id.directory = S_ISDIR(info.st_mode);
        id.device = info.st_dev;
        id.inode = info.st_ino;
    }
    id.resolved = Resolve(path);
    return id;
}

bool SameFile(const Identity& a, const Identity& b) {
    if (a.exists && b.exists) return a.device == b.device && a.inode == b.inode;
    return !a.exists && !b.exists && a.resolved == b.resolved;
}

namespace {

#ifdef __EMSCRIPTEN__
// Node opens /dev/null, for reading and writing, on a standard descriptor
// that it was started without, before the program can look: a descriptor
// found so is taken for a closed one.
bool WasClosed(int fd) {
    std::array<char, 64> target{};
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = readlink(link.c_str(), target.data(), target.size() - 1);
    if (length <= 0 || std::string_view(target.data(), static_cast<std::size_t>(length)) != "/dev/null") return false;
    std::FILE* info = std::fopen(("/proc/self/fdinfo/" + std::to_string(fd)).c_str(), "r");
    if (info == nullptr) return false;
    unsigned flags = 0;
    bool found = false;
    for (std::array<char, 128> line{}; !found && std::fgets(line.data(), line.size(), info) != nullptr;) {
        found = std::sscanf(line.data(), "flags: %o", &flags) == 1;
    }
    std::fclose(info);
    return found && (flags & O_ACCMODE) == O_RDWR;
}
#else
bool WasClosed(int fd) { return fcntl(fd, F_GETFD) < 0 && errno == EBADF; }
#endif

}  // namespace

ClosedAtStart FillClosedStandardDescriptors() {
    const ClosedAtStart closed{WasClosed(STDIN_FILENO), WasClosed(STDOUT_FILENO)};
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
        const int opened = open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (opened >= 0 && opened != fd) {
            dup2(opened, fd);
            close(opened);
        }
    }
    return closed;
}

std::string ProgramDirectory() {
    std::array<char, 4096> path{};
    const ssize_t n = readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (n <= 0) return {};
    std::string dir(path.data(), static_cast<std::size_t>(n));
    const auto slash = dir.find_last_of('/');
    return slash == std::string::npos ? std::string{} : dir.substr(0, slash + 1);
}

bool PrepareOutputDirectory(const std::string& dir, std::string& error) {
    const std::string shown = Escaped(dir, kWhole);
    struct stat info {};
    if (stat(dir.c_str(), &info) != 0) {
        if (mkdir(dir.c_str(), 0777) != 0) {
            error = "cannot make the directory " + shown + ": " + std::strerror(errno);
            return false;
        }
    } else if (!S_ISDIR(info.st_mode)) {
        error = "--output needs a directory, and " + shown + " is none";
        return false;
    }
    return true;
}

}  // namespace base::files
