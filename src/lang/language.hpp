// The languages the program speaks, and which one a command line or the
// environment asks for.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

// Language, kLanguageCount, kCodes and kNames, made from cmake/Languages.cmake.
#include "lang/language_list.hpp"

namespace lang {

// English is the sources' own language: it has no catalogue, and the
// lookups and the choice fall back to it as Language 0.
static_assert(kCodes[0] == "en", "English comes first");
static_assert([] {
    for (std::size_t i = 0; i < kCodes.size(); ++i) {
        if (kCodes[i].size() != 2) return false;
        for (std::size_t j = 0; j < i; ++j) {
            if (kCodes[j] == kCodes[i]) return false;
        }
    }
    return true;
}(), "every language has a code of two letters of its own");

// "en, de, fr, es": for messages that name the languages there are.
std::string_view CodeList();

std::string_view CodeOf(Language language);

// The language of a code as --lang takes it ("de") or of a locale name as the
// environment holds it ("de_AT.UTF-8", "fr_CA", "es-419", "de@euro"); the
// language part alone counts, in either case. nullopt when there is none of
// ours in it.
std::optional<Language> FromCode(std::string_view code);

// The language the environment asks for, as gettext programs choose theirs:
// the locale is the first of LC_ALL, LC_MESSAGES and LANG that is set and not
// empty; when it is C or POSIX ("C.UTF-8" too) or there is none, English.
// Else the first entry of LANGUAGE's list ("fr:de", "pt_BR:es") that is one
// of ours decides (English among them), then the locale's own language; a
// locale of another language ("ja_JP.UTF-8") is English.
Language FromEnvironment(const char* language, const char* lcAll, const char* lcMessages, const char* lang);

// The same, read from the process's environment.
Language FromEnvironment();

}  // namespace lang
