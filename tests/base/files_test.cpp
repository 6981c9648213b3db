// The file helpers: what they open and refuse, and how much they read.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <string>

#include "base/files.hpp"

namespace {

// The names the tests create all differ, so no test finds another one's file.
std::string TempPath(const char* name) { return ::testing::TempDir() + "base_files_" + name; }

// The stream is a temporary: it is closed, and its text flushed, at the end of that statement,
// before the caller opens the path. Binary mode keeps the byte count equal to the text's length.
std::string Written(const char* name, const std::string& text) {
    const std::string path = TempPath(name);
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// Each refusal must name the thing by the caller's words and leave fd at -1, so that a caller
// never closes or reads a descriptor it was not given.
TEST(Files, OpenRegularRefusesWhatIsNoRegularFileWithoutBlocking) {
    const std::string fifo = TempPath("fifo");
    // A FIFO left by an earlier run would make mkfifo fail with EEXIST.
    std::remove(fifo.c_str());
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);  // no writer: an open that blocked would hang here
    int fd = -1;
    std::string error;
    EXPECT_FALSE(base::files::OpenRegular(fifo, "the fifo", fd, error));
    EXPECT_EQ(error, "cannot open the fifo: not a regular file");
    EXPECT_EQ(fd, -1);
    // A folder can be opened for reading on Linux, so this refusal has to come from checking the
    // type, not from the open failing.
    EXPECT_FALSE(base::files::OpenRegular(::testing::TempDir(), "the folder", fd, error));
    EXPECT_EQ(error, "cannot open the folder: not a regular file");
    EXPECT_FALSE(base::files::OpenRegular(TempPath("missing"), "it", fd, error));
    EXPECT_EQ(error, "cannot open it: No such file or directory");
    EXPECT_FALSE(base::files::IsRegularFile(fifo));
    std::remove(fifo.c_str());

    const std::string file = Written("regular", "text");
    EXPECT_TRUE(base::files::IsRegularFile(file));
    ASSERT_TRUE(base::files::OpenRegular(file, "it", fd, error));
    std::string text, reason;
    EXPECT_TRUE(base::files::ReadWhole(fd, 100, text, reason));
    EXPECT_EQ(text, "text");
    base::files::Close(fd);
}

// Unlike OpenRegular, the message for a folder here is the system's own text for EISDIR, and it
// says "read" where a missing file says "open".
TEST(Files, OpenStreamRefusesAFolder) {
    int fd = -1;
    std::string error;
    EXPECT_FALSE(base::files::OpenStream(::testing::TempDir(), "the folder", fd, error));
    EXPECT_EQ(error, "cannot read the folder: Is a directory");
    EXPECT_FALSE(base::files::OpenStream(TempPath("missing"), "it", fd, error));
    EXPECT_EQ(error, "cannot open it: No such file or directory");
}

// A file over the limit still reads as true. Only the size tells: more than the limit means too
// long, exactly the limit means it fitted.
TEST(Files, WholeReadsStopJustPastTheirLimit) {
    const std::string path = Written("long", std::string(200000, 'x'));
    int fd = -1;
    std::string error, text, reason;
    ASSERT_TRUE(base::files::OpenStream(path, "it", fd, error));
    EXPECT_TRUE(base::files::ReadWhole(fd, 199999, text, reason));
    EXPECT_GT(text.size(), 199999u);  // more than the limit: the caller can tell
    base::files::Close(fd);

    ASSERT_TRUE(base::files::OpenRegular(path, "it", fd, error));
    // The file is exactly as long as the limit, so nothing extra may be reported.
    EXPECT_TRUE(base::files::ReadWhole(fd, 200000, text, reason));
    EXPECT_EQ(text.size(), 200000u);
    base::files::Close(fd);

    std::array<char, 16> buffer{};
    std::size_t size = 0;
    ASSERT_TRUE(base::files::OpenRegular(path, "it", fd, error));
    // This form fills a fixed buffer: 16 of the 200000 bytes arrive and the call still succeeds.
    EXPECT_TRUE(base::files::ReadWhole(fd, buffer, size));
    EXPECT_EQ(size, buffer.size());  // full: there may be more
    base::files::Close(fd);
}

// The file has ten bytes. Four from offset 4 are complete; from offset 8 only "89" is left, which
// is a success with got at 2, so callers must compare got with the record size.
TEST(Files, ReadAtTellsAShortFile) {
    const std::string path = Written("records", "0123456789");
    int fd = -1;
    std::string error, reason;
    ASSERT_TRUE(base::files::OpenRegular(path, "it", fd, error));
    std::array<char, 4> record{};
    std::size_t got = 0;
    EXPECT_TRUE(base::files::ReadAt(fd, 4, record, got, reason));
    EXPECT_EQ(got, 4u);
    EXPECT_EQ(std::string(record.data(), 4), "4567");
    EXPECT_TRUE(base::files::ReadAt(fd, 8, record, got, reason));
    EXPECT_EQ(got, 2u);
    base::files::Close(fd);
    EXPECT_FALSE(base::files::ReadAt(-1, 0, record, got, reason));
    EXPECT_EQ(reason, "Bad file descriptor");
}

TEST(Files, WritingAndTheProgramsDirectory) {
    std::string error;
    // The prefix joins the first name, so the missing folder is "base_files_no".
    EXPECT_EQ(base::files::OpenForWriting(TempPath("no/such/dir"), "the log", error), nullptr);
    EXPECT_EQ(error, "cannot write the log: No such file or directory");
    std::FILE* file = base::files::OpenForWriting(TempPath("written"), "the log", error);
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    // The directory ends in a slash, so a file name can be appended directly. The last check
    // relies on the test program being called base_tests.
    const std::string dir = base::files::ProgramDirectory();
    ASSERT_FALSE(dir.empty());
    EXPECT_EQ(dir.back(), '/');
    EXPECT_TRUE(base::files::IsRegularFile(dir + "base_tests"));
}

}  // namespace

namespace {

// The limit is 255 bytes for each name between slashes. The sixth path is 518 characters long and
// still fits, because its longest name has exactly 255.
TEST(Files, NamesFitByEachNameNotByThePath) {
    const std::string name255(255, 'n');
    const struct {
        std::string path;
        bool fits;
    } cases[] = {
        {"tectoblk.hlp", true},
        {name255, true},
        {name255 + "x", false},
        {"/a/" + name255 + "/b", true},
        {"/a/" + name255 + "x/b", false},
        {std::string(30, 'd') + "/" + std::string(30, 'e') + "/" + std::string(200, 'f') + "/" + name255, true},
        {std::string(5000, '/'), false},  // longer than any path may be
    };
    // A failure prints the path's length, since the path itself would flood the output.
    for (const auto& c : cases) EXPECT_EQ(base::files::NamesFit(c.path), c.fits) << c.path.size();
}

// The lock must hold even between two opens in the same process, and the loser must be turned away
// before it truncates the file.
TEST(Files, AWriterLocksItsFileAndAFifoWaitsOnlyUntilTheRunEnds) {
    const std::string path = Written("locked", "first");
    std::FILE* first = nullptr;
    ASSERT_EQ(base::files::OpenWriting(path, true, first), 0);
    std::fputs("mine", first);
    // Without the flush, "mine" would reach the file only at fclose, after the second open, and a
    // truncation by the second writer would go unnoticed.
    std::fflush(first);
    std::FILE* second = nullptr;
    EXPECT_EQ(base::files::OpenWriting(path, true, second), EWOULDBLOCK);
    EXPECT_EQ(second, nullptr);
    std::fclose(first);
    std::ifstream in(path);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "mine");  // the second writer emptied nothing

    // A FIFO without a reader: the open waits while the run goes on, and
    // gives up (EINTR) soon after the run is ending.
    const std::string fifo = TempPath("writer_fifo");
    std::remove(fifo.c_str());
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Static, so that the lambda can count without a capture.
    static int looks = 0;  // the run is ending from the fourth look on
    base::files::SetEndingCheck([] { return ++looks > 3; });
    std::FILE* stream = nullptr;
    EXPECT_EQ(base::files::OpenWriting(fifo, false, stream), EINTR);
    EXPECT_GT(looks, 3);  // it went on waiting while the run did
    // The check is shared by the whole process; left in place, it would tell later tests that the
    // run is ending.
    base::files::SetEndingCheck(nullptr);
    std::remove(fifo.c_str());
}

}  // namespace
