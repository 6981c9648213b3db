// The texts the program shows, in the chosen language.
//
// Every such text is written in English in the source and marked with Tr, the
// one name xgettext looks for: Tr("Quit"), or Tr("side", "right") where the
// same English needs another word elsewhere (a context, as gettext's msgctxt
// tells translators which "right" it is). A Text can sit in a
// constexpr table; read as a string_view it is the chosen language's text,
// looked up in the built-in catalogues, or the English itself in English and
// wherever a catalogue lacks it. English texts are code page 437 bytes; the
// translations are UTF-8 (gfx::setcharset).
#pragma once

#include <string_view>

#include "lang/language.hpp"

namespace lang {

struct Text {
    std::string_view english;
    std::string_view context = {};  // empty: none

    // The chosen language's text; implicit, so that a marked text goes
    // wherever a string_view does.
    operator std::string_view() const;  // NOLINT(google-explicit-constructor)

    // The same, as a C string (a format for snprintf).
    const char* c_str() const;
};

constexpr Text Tr(std::string_view english) { return Text{english}; }
constexpr Text Tr(std::string_view context, std::string_view english) { return Text{english, context}; }

// The translation of english into the chosen language; english itself in
// English or when the catalogue has none.
std::string_view Translate(std::string_view english);

// The translation into a given language, for the tests and the tools.
std::string_view TranslateInto(Language language, std::string_view english, std::string_view context = {});

// The language the program shows; English until chosen.
void Choose(Language language);
Language Chosen();

}  // namespace lang
