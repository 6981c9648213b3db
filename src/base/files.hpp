// The files the program reads and writes, and the one place besides the back
// ends that calls the operating system for them. A failure returns false with
// a one-line message for the caller to report ("cannot open WHAT: REASON"),
// WHAT being the name the caller gives.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

namespace base::files {

inline constexpr int kStandardInput = 0;

// Opens a regular file for reading. Opened without blocking, so that a FIFO
// of that name cannot hold the program up; anything but a regular file is
// refused ("not a regular file").
bool OpenRegular(const std::string& path, std::string_view what, int& fd, std::string& error);

// Opens a file or a FIFO to be read to its end; a directory is refused. A
// FIFO is opened without blocking and then waited on until its writer comes.
bool OpenStream(const std::string& path, std::string_view what, int& fd, std::string& error);

void Close(int fd);

// Reads the descriptor to its end, or until more than `limit` bytes came: a
// text longer than `limit` tells that there was more. False with the reason
// (the system's text) when a read failed.
bool ReadWhole(int fd, std::size_t limit, std::string& text, std::string& reason);

// Reads the descriptor to its end into the buffer, without allocating; a full
// buffer may mean there was more. False when a read failed.
bool ReadWhole(int fd, std::span<char> buffer, std::size_t& size);

// Reads `into` from the offset on; `got` is less than its size when the file
// ends first. False with the reason when a read failed.
bool ReadAt(int fd, std::int64_t offset, std::span<char> into, std::size_t& got, std::string& reason);

// The size in bytes of the open file; 0 when it cannot be told.
std::int64_t SizeOf(int fd);

// The size in bytes of the named file (links followed); -1 when it cannot be told.
std::int64_t SizeOfFile(const std::string& path);

// Files written by these wait for a pipe's reader, to come and to take what
// is written, as long as it takes; but once the ending check says that the
// run is ending (a signal came), for at most kEndingPatienceMilliseconds
// more, after which the open or the write fails with EINTR: cut short by the
// signal.
using EndingCheck = bool (*)();
void SetEndingCheck(EndingCheck ending);
inline constexpr int kEndingPatienceMilliseconds = 1000;

// Opens a file for writing, anew. With `lock`, a regular file gets an
// advisory lock (flock) before it is emptied, so that a second writer
// cannot mix its lines in or empty it: EWOULDBLOCK when another holds it.
// Where there are no such locks (node), a lock asked for on a regular file
// that is not empty fails with ENOLCK and leaves it as it is. `descriptor`,
// when given, receives the stream's descriptor (the stream owns it).
// 0, or the error number.
int OpenWriting(const std::string& path, bool lock, std::FILE*& stream, int* descriptor = nullptr);

// OpenWriting without a lock ("cannot write WHAT: REASON").
std::FILE* OpenForWriting(const std::string& path, std::string_view what, std::string& error);

// True when the open descriptor is a regular file's.
bool IsRegularDescriptor(int fd);

// True when the path names a regular file (symbolic links followed).
bool IsRegularFile(const std::string& path);

// True when each name in the path fits the file system's limit (NAME_MAX,
// 255 bytes) and the whole path fits PATH_MAX: a long path of short names
// is a path like any other.
bool NamesFit(std::string_view path);

// What a path names, to tell two names of one file: device and inode where
// it exists, else where its name leads (links followed, made absolute).
struct Identity {
    bool exists = false;
    bool regular = false;
    bool directory = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::string resolved;
};
Identity Identify(const std::string& path);
bool SameFile(const Identity& a, const Identity& b);

// --output DIR before a run writes there: DIR is a directory, or it is made
// when its parent is one (only the last name, so that a mistyped path is not
// built up). False with a one-line message.
bool PrepareOutputDirectory(const std::string& dir, std::string& error);

// Which standard descriptors the program was started without.
struct ClosedAtStart {
    bool input = false;
    bool output = false;
};

// Opens /dev/null on each of descriptors 0 to 2 that is closed, so that no
// file opened later takes its number (a trace on descriptor 2 would receive
// the error messages), and tells which of them were closed.
ClosedAtStart FillClosedStandardDescriptors();

// The directory of the running program, with a trailing slash; empty if unknown.
std::string ProgramDirectory();

}  // namespace base::files
