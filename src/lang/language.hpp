// The languages the program speaks, and which one a command line or the
// environment asks for.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace lang {

enum class Language : std::uint8_t { en, de, fr, es };

inline constexpr int kLanguageCount = 4;

// The two-letter codes, in the order of Language.
inline constexpr std::array<std::string_view, kLanguageCount> kCodes = {"en", "de", "fr", "es"};

// "en, de, fr, es": for messages that name the languages there are.
std::string_view CodeList();

std::string_view CodeOf(Language language);

// The language of a code as --lang takes it ("de") or of a locale name as the
// environment holds it ("de_AT.UTF-8", "fr_CA", "es-419", "de@euro"); the
// language part alone counts, in either case. nullopt when there is none of
// ours in it.
std::optional<Language> FromCode(std::string_view code);

// The language of the environment's locale, in POSIX order: the first of
// LC_ALL, LC_MESSAGES and LANG that is set and not empty decides; a locale of
// another language ("C", "POSIX", "ja_JP.UTF-8") or none at all is English.
Language FromEnvironment(const char* lcAll, const char* lcMessages, const char* lang);

// The same, read from the process's environment.
Language FromEnvironment();

}  // namespace lang
