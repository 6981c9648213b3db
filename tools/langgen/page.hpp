// The web page's side of the translations: the list of the page's own texts
// (assets/web/page_texts.txt), their translations in the PO files, and the
// JavaScript and HTML that langgen writes from them into the site.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "po.hpp"

namespace langgen {

// The context of the page's texts in the PO files: they are the page's, not
// the program's built-in catalogues'.
inline constexpr std::string_view kPageContext = "page";

// The page's keys table row for F9: this text of the list, filled with the
// views' names (scene::kViews) in the order F9 turns to them.
inline constexpr std::string_view kViewsForm = "the views: %s";

struct PageText {
    std::string english;  // UTF-8
    int line = 0;
};

struct PageTexts {
    std::vector<PageText> texts;  // in the list's order
    std::string error;            // "line N: ..." when the list is not as it should be
};

// The list: one text a line, in English as the page's lookup sees it (single
// blanks, none at either end), "$1", "$2"... for the parts that vary, in
// order; lines that start with '#' are comments ("# TRANSLATORS: ..." a note
// for the text after it), blank lines are left out.
PageTexts ParsePageTexts(std::string_view list);

// The list as xgettext reads it, line for line: each text marked as
// Tr("page", "..."), each comment a // comment.
std::string PageTextsForXgettext(std::string_view list);

// A translated, not fuzzy entry's msgstr; empty when there is none.
std::string_view Lookup(const PoFile& po, std::string_view context, std::string_view msgid);

// Whether a catalogue's entry is for the page alone, so that the program's
// built-in catalogues leave it out: the page's texts (context "page") and the
// views' names (scene::kViews), which only the page shows.
bool IsThePagesAlone(const PoEntry& entry);

// The views' names, each in a language (UTF-8), in the order F9 shows them:
// from the view after "off" round to "off". Without a catalogue, English.
std::vector<std::string> ViewNames(const PoFile* po);

// form with its %s replaced by the names, joined by ", ".
std::string ViewsRow(std::string_view form, const std::vector<std::string>& names);

// A JavaScript string literal of UTF-8 text, in single quotes.
std::string JsLiteral(std::string_view utf8);

// Text for an HTML element's content: &, < and > escaped.
std::string HtmlText(std::string_view text);

struct PageLanguage {
    std::string_view code;
    std::string_view name;  // in itself
    const PoFile* po;       // null for English
};

// The object lang.js reads: {languages, names, texts}, texts mapping each
// English text to its translations (the languages that have one).
std::string PageScriptData(const PageTexts& list, const std::vector<PageLanguage>& languages);

}  // namespace langgen
