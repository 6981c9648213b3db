// langgen's reading of PO files and its conversions between code page 437,
// UTF-8 and C++ literals.
#include "po.hpp"

#include <cstdio>

#include "base/cp437.hpp"
#include "base/utf8.hpp"

namespace langgen {

namespace {

// The -1 also answers for the '\0' that SourceForXgettext reads past its end, so callers need only
// test the sign.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The contents of one quoted PO string ("..." with C escapes). False when the
// line is no such string.
bool Unquote(std::string_view line, std::string& out) {
    // The string runs from the first quote to the last; a lone quote is refused. Characters are
    // appended to out, which is how ParsePo joins a string continued over several lines. After a
    // false, out may hold a part.
    const std::size_t first = line.find('"');
    const std::size_t last = line.rfind('"');
    if (first == std::string_view::npos || last == first) return false;
    for (std::size_t i = first + 1; i < last; ++i) {
        const char c = line[i];
        if (c != '\\') {
            out += c;
            continue;
        }
        // A backslash right before the last quote has nothing left to escape: that quote belongs
        // to the escape, and the string has no end.
        if (++i >= last) return false;
        switch (const char e = line[i]) {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case 'r': out += '\r'; break;
            case 'a': out += '\a'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'v': out += '\v'; break;
            case '\\': out += '\\'; break;
            case '"': out += '"'; break;
            case 'x': {
                // A byte's escape: one that goes past 0xFF (C takes every hex digit) is refused.
                int value = 0, digits = 0;
                // "\x41" gives 4 * 16 + 1 = 65, an 'A'. The bound on value stops the loop soon
                // after 0xFF, before a long run of digits could overflow the int: "\x414" reaches
                // 1044 and is refused.
                while (i + 1 < last && HexValue(line[i + 1]) >= 0 && value <= 0xFF) {
                    value = value * 16 + HexValue(line[++i]);
                    ++digits;
                }
                if (digits == 0 || value > 0xFF) return false;
                out += static_cast<char>(value);
                break;
            }
            default:
                if (e >= '0' && e <= '7') {
                    int value = e - '0';
                    // At most two more digits, as in C: "\1014" is 'A' (octal 101) and then the
                    // character '4'.
                    for (int k = 0; k < 2 && i + 1 < last && line[i + 1] >= '0' && line[i + 1] <= '7'; ++k)
                        value = value * 8 + (line[++i] - '0');
                    out += static_cast<char>(value);
                } else {
                    return false;
                }
        }
    }
    return true;
}

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    return s;
}

}  // namespace

PoFile ParsePo(std::string_view text) {
    PoFile file;
    enum class Field { none, msgctxt, msgid, msgstr };
    // The field read last: it decides which string a continuation line extends and whether a
    // keyword may follow.
    Field field = Field::none;
    PoEntry entry;
    bool haveEntry = false;
    bool fuzzyNext = false;
    const auto finish = [&] {
        // The PO header has an empty msgid and is dropped here, as is a msgctxt that no msgid
        // followed. fuzzyNext is left alone, because the flag is read before the msgctxt or msgid
        // whose finish() closes the previous entry.
        if (haveEntry && !entry.msgid.empty()) file.entries.push_back(entry);
        entry = PoEntry{};
        haveEntry = false;
        field = Field::none;
    };
    const auto fail = [&](int line, const std::string& message) {
        // The copy returned still has the entries read before the failure, so error must be looked
        // at first, as ReadPo does.
        file.error = "line " + std::to_string(line) + ": " + message;
        return file;
    };
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t end = text.find('\n');
        const std::string_view line = Trimmed(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty()) {
            finish();
            continue;
        }
        if (line.starts_with("#~")) continue;  // obsolete
        if (line.starts_with("#,")) {
            // Only a complete entry is closed by a comment. One between msgctxt and msgid must not
            // drop the context already read.
            if (field == Field::msgstr) finish();
            if (line.find("fuzzy") != std::string_view::npos) fuzzyNext = true;
            continue;
        }
        if (line.front() == '#') {
            if (field == Field::msgstr) finish();
            continue;
        }
        // This must come before the msgid test, which "msgid_plural" would pass as well.
        if (line.starts_with("msgid_plural") || line.starts_with("msgstr[")) {
            return fail(lineNumber, "plural forms are not used by this program");
        }
        if (line.starts_with("msgctxt")) {
            finish();
            haveEntry = true;
            field = Field::msgctxt;
            if (!Unquote(line.substr(7), entry.msgctxt)) return fail(lineNumber, "expected msgctxt \"...\"");
            continue;
        }
        if (line.starts_with("msgid")) {
            // After a msgctxt the entry is already begun and goes on; otherwise this line starts a
            // new one with an empty context.
            if (field != Field::msgctxt) finish();
            haveEntry = true;
            entry.line = lineNumber;
            entry.fuzzy = fuzzyNext;
            // The flag holds for one entry only; left set, it would mark the following ones fuzzy
            // too.
            fuzzyNext = false;
            field = Field::msgid;
            if (!Unquote(line.substr(5), entry.msgid)) return fail(lineNumber, "expected msgid \"...\"");
            continue;
        }
        if (line.starts_with("msgstr")) {
            if (field != Field::msgid) return fail(lineNumber, "msgstr without msgid");
            field = Field::msgstr;
            if (!Unquote(line.substr(6), entry.msgstr)) return fail(lineNumber, "expected msgstr \"...\"");
            continue;
        }
        if (line.front() == '"') {
            // With no field open the target falls to msgstr, but the test on field below comes
            // before Unquote, so nothing is written to it.
            std::string& target = field == Field::msgctxt ? entry.msgctxt : field == Field::msgid ? entry.msgid : entry.msgstr;
            if (field == Field::none || !Unquote(line, target)) return fail(lineNumber, "a string outside an entry");
            continue;
        }
        return fail(lineNumber, "not a PO line");
    }
    // The last entry may end with the text, with no blank line after it to close it.
    finish();
    return file;
}

bool Utf8ToCp437(std::string_view utf8, std::string& cp437, char32_t* bad) {
    cp437.clear();
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t u = 0;
        if (!base::utf8::Decode(utf8, pos, u)) {
            // Bytes that do not decode have no code point to report, so U+FFFD, the replacement
            // character, stands for them. In both failures cp437 keeps what was converted before.
            if (bad) *bad = 0xFFFD;
            return false;
        }
        int code = -1;
        if (u >= 0x20 && u < 0x7F) code = static_cast<int>(u);
        // Printable ASCII is settled above, so the search is for the rest: é (U+00E9) is found at
        // 0x82. It starts at 1, so a zero byte is never written.
        for (int c = 1; code < 0 && c < 256; ++c) {
            if (base::cp437::kToUnicode[c] == u) code = c;
        }
        if (code < 0) {
            if (bad) *bad = u;
            return false;
        }
        cp437 += static_cast<char>(code);
    }
    return true;
}

std::string Cp437ToUtf8(unsigned char c) {
    std::string out;
    base::utf8::Append(out, base::cp437::kToUnicode[c]);
    return out;
}

std::string SourceForXgettext(std::string_view source) {
    // Past the end this gives '\0', neither a backslash nor a hex digit, so the look-ahead below
    // needs no bounds checks.
    const auto at = [&](std::size_t k) { return k < source.size() ? source[k] : '\0'; };
    std::string out;
    out.reserve(source.size());
    for (std::size_t i = 0; i < source.size(); ++i) {
        // Exactly two hex digits: C reads every hex digit that follows into the escape.
        const bool escape = at(i) == '\\' && at(i + 1) == 'x' && HexValue(at(i + 2)) >= 0 &&
                            HexValue(at(i + 3)) >= 0 && HexValue(at(i + 4)) < 0 && (at(i + 2) != '0' || at(i + 3) != '0') && (i == 0 || at(i - 1) != '\\');
        // "\x82z" is converted, as 8 * 16 + 2 = 130 is é. "\x82a" stays, since C reads three
        // digits there; so do "\x00" and "\\x82", where the first backslash escapes the second.
        if (escape) {
            out += Cp437ToUtf8(static_cast<unsigned char>(HexValue(at(i + 2)) * 16 + HexValue(at(i + 3))));
            // With the loop's own step this passes the escape's four characters.
            i += 3;
        } else {
            out += source[i];
        }
    }
    return out;
}

std::string CLiteral(std::string_view bytes) {
    std::string out = "\"";
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c >= 0x20 && c < 0x7F && c != '?') {  // '?' too: no trigraphs
            out += ch;
        } else {
            char buffer[8];
            // An octal escape ends after three digits, so the padding keeps a following digit
            // apart: byte 0x82 and then '1' give "\2021". A hex escape would take in that digit.
            // '?' becomes "\077".
            std::snprintf(buffer, sizeof buffer, "\\%03o", c);
            out += buffer;
        }
    }
    return out + "\"";
}

std::vector<std::string> FormatDirectives(std::string_view text) {
    constexpr std::string_view kFlags = "-+ #0'", kLengths = "hlLqjzt", kConversions = "diouxXeEfFgGaAcspn";
    std::vector<std::string> directives;
    // The directives come out in the order of the text, and ReadPo compares the two lists as they
    // are: "%s: %d" and "%d: %s" do not match.
    for (std::size_t at = text.find('%'); at != std::string_view::npos; at = text.find('%', at + 1)) {
        std::size_t i = at + 1;
        if (i < text.size() && text[i] == '%') {
            // Moves to the second '%' so that the search goes on after it: "%%d" holds no
            // directive.
            at = i;
            continue;
        }
        const auto skip = [&](auto accepts) {
            while (i < text.size() && accepts(text[i])) ++i;
        };
        const auto digit = [](char c) { return c >= '0' && c <= '9'; };
        // A space is a flag, as in printf, so "100% done" yields the directive "% d".
        skip([&](char c) { return kFlags.find(c) != std::string_view::npos; });
        if (i < text.size() && text[i] == '*') ++i; else skip(digit);
        if (i < text.size() && text[i] == '.') {
            ++i;
            if (i < text.size() && text[i] == '*') ++i; else skip(digit);
        }
        skip([&](char c) { return kLengths.find(c) != std::string_view::npos; });
        // Without a conversion letter nothing is recorded, and at stays on this '%', so the search
        // resumes right after it. "%5.2f" is kept whole, width and precision included, so a
        // translation must repeat them exactly.
        if (i < text.size() && kConversions.find(text[i]) != std::string_view::npos) {
            directives.emplace_back(text.substr(at, i + 1 - at));
            at = i;
        }
    }
    return directives;
}

}  // namespace langgen
