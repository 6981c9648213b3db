// Which language a code or the environment asks for.
#include "lang/language.hpp"

#include <array>
#include <cstdlib>

namespace lang {

namespace {

// Turns a language code or the locale settings into a Language by matching against kCodes, whose
// index is the enum's value. The four-argument FromEnvironment settles which locale counts, then
// hands the LANGUAGE entries and last the locale itself to FromCode. An unknown code travels as
// nullopt and becomes English only at the end.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The codes joined by ", ", each of two letters.
constexpr std::array<char, 4 * kLanguageCount - 2> kCodeList = [] {
    // Two letters per code and two characters between codes fill the array exactly, 14 for four
    // languages, leaving no terminating zero.
    std::array<char, 4 * kLanguageCount - 2> list{};
    std::size_t at = 0;
    for (std::size_t i = 0; i < kCodes.size(); ++i) {
        if (i > 0) list[at++] = ',', list[at++] = ' ';
        list[at++] = kCodes[i][0];
        list[at++] = kCodes[i][1];
    }
    return list;
}();

}  // namespace

std::string_view CodeList() { return {kCodeList.data(), kCodeList.size()}; }

std::string_view CodeOf(Language language) { return kCodes[static_cast<std::size_t>(language)]; }

std::optional<Language> FromCode(std::string_view code) {
    // The language part ends at the territory, the encoding or the modifier.
    const std::size_t end = code.find_first_of("_-.@");
    const std::string_view part = code.substr(0, end);
    // Guards the two index reads below: "de_AT" is cut to "de" and passes, while an empty part or
    // "deu" stops here.
    if (part.size() != 2) return std::nullopt;
    for (std::size_t i = 0; i < kCodes.size(); ++i) {
        if (Lower(part[0]) == kCodes[i][0] && Lower(part[1]) == kCodes[i][1]) return static_cast<Language>(i);
    }
    return std::nullopt;
}

namespace {

bool Set(const char* value) { return value != nullptr && *value != '\0'; }

// "C", "POSIX", or C with an encoding or a modifier ("C.UTF-8").
bool IsCLocale(std::string_view locale) {
    return locale == "POSIX" || locale == "C" || locale.starts_with("C.") || locale.starts_with("C@");
}

}  // namespace

Language FromEnvironment(const char* language, const char* lcAll, const char* lcMessages, const char* lang) {
    const char* locale = nullptr;
    for (const char* value : {lcAll, lcMessages, lang}) {
        if (Set(value)) {
            locale = value;
            break;
        }
    }
    // Comes before LANGUAGE is looked at, so a C locale gives English whatever that list holds.
    if (locale == nullptr || IsCLocale(locale)) return Language::en;
    if (Set(language)) {
        std::string_view list = language;
        while (!list.empty()) {
            const std::size_t colon = list.find(':');
            if (const auto chosen = FromCode(list.substr(0, colon))) return *chosen;
            // The last entry has no colon and must empty the list: npos + 1 wraps to 0, which
            // would keep the same list and loop forever.
            list = colon == std::string_view::npos ? std::string_view{} : list.substr(colon + 1);
        }
    }
    return FromCode(locale).value_or(Language::en);
}

Language FromEnvironment() {
    return FromEnvironment(std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                           std::getenv("LANG"));
}

}  // namespace lang
