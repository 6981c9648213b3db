/*
 * Checks helpc, which turns help text marked with "@page" lines into fixed records of 885 bytes,
 * at three levels. The first tests call helpc::Compile in the test process and look at the bytes
 * or at the refused line and column. The HelpcTool tests run the built program through the shell
 * and judge its exit status, error output and files. The last one compares the help file made by
 * the build with a fresh compile of its source. Pages supplies small sources and Cell picks single
 * bytes out of the result, so both depend on the record layout that the first test pins down.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "helpc.hpp"
#include "scene/help_page.hpp"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, not an error, so callers notice it only by
// comparing contents or size. Binary mode keeps every byte as it is on disk.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The byte at page/line/column (line and column from 1) of a compiled file.
char Cell(const std::string& bytes, int page, int line, int column) {
    return bytes.at(static_cast<std::size_t>(page) * helpc::kRecordSize +
                    static_cast<std::size_t>(line - 1) * helpc::kColumns +
                    static_cast<std::size_t>(column - 1));
}

// Every page gets the same body, which must end in a line end or the next "@page" would not start
// a line. With the default body each page takes two source lines, so Pages(5) is 10 lines long.
std::string Pages(int count, const std::string& body = "text\n") {
    std::string source;
    for (int page = 0; page < count; ++page) source += "@page " + std::to_string(page) + "\n" + body;
    return source;
}

TEST(HelpcFormat, MatchesTheProgramsPageRecord) {
    EXPECT_EQ(helpc::kLines, scene::kHelpLines);
    EXPECT_EQ(helpc::kColumns, scene::kHelpColumns);
    // 15 lines of 59 columns make 885 bytes, which leaves no room for line ends inside a record.
    EXPECT_EQ(helpc::kRecordSize, 885);
}

TEST(HelpcCompile, LaysOutPaddedFixedRecords) {
    const std::string full(59, 'x');
    // The source mixes CR LF with plain LF, puts comments before and inside the pages, leaves
    // pages 2 and 3 empty and ends without a line end.
    const std::string source =
        "@# a comment before the pages\n"
        "\n"
        "@page 0\r\n"
        "title\r\n"
        "@page 1\n"
        "A *5\n"
        "@# a comment inside a page is not a page line\n"
        "\n" +
        full + "\n" +
        "@page 2\n@page 3\n"
        "@page 4\n"
        "last line, no line end";
    const helpc::Result result = helpc::Compile(source);
    ASSERT_TRUE(result.ok) << result.error.message;
    const std::string bytes(result.bytes.begin(), result.bytes.end());
    // The size is asserted first because the substr calls below throw when they start past the
    // end.
    ASSERT_EQ(bytes.size(), 5u * 885u);

    EXPECT_EQ(bytes.substr(0, 59), "title" + std::string(54, ' '));  // CR dropped, padded
    EXPECT_EQ(Cell(bytes, 1, 1, 1), 'A');
    EXPECT_EQ(Cell(bytes, 1, 1, 3), '*');  // kept as "*"
    EXPECT_EQ(Cell(bytes, 1, 1, 4), '5');
    EXPECT_EQ(Cell(bytes, 1, 2, 1), ' ');  // blank line
    // The "@#" line inside page 1 takes up no line of the record, so the full line is the third
    // one, at 885 + 2 * 59 = 1003.
    EXPECT_EQ(bytes.substr(885 + 2 * 59, 59), full);  // exactly 59 fits
    EXPECT_EQ(bytes.substr(885 + 3 * 59, 12 * 59), std::string(12 * 59, ' '));  // missing lines
    EXPECT_EQ(bytes.substr(2 * 885, 2 * 885), std::string(2 * 885, ' '));  // empty pages
    EXPECT_EQ(bytes.substr(4 * 885, 22), "last line, no line end");
}

// As many pages as the source has, from the five that F1 chooses from on.
TEST(HelpcCompile, TakesEveryPageOfTheSource) {
    for (const int count : {5, 6, 9, 40}) {
        const helpc::Result result = helpc::Compile(Pages(count, "page text\n"));
        ASSERT_TRUE(result.ok) << count << ": " << result.error.message;
        const std::string bytes(result.bytes.begin(), result.bytes.end());
        ASSERT_EQ(bytes.size(), static_cast<std::size_t>(count) * 885u);
        // The last page is the one checked, at byte 39 * 885 = 34515 for 40 pages. The tenth
        // character compared is the first blank of the padding.
        EXPECT_EQ(bytes.substr(static_cast<std::size_t>(count - 1) * 885, 10), "page text ") << count;
    }
}

TEST(HelpcCompile, FifteenLinesFitASixteenthIsRefused) {
    std::string fifteen;
    for (int i = 1; i <= 15; ++i) fifteen += "line " + std::to_string(i) + "\n";
    const helpc::Result fits = helpc::Compile(Pages(5, fifteen));
    ASSERT_TRUE(fits.ok) << fits.error.message;
    const std::string bytes(fits.bytes.begin(), fits.bytes.end());
    EXPECT_EQ(Cell(bytes, 4, 15, 6), '1');
    EXPECT_EQ(Cell(bytes, 4, 15, 7), '5');

    const helpc::Result refused = helpc::Compile(Pages(5, fifteen + "line 16\n"));
    ASSERT_FALSE(refused.ok);
    EXPECT_EQ(refused.error.line, 17);  // "@page 0" is line 1
    EXPECT_NE(refused.error.message.find("more than 15 lines"), std::string::npos);
}

TEST(HelpcCompile, RefusesBadInputNamingLineAndColumn) {
    // A column of 0 means that the fault belongs to the whole line, and a line of 0 that there is
    // no line to name. The message is only a fragment to be found in the full text.
    struct Case {
        const char* what;
        std::string source;
        int line;
        int column;
        const char* message;
    };
    const std::string ok = Pages(5);  // 10 lines
    const Case cases[] = {
        {"line of 60", "@page 0\nshort\n" + std::string(60, 'y') + "\n", 3, 60, "60 characters long"},
        {"tab", "@page 0\nab\tc\n", 2, 3, "code 9"},
        {"non-ASCII degree sign", "@page 0\nDIP 45\xC2\xB0\n", 2, 7, "code 194"},
        {"control character", "@page 0\n\x1b\n", 2, 1, "code 27"},
        {"four pages", Pages(4), 8, 0, "found 4 page(s); the help file holds at least 5"},
        {"empty file", "", 0, 0, "found 0 page(s)"},
        {"a page left out", ok + "@page 6\n", 11, 0, "expected page 5"},
        {"page out of order", "@page 0\n@page 2\n", 2, 0, "expected page 1"},
        {"page without number", "@page\n", 1, 0, "page number"},
        {"page with junk", "@page 0x\n", 1, 0, "page number"},
        {"mistyped directive", "@page 0\n@pgae 1\n", 2, 1, "unknown directive"},
        {"text before the first page", "hello\n" + ok, 1, 1, "before the first"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const helpc::Result result = helpc::Compile(c.source);
        // A failed ASSERT leaves the whole test, so the cases after it do not run; the trace above
        // names the one that stopped it.
        ASSERT_FALSE(result.ok);
        EXPECT_EQ(result.error.line, c.line);
        EXPECT_EQ(result.error.column, c.column);
        EXPECT_NE(result.error.message.find(c.message), std::string::npos) << result.error.message;
    }
}

TEST(HelpcCompile, DescribeNamesFileLineAndColumn) {
    // The column is printed only when there is one, so a column of 0 leaves out its number and
    // colon.
    EXPECT_EQ(helpc::Describe({3, 60, "too long"}, "pages.txt"), "pages.txt:3:60: error: too long");
    EXPECT_EQ(helpc::Describe({8, 0, "found 4"}, "pages.txt"), "pages.txt:8: error: found 4");
}

// Runs the built tool; returns its exit status and standard error.
struct ToolRun {
    int status;
    std::string errors;
};

ToolRun RunTool(const fs::path& input, const fs::path& output, const fs::path& errors) {
    // The quotes keep a path with blanks in one piece, and only standard error goes to the file.
    const std::string command = std::string("'") + HELPC_BINARY + "' '" + input.string() + "' '" +
                                output.string() + "' 2> '" + errors.string() + "'";
    // std::system waits for the command, so the error file is complete when it is read below. Its
    // result is a wait status that has to be unpacked; -1 stands for a command that did not exit
    // normally.
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(errors)};
}

// Each test works in a directory named after the process, so test processes running side by side
// do not share files. TearDown removes it even when an ASSERT has cut the test short.
class HelpcTool : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("helpc_test_" + std::to_string(getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path Write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the path is handed to the tool.
        std::ofstream(dir_ / name, std::ios::binary) << text;
        return dir_ / name;
    }
    fs::path dir_;
};

TEST_F(HelpcTool, RefusalExitsNonZeroAndWritesNothing) {
    // The line has 61 characters, but the error below names column 60, the first that does not
    // fit.
    const fs::path input = Write("long.txt", "@page 0\n" + std::string(61, 'z') + "\n");
    const fs::path output = dir_ / "out.hlp";
    const ToolRun run = RunTool(input, output, dir_ / "errors");
    EXPECT_NE(run.status, 0);
    // Searching backwards from position 0 can match only at the start, so this requires the error
    // output to begin with the text.
    EXPECT_EQ(run.errors.rfind(input.string() + ":2:60: error: line is 61 characters long", 0), 0u)
        << run.errors;
    EXPECT_FALSE(fs::exists(output));
    EXPECT_FALSE(fs::exists(dir_ / "out.hlp.tmp"));
}

TEST_F(HelpcTool, WritesTheCompiledRecords) {
    const std::string source = Pages(5, "page text *\n");
    // The output file exists beforehand, so the tool has to replace old contents and not merely
    // create a file.
    const fs::path output = Write("out.hlp", "stale contents");
    const ToolRun run = RunTool(Write("good.txt", source), output, dir_ / "errors");
    ASSERT_EQ(run.status, 0) << run.errors;
    const helpc::Result expected = helpc::Compile(source);
    EXPECT_EQ(ReadFile(output), std::string(expected.bytes.begin(), expected.bytes.end()));
}

TEST(HelpcHtml, ShowsThePagesTextHeadingFirstDegreesAndMarkupEscaped) {
    const std::string source = "@page 0\nnever shown\n@page 1\nFIRST PAGE\n\nrake 90* <a & b>\n"
                               "  kept indent   \n\n@page 2\nSECOND\n@page 3\n@page 4\nLAST\n";
    const helpc::Result compiled = helpc::Compile(source);
    ASSERT_TRUE(compiled.ok) << helpc::Describe(compiled.error, "source");
    const std::string html = helpc::PagesAsHtml(compiled.bytes, "Help & more");
    EXPECT_NE(html.find("<title>Help &amp; more</title>"), std::string::npos);
    EXPECT_EQ(html.find("never shown"), std::string::npos);
    // The first line of a page becomes its heading. Blank lines around the body and blanks at line
    // ends are dropped, while the indent of "kept indent" stays, and "*" comes out as a degree
    // sign.
    EXPECT_NE(html.find("<h2>FIRST PAGE</h2>\n<pre>rake 90&deg; &lt;a &amp; b&gt;\n  kept indent\n</pre>"),
              std::string::npos)
        << html;
    EXPECT_NE(html.find("<h2>SECOND</h2>\n<pre></pre>"), std::string::npos);
    EXPECT_NE(html.find("<h2></h2>"), std::string::npos);  // page 3 is blank
    EXPECT_LT(html.find("SECOND"), html.find("LAST"));
}

// The help file the build produced from the pages in the source tree: page 0,
// the four that F1 chooses from, the keys, the full description, the views,
// practice and earthquakes; a record for each page of the source.
TEST(BuiltHelpFile, IsTheRecordsOfTheSourcePages) {
    const std::string built = ReadFile(HELP_BUILT_FILE);
    const std::string source = ReadFile(HELP_SOURCE_FILE);
    // The search below needs a line end before "@page", so a page line at the very start of the
    // source is counted here.
    std::size_t pages = source.starts_with("@page ") ? 1 : 0;
    for (std::size_t at = source.find("\n@page "); at != std::string::npos; at = source.find("\n@page ", at + 1)) ++pages;
    ASSERT_EQ(built.size(), pages * 885u) << HELP_BUILT_FILE;
    EXPECT_EQ(built.substr(5 * 885, 4), "KEYS");
    EXPECT_EQ(built.substr(6 * 885, 20), "THE FULL DESCRIPTION");
    EXPECT_EQ(built.substr(7 * 885, 22), "THE VIEWS OF THE FAULT");
    EXPECT_EQ(built.substr(8 * 885, 8), "PRACTICE");
    EXPECT_EQ(built.substr(9 * 885, 19), "SLIP AND SEPARATION");
    EXPECT_EQ(built.substr(10 * 885, 11), "EARTHQUAKES");

    const helpc::Result compiled = helpc::Compile(source);
    ASSERT_TRUE(compiled.ok) << helpc::Describe(compiled.error, HELP_SOURCE_FILE);
    EXPECT_EQ(built, std::string(compiled.bytes.begin(), compiled.bytes.end()))
        << "the built file is out of date with its source";

    // Record 1, line 1 starts with the first line after "@page 1" in the source.
    const auto page1 = source.find("@page 1\n");
    ASSERT_NE(page1, std::string::npos);
    // "@page 1" and its line end are 8 characters, so the text starts at page1 + 8 and runs to the
    // next line end.
    const std::string firstLine = source.substr(page1 + 8, source.find('\n', page1 + 8) - page1 - 8);
    EXPECT_EQ(built.substr(885, firstLine.size()), firstLine);
    EXPECT_EQ(Cell(built, 1, 1, 1), firstLine.front());

    // The rake page speaks of degrees, written as "*" in the file.
    EXPECT_NE(built.substr(4 * 885, 885).find("90*"), std::string::npos);
    // Only printable ASCII may occur, so a stray line end, tab or UTF-8 byte fails. Where char is
    // signed, bytes from 128 up are negative and fail the lower bound.
    for (const char c : built) {
        ASSERT_TRUE(c >= 32 && c <= 126) << "byte " << static_cast<int>(c);
    }
}

}  // namespace
