// The PO catalogues as langgen reads them: entries of msgid and msgstr, with
// what the tests and the tables need to know of each.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace langgen {

struct PoEntry {
    std::string msgctxt; // empty: none
    std::string msgid;   // UTF-8, escapes resolved
    std::string msgstr;  // UTF-8, escapes resolved; empty when untranslated
    bool fuzzy = false;
    int line = 0;        // of the msgid
};

struct PoFile {
    std::vector<PoEntry> entries;  // the header (msgid "") and obsolete entries left out
    std::string error;             // "line N: ..." when the file could not be read as PO
};

PoFile ParsePo(std::string_view text);

// The printf directives of a text in order ("%d", "%.*s"; "%%" and a "%"
// that starts none left out): a translation must have the English's, or the
// program would read its arguments wrong.
std::vector<std::string> FormatDirectives(std::string_view text);

// UTF-8 to code page 437, the bytes the program's English texts are in. False
// with the first character that has no code in *bad.
bool Utf8ToCp437(std::string_view utf8, std::string& cp437, char32_t* bad);

// A code page 437 byte as UTF-8 (the display's graphic characters for 1..31).
std::string Cp437ToUtf8(unsigned char c);

// Source text with each \xHH escape replaced by the character it stands for
// in code page 437, as UTF-8: what xgettext reads, so that the template shows
// the legends' arrows and the degree sign as they are drawn.
std::string SourceForXgettext(std::string_view source);

// A C++ string literal of bytes, every byte outside printable ASCII as an
// octal escape.
std::string CLiteral(std::string_view bytes);

}  // namespace langgen
