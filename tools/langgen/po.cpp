// langgen's reading of PO files and its conversions between code page 437,
// UTF-8 and C++ literals.
#include "po.hpp"

#include <cstdio>

namespace langgen {

namespace {

// Code page 437 to Unicode: 1..31 and 127 the graphic characters of the PC's
// display, as the bitmap font draws them.
constexpr char32_t kCp437[256] = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 00
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 08
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 10
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 18
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,  // 20
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,  // 28
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,  // 30
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,  // 38
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,  // 40
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,  // 48
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,  // 50
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,  // 58
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,  // 60
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,  // 68
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,  // 70
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,  // 78
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};

void AppendUtf8(std::string& out, char32_t u) {
    if (u < 0x80) {
        out += static_cast<char>(u);
    } else if (u < 0x800) {
        out += static_cast<char>(0xC0 | (u >> 6));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else if (u < 0x10000) {
        out += static_cast<char>(0xE0 | (u >> 12));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (u >> 18));
        out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    }
}

// One UTF-8 character at text[pos]; pos moves past it. False when malformed.
bool NextUtf8(std::string_view text, std::size_t& pos, char32_t& u) {
    const auto lead = static_cast<unsigned char>(text[pos++]);
    int extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0) return false;
    u = extra == 0 ? lead : lead & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        if (pos >= text.size() || (static_cast<unsigned char>(text[pos]) & 0xC0) != 0x80) return false;
        u = (u << 6) | (static_cast<unsigned char>(text[pos++]) & 0x3F);
    }
    return true;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The contents of one quoted PO string ("..." with C escapes). False when the
// line is no such string.
bool Unquote(std::string_view line, std::string& out) {
    const std::size_t first = line.find('"');
    const std::size_t last = line.rfind('"');
    if (first == std::string_view::npos || last == first) return false;
    for (std::size_t i = first + 1; i < last; ++i) {
        const char c = line[i];
        if (c != '\\') {
            out += c;
            continue;
        }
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
                int value = 0, digits = 0;
                while (i + 1 < last && HexValue(line[i + 1]) >= 0) value = value * 16 + HexValue(line[++i]), ++digits;
                if (digits == 0) return false;
                out += static_cast<char>(value);
                break;
            }
            default:
                if (e >= '0' && e <= '7') {
                    int value = e - '0';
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
    Field field = Field::none;
    PoEntry entry;
    bool haveEntry = false;
    bool fuzzyNext = false;
    const auto finish = [&] {
        if (haveEntry && !entry.msgid.empty()) file.entries.push_back(entry);
        entry = PoEntry{};
        haveEntry = false;
        field = Field::none;
    };
    const auto fail = [&](int line, const std::string& message) {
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
            if (field == Field::msgstr) finish();
            if (line.find("fuzzy") != std::string_view::npos) fuzzyNext = true;
            continue;
        }
        if (line.front() == '#') {
            if (field == Field::msgstr) finish();
            continue;
        }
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
            if (field != Field::msgctxt) finish();
            haveEntry = true;
            entry.line = lineNumber;
            entry.fuzzy = fuzzyNext;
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
            std::string& target = field == Field::msgctxt ? entry.msgctxt : field == Field::msgid ? entry.msgid : entry.msgstr;
            if (field == Field::none || !Unquote(line, target)) return fail(lineNumber, "a string outside an entry");
            continue;
        }
        return fail(lineNumber, "not a PO line");
    }
    finish();
    return file;
}

bool Utf8ToCp437(std::string_view utf8, std::string& cp437, char32_t* bad) {
    cp437.clear();
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t u = 0;
        if (!NextUtf8(utf8, pos, u)) {
            if (bad) *bad = 0xFFFD;
            return false;
        }
        int code = -1;
        if (u >= 0x20 && u < 0x7F) code = static_cast<int>(u);
        for (int c = 1; code < 0 && c < 256; ++c) {
            if (kCp437[c] == u) code = c;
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
    AppendUtf8(out, kCp437[c]);
    return out;
}

std::string SourceForXgettext(std::string_view source) {
    const auto at = [&](std::size_t k) { return k < source.size() ? source[k] : '\0'; };
    std::string out;
    out.reserve(source.size());
    for (std::size_t i = 0; i < source.size(); ++i) {
        // Exactly two hex digits: C reads every hex digit that follows into the escape.
        const bool escape = at(i) == '\\' && at(i + 1) == 'x' && HexValue(at(i + 2)) >= 0 &&
                            HexValue(at(i + 3)) >= 0 && HexValue(at(i + 4)) < 0 && (at(i + 2) != '0' || at(i + 3) != '0') && (i == 0 || at(i - 1) != '\\');
        if (escape) {
            out += Cp437ToUtf8(static_cast<unsigned char>(HexValue(at(i + 2)) * 16 + HexValue(at(i + 3))));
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
            std::snprintf(buffer, sizeof buffer, "\\%03o", c);
            out += buffer;
        }
    }
    return out + "\"";
}

}  // namespace langgen
