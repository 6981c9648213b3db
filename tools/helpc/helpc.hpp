// Help page compiler: turns the plain-text help pages into the record file
// that the program reads (fixed 885-byte records, no header, no line ends).
//
// Source format, one text file:
//   @page N     starts page N; pages are numbered 0, 1, 2, ... in order and
//               there must be at least kMinimumPageCount of them (page 0,
//               never shown, and the four pages that F1 chooses from).
//   @# ...      a comment line, ignored anywhere in the file.
//   any other line beginning with "@" is refused, so that a mistyped
//   directive is never taken for page text.
//   Every other line, blank ones included, is one line of the current
//   page: printable ASCII only (codes 32..126), at most kColumns
//   characters. Shorter lines are padded with spaces to kColumns. A page
//   may have fewer than kLines lines; the missing lines at its end are
//   blank. More than kLines lines is an error.
//   "*" is stored as "*"; the program shows it as the degree sign.
//   A translation's source (Charset::latin9) is UTF-8 and may also hold the
//   letters of ISO 8859-15, which the records store in that code.
//   Lines may end in LF or CR LF; the last line needs no line end.
//   Text before the first "@page" must be blank or comments.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace helpc {

inline constexpr int kLines = 15;
inline constexpr int kColumns = 59;
inline constexpr int kRecordSize = kLines * kColumns;  // 885
inline constexpr int kMinimumPageCount = 5;

// What went wrong and where: line and column are counted from 1; column 0
// means the whole line.
struct Diagnostic {
    int line = 0;
    int column = 0;
    std::string message;
};

struct Result {
    bool ok = false;
    std::vector<char> bytes;  // kRecordSize bytes a page when ok
    Diagnostic error;         // meaningful when !ok
};

// What a page line may hold: printable ASCII (the English pages), or that
// and the characters of ISO 8859-15 (a translation's pages).
enum class Charset { ascii, latin9 };

// Compiles the source text. Stops at the first error.
Result Compile(std::string_view source, Charset charset = Charset::ascii);

// The pages that the program shows (all but page 0) of compiled records, as
// the web site's help page (links to the site's index.html and about.html):
// each page's first line its heading, the rest kept in its columns (wrapped
// on a narrow screen), "*" as the degree sign. Records in ISO 8859-15 come
// out as UTF-8; lang is the page's language.
std::string PagesAsHtml(const std::vector<char>& records, std::string_view title, std::string_view lang = "en");

// "file:line:column: error: message" (column left out when 0).
std::string Describe(const Diagnostic& diagnostic, std::string_view fileName);

}  // namespace helpc
