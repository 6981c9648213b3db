// The page's texts: reading their list, finding their translations, and
// writing them as JavaScript for the page's lang.js.
#include "page.hpp"

#include <cstdio>
#include <set>

#include "scene/view_table.hpp"

namespace langgen {

namespace {

// The lines of text, without their line ends.
std::vector<std::string_view> Lines(std::string_view text) {
    // Blank lines stay as empty views, so a caller that counts gets the text's own line numbers:
    // "a\n\nb\n" gives "a", "" and "b". The views point into text, whose buffer must outlive them.
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        // With no line end left, end is npos and end + 1 would wrap to 0: nothing would be removed
        // and the loop would not end.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool IsBlankLine(std::string_view line) {
    // An empty line counts as blank too, so a caller that asks this first may then use
    // line.front().
    for (const char c : line) {
        if (!IsBlank(c)) return false;
    }
    return true;
}

// Why a text cannot stand in the list, or empty.
std::string Fault(std::string_view text) {
    // front() and back() need a text that is not empty: ParsePageTexts passes over blank lines
    // before it asks.
    if (IsBlank(text.front()) || IsBlank(text.back())) return "a blank at an end of the text";
    if (text.find("  ") != std::string_view::npos || text.find('\t') != std::string_view::npos)
        return "more than one blank in a row (the page collapses them)";
    // The parts that vary: $1, $2, ... each once, in the order of their numbers.
    char next = '1';
    // A "$" with no digit after it is plain text. "$2 of $1" is refused at its first part, as next
    // is still '1' there; "$0" and a second "$1" are refused the same way.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '$' || text[i + 1] < '0' || text[i + 1] > '9') continue;
        if (text[i + 1] != next) return std::string("$") + text[i + 1] + " where $" + next + " comes next";
        if (++next > '9') return "more than nine parts that vary";
    }
    return {};
}

// The English of a marked text (code page 437 bytes) in UTF-8.
std::string EnglishOf(std::string_view cp437) {
    std::string utf8;
    for (const char c : cp437) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) utf8 += c;
        else utf8 += Cp437ToUtf8(byte);
    }
    return utf8;
}

}  // namespace

PageTexts ParsePageTexts(std::string_view list) {
    PageTexts result;
    std::set<std::string_view> seen;
    int number = 0;
    for (const std::string_view line : Lines(list)) {
        ++number;
        // The blank test comes first because front() needs a character. A '#' counts only in the
        // first column: " # note" goes on to Fault and is refused for its leading blank.
        if (IsBlankLine(line) || line.front() == '#') continue;
        // The first fault ends the reading. texts then holds only what came before it, so a caller
        // must look at error first, as ReadPageTexts does.
        if (const std::string fault = Fault(line); !fault.empty()) {
            result.error = "line " + std::to_string(number) + ": " + fault;
            return result;
        }
        if (!seen.insert(line).second) {
            result.error = "line " + std::to_string(number) + ": the text is in the list already";
            return result;
        }
        result.texts.push_back({std::string(line), number});
    }
    return result;
}

std::string PageTextsForXgettext(std::string_view list) {
    std::string out;
    for (const std::string_view line : Lines(list)) {
        if (IsBlankLine(line)) {
            // nothing: a blank line
        } else if (line.front() == '#') {
            out += "//";
            out += line.substr(1);
        } else {
            out += "Tr(\"";
            out += kPageContext;
            out += "\", \"";
            // A quote or backslash in the text would end or change the string xgettext reads: say
            // "hi" becomes Tr("page", "say \"hi\"").
            for (const char c : line) {
                if (c == '"' || c == '\\') out += '\\';
                out += c;
            }
            out += "\")";
        }
        // Blank lines and comments get their line end here too, which keeps the line numbers equal
        // to the list's.
        out += '\n';
    }
    return out;
}

std::string_view Lookup(const PoFile& po, std::string_view context, std::string_view msgid) {
    for (const PoEntry& e : po.entries) {
        // The first match wins. The view returned points into po, which must stay alive and
        // unchanged while it is used. An untranslated entry gives an empty view, just as a missing
        // one does.
        if (!e.fuzzy && e.msgctxt == context && e.msgid == msgid) return e.msgstr;
    }
    return {};
}

bool IsThePagesAlone(const PoEntry& entry) {
    if (entry.msgctxt == kPageContext) return true;
    for (const scene::ViewRow& row : scene::kViews) {
        // The table's English is in code page 437 and the msgid in UTF-8, hence the conversion.
        // Context and text must both match: the same word under another context stays in the
        // built-in catalogues.
        if (entry.msgctxt == row.name.context && entry.msgid == EnglishOf(row.name.english)) return true;
    }
    return false;
}

std::vector<std::string> ViewNames(const PoFile* po) {
    std::vector<std::string> names;
    scene::View view = scene::View::off;
    // The test stands at the end because the round starts and stops at off; tested first, it would
    // give no names. NextView must lead back to off, or the loop does not end.
    do {
        view = scene::NextView(view);
        const lang::Text& name = scene::RowOf(view).name;
        const std::string english = EnglishOf(name.english);
        // Views are looked up under their own context, not "page". Each name falls back to English
        // by itself, so a partly translated catalogue gives a mixed list.
        const std::string_view translated = po ? Lookup(*po, name.context, english) : std::string_view();
        names.push_back(translated.empty() ? english : std::string(translated));
    } while (view != scene::View::off);
    return names;
}

std::string ViewsRow(std::string_view form, const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& name : names) {
        if (!joined.empty()) joined += ", ";
        joined += name;
    }
    std::string row(form);
    // Only the first %s is filled, and a form without one comes back unchanged. "the views: %s"
    // with the names "a" and "b" gives "the views: a, b".
    if (const std::size_t at = row.find("%s"); at != std::string::npos) row.replace(at, 2, joined);
    return row;
}

std::string JsLiteral(std::string_view utf8) {
    std::string out = "'";
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        // Where char is signed, the bytes of a UTF-8 sequence would be negative and fall under the
        // c < 0x20 case; unsigned, they are copied as they are.
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c == '\'' || c == '\\') {
            out += '\\';
            out += utf8[i];
        } else if (c == '\n') {
            out += "\\n";
        } else if (c < 0x20 || c == 0x7F) {
            // JavaScript's \x takes exactly two digits, so a digit that follows in the text is not
            // drawn into the escape.
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\x%02X", c);
            out += buffer;
        } else if (c == 0xE2 && i + 2 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) == 0x80 &&
                   (static_cast<unsigned char>(utf8[i + 2]) == 0xA8 || static_cast<unsigned char>(utf8[i + 2]) == 0xA9)) {
            // U+2028 and U+2029 end a line in older scripts' strings.
            out += static_cast<unsigned char>(utf8[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
            // The loop's own step passes the third byte of the sequence.
            i += 2;
        } else {
            out += utf8[i];
        }
    }
    return out + "'";
}

std::string HtmlText(std::string_view text) {
    std::string out;
    // One pass over the input, so the & of an entity just written is not escaped again.
    for (const char c : text) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else out += c;
    }
    return out;
}

std::string PageScriptData(const PageTexts& list, const std::vector<PageLanguage>& languages) {
    std::string out = "{\n    languages: [";
    for (std::size_t l = 0; l < languages.size(); ++l) out += (l ? ", " : "") + JsLiteral(languages[l].code);
    out += "],\n    names: {";
    for (std::size_t l = 0; l < languages.size(); ++l)
        out += (l ? ", " : " ") + JsLiteral(languages[l].code) + ": " + JsLiteral(languages[l].name);
    out += " },\n    texts: {\n";
    for (const PageText& text : list.texts) {
        // The views row is written filled in, as the page shows it.
        const bool views = text.english == kViewsForm;
        // The key is the filled English, as that is what the page shows, while the lookup below
        // needs the unfilled text, which is the msgid in the PO files.
        const std::string english = views ? ViewsRow(kViewsForm, ViewNames(nullptr)) : text.english;
        std::string forms;
        for (const PageLanguage& language : languages) {
            // A language without a catalogue is still in languages and names above; it just adds
            // no form here.
            if (!language.po) continue;
            const std::string_view form = Lookup(*language.po, kPageContext, text.english);
            if (form.empty()) continue;
            const std::string translated = views ? ViewsRow(form, ViewNames(language.po)) : std::string(form);
            forms += (forms.empty() ? " " : ", ") + JsLiteral(language.code) + ": " + JsLiteral(translated);
        }
        // A text without a translation gets no row at all. The comma after the last row is valid
        // in a JavaScript object.
        if (!forms.empty()) out += "      " + JsLiteral(english) + ": {" + forms + " },\n";
    }
    return out + "    },\n  }";
}

}  // namespace langgen
