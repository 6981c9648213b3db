// mangen's Markdown reader and its two writers: the roff of the manual page
// and the plain text of --help.
#include "mangen.hpp"

#include <array>
#include <cstdio>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace mangen {

namespace {


// ManPage walks these pairs in order and looks each `readme` title up by exact match, so renaming
// a README heading without changing its entry here makes the page fail with an error.
struct ManSection {
    std::string_view man;     // the manual page's section heading
    std::string_view readme;  // the README heading it is made from
};

// In the order of the manual page; DESCRIPTION is the README's introduction.
constexpr std::array<ManSection, 11> kSections = {{
    {"DESCRIPTION", "faultblock"},
    {"OPTIONS", "Command-line options"},
    {"KEYS", "Using the program"},
    {"PRACTICE AND WORKSHEETS", "Practice and worksheets"},
    {"KEY SCRIPTS", "Key scripts and headless pictures"},
    {"LANGUAGES", "Languages"},  // up to its first subsection: what is translated and how one is chosen
    {"FILES", "Files"},
    {"ENVIRONMENT", "Environment"},
    {"EXIT STATUS", "Exit status"},
    {"EXAMPLES", "Examples"},
    {"SEE ALSO", "See also"},
}};
// Has to match the README title exactly. HelpText leaves the keys out without an error when it
// finds no such section, whereas ManPage reports it through kSections.
constexpr std::string_view kKeysHeading = "Using the program";
// Last column a wrapped --help line may fill, counted in characters rather than bytes.
constexpr std::size_t kHelpWidth = 79;
// Column where descriptions start. A term has two spaces before it and needs two after, so up to
// 21 columns of term share the line with their description.
constexpr std::size_t kHelpColumn = 25;

// substr clamps its length, so an `s` shorter than the prefix compares unequal instead of reading
// past the end.
bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// The result is a view into the argument, so the text behind it must outlive it. A carriage return
// is cut at the end only; newlines are kept.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

bool Blank(std::string_view line) { return Trim(line).empty(); }

// Titles compare exactly and the first match wins. The pointer refers into the vector and is valid
// only while that stays unchanged; null means no such section.
const Section* Find(const std::vector<Section>& sections, std::string_view title) {
    for (const Section& s : sections) {
        if (s.title == title) return &s;
    }
    return nullptr;
}

// --- roff ---------------------------------------------------------------

// One UTF-8 sequence starting at text[i] as a groff escape; advances i.
std::string Utf8Escape(std::string_view text, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte gives the number of continuation bytes; the next line keeps its payload bits
    // and the loop shifts in six more from each byte. C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9,
    // written \[u00E9].
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    unsigned code = extra == 3 ? lead & 0x07u : extra == 2 ? lead & 0x0Fu : extra == 1 ? lead & 0x1Fu : lead;
    // The bound on i stops a sequence cut off at the end of the text from being read past it.
    for (int k = 0; k < extra && i + 1 < text.size(); ++k) code = (code << 6) | (static_cast<unsigned char>(text[++i]) & 0x3Fu);
    ++i;
    std::array<char, 16> out{};
    std::snprintf(out.data(), out.size(), "\\[u%04X]", code);
    return out.data();
}

// Plain characters for roff: backslashes escaped, non-ASCII as named
// code points, and hyphens as minus signs inside code.
std::string RoffChars(std::string_view text, bool code) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (static_cast<unsigned char>(c) >= 0x80) {
            // Utf8Escape has already moved i past the whole sequence, hence the continue around
            // the ++i below.
            out += Utf8Escape(text, i);
            continue;
        }
        if (c == '\\') out += "\\e";
        else if (c == '-' && code) out += "\\-";
        else out += c;
        ++i;
    }
    return out;
}

// The underscore counts here but not in Placeholder, so a name like MY_VAR is taken as one word
// and stays bold instead of having its halves set in italics.
bool WordChar(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; }

// A word of capitals (N, FILE): a placeholder in an option's synopsis.
bool Placeholder(std::string_view word) {
    if (word.empty() || word[0] < 'A' || word[0] > 'Z') return false;
    for (const char c : word) {
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

// Code in bold; with placeholders, its words of capitals in italics.
std::string RoffCode(std::string_view code, bool placeholders) {
    // Without the flag everything is bold, which keeps names in capitals, such as keys or
    // environment variables, from being taken for placeholders.
    if (!placeholders) return "\\fB" + RoffChars(code, true) + "\\fR";
    std::string out;
    bool italic = false, open = false;
    // Each step takes a whole word or a single other character, and a font escape is written only
    // when the font changes. `--out FILE` becomes \fB\-\-out \fIFILE\fR.
    for (std::size_t i = 0; i < code.size();) {
        std::size_t j = i + 1;
        if (WordChar(code[i])) {
            while (j < code.size() && WordChar(code[j])) ++j;
        }
        const bool wordItalic = Placeholder(code.substr(i, j - i));
        if (!open || wordItalic != italic) {
            out += wordItalic ? "\\fI" : "\\fB";
            italic = wordItalic;
            open = true;
        }
        out += RoffChars(code.substr(i, j - i), true);
        i = j;
    }
    return out + "\\fR";
}

// Inline Markdown (`code`, **bold**, *emphasis*) to roff.
std::string RoffInline(std::string_view text, bool placeholders = false) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        // Code is tried before the stars, so stars between backticks reach RoffCode untouched.
        if (text[i] == '`') {
            const auto end = text.find('`', i + 1);
            if (end != std::string_view::npos) {
                out += RoffCode(text.substr(i + 1, end - i - 1), placeholders);
                i = end + 1;
                continue;
            }
        }
        if (text.substr(i, 2) == "**") {
            const auto end = text.find("**", i + 2);
            if (end != std::string_view::npos) {
                out += "\\fB" + RoffChars(text.substr(i + 2, end - i - 2), false) + "\\fR";
                i = end + 2;
                continue;
            }
        }
        // *emphasis*: a single star before a word, closed after one.
        if (text[i] == '*' && i + 1 < text.size() && text[i + 1] != ' ' && text[i + 1] != '*') {
            const auto end = text.find('*', i + 1);
            if (end != std::string_view::npos && text[end - 1] != ' ') {
                out += "\\fI" + RoffChars(text.substr(i + 1, end - i - 1), false) + "\\fR";
                i = end + 1;
                continue;
            }
        }
        // The search starts one past i, so a marker that opened nothing is written as plain text
        // and the loop still advances: in "2 * 3" the star is followed by a space and comes out as
        // it is.
        const auto next = text.find_first_of("`*", i + 1);
        const auto stop = next == std::string_view::npos ? text.size() : next;
        out += RoffChars(text.substr(i, stop - i), false);
        i = stop;
    }
    return out;
}

// Text lines as roff input lines: none may start with a control character.
std::string RoffLines(const std::string& text) {
    std::string out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // \& prints nothing but takes the first place on the line, so that a sentence starting
        // with a dot or an apostrophe isn't read as a request. The check runs per line because
        // joined paragraphs keep their line breaks.
        if (!line.empty() && (line[0] == '.' || line[0] == '\'')) out += "\\&";
        out += line + "\n";
    }
    return out;
}

// Splits a table row at its pipes, except those between backticks: "| `a|b` | text |" gives
// "`a|b`" and "text". The outer pipes go first, or they would add empty cells.
std::vector<std::string> Cells(std::string_view row) {
    std::vector<std::string> cells;
    row = Trim(row);
    if (StartsWith(row, "|")) row.remove_prefix(1);
    if (!row.empty() && row.back() == '|') row.remove_suffix(1);
    std::size_t start = 0;
    bool inCode = false;
    for (std::size_t i = 0; i <= row.size(); ++i) {
        if (i < row.size() && row[i] == '`') inCode = !inCode;
        // The end of the row closes the last cell, so even an empty row yields one cell; callers
        // rely on this when they take row[0] unchecked.
        if (i == row.size() || (row[i] == '|' && !inCode)) {
            cells.emplace_back(Trim(row.substr(start, i - start)));
            start = i + 1;
        }
    }
    return cells;
}

// True when nothing but pipes, dashes, colons and blanks is left, as in "|---|:--|". A blank line
// passes too, so callers first make sure the line starts with a pipe.
bool TableSeparator(std::string_view row) { return Trim(row).find_first_not_of("|-: ") == std::string_view::npos; }

// The body rows of the first table in the section.
std::vector<std::vector<std::string>> TableRows(const Section& section) {
    std::vector<std::vector<std::string>> rows;
    bool inTable = false;
    for (const std::string& line : section.lines) {
        const bool tableLine = StartsWith(Trim(line), "|");
        // The first line that is not part of the table ends the search, so later tables in the
        // section are ignored.
        if (inTable && !tableLine) break;
        if (!tableLine) continue;
        if (!inTable) {
            inTable = true;  // the header row
            continue;
        }
        if (!TableSeparator(line)) rows.push_back(Cells(line));
    }
    return rows;
}

// Each pass of the loop handles one block, recognised by its first line, and leaves i on the line
// after it. `optionTable` makes the first cells of tables show their placeholders in italics.
std::string SectionToRoff(const Section& section, bool optionTable) {
    std::string out;
    const auto& lines = section.lines;
    std::size_t i = 0;
    // Indented lines count as code only after a blank line or at the start of the section;
    // directly after other text they are taken as a paragraph.
    bool blankBefore = true;
    while (i < lines.size()) {
        const std::string& line = lines[i];
        if (Blank(line)) {
            blankBefore = true;
            ++i;
            continue;
        }
        // A picture is the README's alone: the page has no room for it.
        if (StartsWith(line, "![")) {
            ++i;
            continue;
        }
        if (StartsWith(Trim(line), "|")) {
            bool header = true;
            for (; i < lines.size() && StartsWith(Trim(lines[i]), "|"); ++i) {
                if (header || TableSeparator(lines[i])) {
                    header = false;
                    continue;
                }
                const auto cells = Cells(lines[i]);
                // Each body row becomes a tagged paragraph: the first cell is the tag and the
                // second the text under it. Further cells are dropped.
                out += ".TP\n" + RoffLines(RoffInline(cells.empty() ? "" : cells[0], optionTable));
                out += RoffLines(cells.size() > 1 ? RoffInline(cells[1]) : "");
            }
        } else if (blankBefore && StartsWith(line, "    ")) {
            out += ".PP\n.RS 4\n.nf\n";
            for (; i < lines.size() && (StartsWith(lines[i], "    ") || Blank(lines[i])); ++i) {
                if (Blank(lines[i]) && (i + 1 == lines.size() || !StartsWith(lines[i + 1], "    "))) break;
                out += RoffLines(RoffChars(std::string_view(lines[i]).substr(4), true));
            }
            out += ".fi\n.RE\n";
        } else if (StartsWith(line, "- ")) {
            std::string item = line.substr(2);
            // Continuation lines are indented by at least two spaces; a blank line or a new "- "
            // ends the item. They are joined by newlines, so markup may span them.
            for (++i; i < lines.size() && StartsWith(lines[i], "  ") && !Blank(lines[i]); ++i)
                item += "\n" + std::string(Trim(lines[i]));
            // "- `NAME`: text" is a tagged paragraph, other items are bullets.
            const auto colon = item.find("`:");
            // For "`NAME`: text" colon is 5: the tag takes 6 characters, closing backtick
            // included, and the text starts at 7, past the colon.
            if (StartsWith(item, "`") && colon != std::string::npos) {
                out += ".TP\n" + RoffLines(RoffInline(item.substr(0, colon + 1)));
                out += RoffLines(RoffInline(std::string(Trim(item.substr(colon + 2)))));
            } else {
                out += ".IP \\(bu 2\n" + RoffLines(RoffInline(item));
            }
            blankBefore = false;
            continue;
        } else {
            std::string paragraph;
            // The paragraph also ends where a table or a list starts without a blank line between.
            for (; i < lines.size() && !Blank(lines[i]) && !StartsWith(Trim(lines[i]), "|") &&
                   !StartsWith(lines[i], "- ");
                 ++i)
                paragraph += (paragraph.empty() ? "" : "\n") + std::string(Trim(lines[i]));
            out += ".PP\n" + RoffLines(RoffInline(paragraph));
        }
        blankBefore = false;
    }
    return out;
}

// --- plain text ---------------------------------------------------------

std::string Plain(std::string_view text) {
    // Drops backticks and double stars wherever they stand, paired or not; a single star is kept.
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '`') continue;
        if (text.substr(i, 2) == "**") {
            ++i;
            continue;
        }
        out += text[i];
    }
    return out;
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so each character is taken as
// one column wide.
std::size_t Columns(std::string_view s) {
    std::size_t n = 0;
    for (const char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

// "  TERM   description", the description wrapped under its column.
std::string HelpEntry(const std::string& term, const std::string& text) {
    std::string out = "  " + term;
    std::size_t column = Columns(out);
    auto newLine = [&] {
        out += "\n" + std::string(kHelpColumn, ' ');
        column = kHelpColumn;
    };
    // Also keeps the subtraction below from wrapping around, as it is unsigned: after newLine the
    // column equals kHelpColumn and the padding is empty.
    if (column + 2 > kHelpColumn) newLine();
    out += std::string(kHelpColumn - column, ' ');
    column = kHelpColumn;
    std::istringstream words(text);
    std::string word;
    bool first = true;
    while (words >> word) {
        // The 1 is the space before the word; a word ending exactly at kHelpWidth still fits.
        // Words are not split, so one wider than the description column runs over.
        if (!first && column + 1 + Columns(word) > kHelpWidth) newLine();
        else if (!first) {
            out += ' ';
            ++column;
        }
        out += word;
        column += Columns(word);
        first = false;
    }
    return out + "\n";
}

// The tables of a section, each with the bold words of the paragraph that leads into it.
struct LedTable {
    std::string lead;
    std::vector<std::vector<std::string>> rows;
};

// Unlike TableRows, takes every table of the section. The lead stays in force until another line
// starts with bold text, so two tables in a row share it.
std::vector<LedTable> LedTables(const Section& section) {
    std::vector<LedTable> tables;
    std::string lead;
    bool inTable = false;
    for (const std::string& line : section.lines) {
        const std::string_view text = Trim(line);
        if (!StartsWith(text, "|")) {
            inTable = false;
            // The search starts at 2 to skip the opening stars: "**Quiz** keys" finds 6 and gives
            // "Quiz". The closing stars must be on the same line.
            const std::size_t end = text.find("**", 2);
            if (StartsWith(text, "**") && end != std::string_view::npos) lead = std::string(text.substr(2, end - 2));
            continue;
        }
        if (!inTable) {
            inTable = true;  // the header row
            tables.push_back({lead, {}});
        } else if (!TableSeparator(line)) {
            tables.back().rows.push_back(Cells(line));
        }
    }
    return tables;
}

// Writes one literal per line of text, which the compiler joins again. Quotes and backslashes are
// escaped and other bytes copied as they are; text ending in a newline leaves an empty literal
// last.
std::string CppString(std::string_view text) {
    std::string out = "        \"";
    for (const char c : text) {
        if (c == '\n') {
            out += "\\n\"\n        \"";
        } else {
            if (c == '"' || c == '\\') out += '\\';
            out += c;
        }
    }
    out += "\"";
    return out;
}

}  // namespace

// A "#" in the first column starts a section whatever the heading's level, so a subsection's lines
// belong to it and not to its parent. Lines before the first heading are dropped.
std::vector<Section> ReadSections(std::istream& in) {
    std::vector<Section> sections;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (StartsWith(line, "#")) {
            const auto text = line.find_first_not_of('#');
            sections.push_back({std::string(Trim(std::string_view(line).substr(text))), {}});
        } else if (!sections.empty()) {
            sections.back().lines.push_back(line);
        }
    }
    return sections;
}

// To be called before ManPage and HelpText: both dereference the options section without checking
// for null.
bool HasOptionsTable(const std::vector<Section>& sections) {
    const Section* options = Find(sections, kOptionsHeading);
    return options != nullptr && !TableRows(*options).empty();
}

std::string ManPage(const std::vector<Section>& sections, std::string_view version, std::string_view month,
                    std::string_view summary, std::string& error) {
    std::string out = ".TH FAULTBLOCK 1 \"" + std::string(month) + "\" \"faultblock " + std::string(version) +
                      "\" \"User Commands\"\n";
    std::string name(summary);
    // The summary follows "faultblock \-" in the NAME line, so its first letter is made lower
    // case, ASCII capitals only.
    if (!name.empty() && name[0] >= 'A' && name[0] <= 'Z') name[0] = static_cast<char>(name[0] - 'A' + 'a');
    out += ".SH NAME\nfaultblock \\- " + RoffChars(name, false) + "\n";
    out += ".SH SYNOPSIS\n.B faultblock\n";
    const Section* options = Find(sections, kOptionsHeading);
    // One bracketed option per row of the options table, from its first cell.
    for (const auto& row : TableRows(*options)) out += "[" + RoffInline(row[0], true) + "]\n";
    for (const ManSection& s : kSections) {
        const Section* section = Find(sections, s.readme);
        if (section == nullptr) {
            error = "README has no section \"" + std::string(s.readme) + "\"";
            // The part of the page already built is thrown away, so a caller never gets half of
            // one. On success `error` is left as it was.
            return {};
        }
        out += ".SH " + std::string(s.man) + "\n" + SectionToRoff(*section, s.readme == kOptionsHeading);
    }
    return out;
}

std::string HelpText(const std::vector<Section>& sections, std::string_view version, std::string_view summary) {
    std::string out = "faultblock " + std::string(version) + ": " + std::string(summary) + ".\n";
    out += "usage: faultblock [OPTION]...\n\n";
    // Find's result is used unchecked, which HasOptionsTable must have confirmed beforehand.
    for (const auto& row : TableRows(*Find(sections, kOptionsHeading)))
        out += HelpEntry(Plain(row[0]), row.size() > 1 ? Plain(row[1]) : "");
    // The keys of the two modes, as the README's tables give them.
    if (const Section* keys = Find(sections, kKeysHeading)) {
        for (const LedTable& table : LedTables(*keys)) {
            out += "\n" + Plain(table.lead) + ":\n";
            for (const auto& row : table.rows) out += HelpEntry(Plain(row[0]), row.size() > 1 ? Plain(row[1]) : "");
        }
    }
    out += "\nThe keys, key scripts, files and exit codes: man faultblock\n";
    return out;
}

// The generated function returns a view of a string literal, which lasts for the whole run of the
// program.
std::string HelpSource(std::string_view helpText) {
    return "// Generated by faultblock_mangen from README.md.\n"
           "#include \"shell/options.hpp\"\n\n"
           "namespace shell {\n\n"
           "std::string_view HelpText() {\n    return\n" +
           CppString(helpText) + ";\n}\n\n}  // namespace shell\n";
}

}  // namespace mangen
