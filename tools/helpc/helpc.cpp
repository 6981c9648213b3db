// helpc's parser: the help page source checked and turned into 885-byte records.
#include "helpc.hpp"

#include <charconv>
#include <cstdio>
#include <optional>

#include "base/utf8.hpp"

namespace helpc {

namespace {

// Reads help source one line at a time, checks it and appends each accepted line to a single byte
// vector, so that pages become fixed-size blocks of blank-padded lines. A second path takes such
// blocks apart by offset alone and writes their text as HTML. The two meet only in that layout and
// in the character codes, which one side converts to and the other converts back from. Nothing is
// kept between calls, and the first error discards whatever was compiled before it.
constexpr std::string_view kPageDirective = "@page";
constexpr std::string_view kCommentDirective = "@#";

// A tab (9) fails, and so does each byte of a multi-byte UTF-8 character, since those are 128 or
// more.
bool IsPrintableAscii(char c) {
    const auto code = static_cast<unsigned char>(c);
    return code >= 32 && code <= 126;
}

// Parses the page number after "@page"; nullopt when it is not one
// non-negative decimal number separated by blanks.
std::optional<int> PageNumber(std::string_view rest) {
    // The blank is required, so "@pages 1" arrives here as "s 1" and is refused.
    if (rest.empty() || rest.front() != ' ') return std::nullopt;
    const auto first = rest.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::nullopt;
    rest.remove_prefix(first);
    const auto last = rest.find_last_not_of(' ');
    rest = rest.substr(0, last + 1);
    int number = 0;
    const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
    // from_chars stops at the first character that is no digit, so for "2 3" it succeeds with 2
    // but ends early; comparing the end catches this. A number too large for int is reported
    // through ec.
    if (ec != std::errc{} || end != rest.data() + rest.size() || number < 0) return std::nullopt;
    return number;
}

// The ISO 8859-15 code of a code point, or -1: Latin-1's above 0xA0 but for
// the eight that 8859-15 gives to the euro sign and to letters.
int Latin9Code(char32_t u) {
    switch (u) {
        case 0x20AC: return 0xA4;
        case 0x0160: return 0xA6;
        case 0x0161: return 0xA8;
        case 0x017D: return 0xB4;
        case 0x017E: return 0xB8;
        case 0x0152: return 0xBC;
        case 0x0153: return 0xBD;
        case 0x0178: return 0xBE;
        // These Latin-1 characters lost their codes to the eight above. Without this case U+00A4
        // would be stored as 0xA4 and come back as the euro sign.
        case 0xA4: case 0xA6: case 0xA8: case 0xB4: case 0xB8: case 0xBC: case 0xBD: case 0xBE: return -1;
        default: return u >= 0xA0 && u <= 0xFF ? static_cast<int>(u) : -1;
    }
}

// Inverts Latin9Code by searching its eight exceptions: 0xA4 gives U+20AC, while 0xE9 matches none
// and stands for itself, as ASCII does.
char32_t Latin9ToUnicode(unsigned char c) {
    for (char32_t u : {0x20ACu, 0x0160u, 0x0161u, 0x017Du, 0x017Eu, 0x0152u, 0x0153u, 0x0178u}) {
        if (Latin9Code(u) == c) return u;
    }
    return c;
}

// The fresh Result has ok false and no bytes, so a caller never receives part of a compilation.
Result Fail(int line, int column, std::string message) {
    Result result;
    result.error = {line, column, std::move(message)};
    return result;
}

}  // namespace

Result Compile(std::string_view source, Charset charset) {
    Result result;

    int pages = 0;           // pages started so far
    int linesOnPage = 0;     // text lines of the current page
    int lineNumber = 0;      // source line, from 1
    // Offset in result.bytes where the current page begins.
    std::size_t pageStart = 0;

    // Pads the current page's missing lines with blanks.
    const auto finishPage = [&] {
        // A page of 3 lines holds 177 bytes and gains 708 blanks. The line limit below keeps a
        // page from exceeding the record size, so this never cuts text off. It must run before
        // pageStart moves on.
        result.bytes.resize(pageStart + kRecordSize, ' ');
    };

    while (!source.empty()) {
        ++lineNumber;
        const auto newline = source.find('\n');
        std::string_view line = source.substr(0, newline);
        // A last line without a line end needs its own case: npos + 1 wraps to 0, which would
        // remove nothing and repeat the line forever.
        source.remove_prefix(newline == std::string_view::npos ? source.size() : newline + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        // Must come before the general "@" test, which would refuse comments. Skipping here also
        // keeps them from counting as page lines.
        if (line.starts_with(kCommentDirective)) continue;
        if (line.starts_with(kPageDirective)) {
            const auto number = PageNumber(line.substr(kPageDirective.size()));
            if (!number) return Fail(lineNumber, 0, "expected \"@page N\" with a page number");
            // The count of pages started equals the next number due: after pages 0 and 1 it is 2,
            // so a repeat or a gap fails.
            if (*number != pages) {
                return Fail(lineNumber, 0,
                            "page " + std::to_string(*number) + " out of order; expected page " +
                                std::to_string(pages));
            }
            if (pages > 0) finishPage();
            pageStart = result.bytes.size();
            ++pages;
            linesOnPage = 0;
            continue;
        }
        if (line.starts_with('@')) {
            return Fail(lineNumber, 1, "unknown directive; page lines may not begin with \"@\"");
        }
        if (pages == 0) {
            if (line.find_first_not_of(' ') == std::string_view::npos) continue;
            return Fail(lineNumber, 1, "text before the first \"@page\"");
        }

        std::string cells;  // the line's bytes as stored: one per character
        if (charset == Charset::latin9) {
            for (std::size_t pos = 0; pos < line.size();) {
                char32_t u = 0;
                // One byte is stored per character, so this counts characters even where earlier
                // ones took several source bytes. The loop has no step of its own and relies on
                // Decode to advance pos.
                const int column = static_cast<int>(cells.size()) + 1;
                if (!base::utf8::Decode(line, pos, u)) return Fail(lineNumber, column, "not UTF-8");
                const int code = u >= 32 && u <= 126 ? static_cast<int>(u) : Latin9Code(u);
                if (code < 0) {
                    char hex[16];
                    std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(u));
                    return Fail(lineNumber, column, std::string("character ") + hex + " has no code in ISO 8859-15");
                }
                cells += static_cast<char>(code);
            }
        } else {
            for (std::size_t i = 0; i < line.size(); ++i) {
                if (!IsPrintableAscii(line[i])) {
                    const auto code = static_cast<unsigned char>(line[i]);
                    return Fail(lineNumber, static_cast<int>(i) + 1,
                                "character code " + std::to_string(code) +
                                    " is not printable ASCII (32..126)");
                }
            }
            cells = line;
        }
        // Measured after conversion: 59 accented letters may take 118 bytes of UTF-8 and still
        // fit.
        if (cells.size() > static_cast<std::size_t>(kColumns)) {
            return Fail(lineNumber, kColumns + 1,
                        "line is " + std::to_string(cells.size()) + " characters long; at most " +
                            std::to_string(kColumns) + " fit");
        }
        // Tested before storing, so a sixteenth line fails even when blank.
        if (linesOnPage == kLines) {
            return Fail(lineNumber, 0,
                        "page " + std::to_string(pages - 1) + " has more than " +
                            std::to_string(kLines) + " lines");
        }
        result.bytes.insert(result.bytes.end(), cells.begin(), cells.end());
        // Full-width padding puts line i of a page at offset i * kColumns, where PagesAsHtml looks
        // for it.
        result.bytes.insert(result.bytes.end(), static_cast<std::size_t>(kColumns) - cells.size(), ' ');
        ++linesOnPage;
    }

    if (pages < kMinimumPageCount) {
        return Fail(lineNumber, 0,
                    "found " + std::to_string(pages) + " page(s); the help file holds at least " +
                        std::to_string(kMinimumPageCount));
    }
    // No further "@page" follows the last page to trigger its padding.
    finishPage();
    result.ok = true;
    return result;
}

namespace {

std::string_view TrimRight(std::string_view text) {
    const auto last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

// Without fromLatin9 the bytes pass through as they are, so a UTF-8 title stays intact. Quotes are
// not escaped: the result suits element text, not attribute values.
void AppendEscaped(std::string& out, std::string_view text, bool fromLatin9 = false) {
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '*': out += "&deg;"; break;
            default: {
                const char32_t u = fromLatin9 ? Latin9ToUnicode(static_cast<unsigned char>(c)) : 0;
                if (u < 0x80) {
                    out += c;
                } else {
                    base::utf8::Append(out, u);
                }
            }
        }
    }
}

}  // namespace

std::string PagesAsHtml(const std::vector<char>& records, std::string_view title, std::string_view lang) {
    // The site's help page: its links at the top, within reach on a phone,
    // and the pages' lines wrapped where the screen is narrower than they are.
    std::string out = "<!DOCTYPE html>\n<html lang=\"" + std::string(lang) + "\">\n<head>\n<meta charset=\"utf-8\">\n"
                      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
    AppendEscaped(out, title);
    out += "</title>\n";
    // The site's words (its links) in the reader's language, and the English
    // pages replaced by the language the reader chose.
    out += "<script src=\"lang.js\"></script>\n";
    out += "<link rel=\"icon\" type=\"image/png\" sizes=\"64x64\" href=\"icon-64.png\">\n"
           "<style>body { max-width: 40em; margin: 1em auto; padding: 0 1em; font-family: sans-serif; }"
           " pre { font-size: 1rem; line-height: 1.4; white-space: pre-wrap; overflow-wrap: anywhere; }"
           " nav a { display: inline-block; padding: 0.3em 0; }</style>\n</head>\n<body>\n"
           "<nav aria-label=\"Site\"><a href=\"index.html\">Back to faultblock</a> &middot; "
           "<a href=\"about.html\">About faultblock</a></nav>\n<main>\n<h1>";
    AppendEscaped(out, title);
    out += "</h1>\n";
    // Whole records only: 4425 bytes make 5 pages, of which 1 to 4 are written.
    const std::size_t pages = records.size() / kRecordSize;
    for (std::size_t page = 1; page < pages; ++page) {
        const std::string_view record(records.data() + page * kRecordSize, kRecordSize);
        std::string_view lines[kLines];
        int used = 0;  // lines up to the last that is not blank
        for (int i = 0; i < kLines; ++i) {
            lines[i] = TrimRight(record.substr(static_cast<std::size_t>(i) * kColumns, kColumns));
            // Blank lines between text lines stay, as only those after the last text fall outside
            // used.
            if (!lines[i].empty()) used = i + 1;
        }
        out += "<section>\n<h2>";
        AppendEscaped(out, lines[0], true);
        out += "</h2>\n<pre>";
        int first = 1;
        while (first < used && lines[first].empty()) ++first;  // the blank lines under the heading
        for (int i = first; i < used; ++i) {
            AppendEscaped(out, lines[i], true);
            out += '\n';
        }
        out += "</pre>\n</section>\n";
    }
    out += "</main>\n<p><a href=\"index.html\">Back to faultblock</a></p>\n</body>\n</html>\n";
    return out;
}

// Column 0 is left out, giving for example "help.txt:12: error: ..." for a fault of the whole
// line.
std::string Describe(const Diagnostic& diagnostic, std::string_view fileName) {
    std::string text(fileName);
    text += ':' + std::to_string(diagnostic.line);
    if (diagnostic.column > 0) text += ':' + std::to_string(diagnostic.column);
    text += ": error: " + diagnostic.message;
    return text;
}

}  // namespace helpc
