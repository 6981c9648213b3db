// Which language the program shows: from --lang, from the environment in
// POSIX order, and the texts looked up in it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "lang/language.hpp"
#include "lang/text.hpp"
#include "run_program.hpp"

namespace {

using lang::Language;

TEST(Choice, LocaleNamesAndTheirOrder) {
    struct Case {
        const char* language;  // LANGUAGE
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        Language expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, nullptr, Language::en},
        {nullptr, nullptr, nullptr, "de_AT.UTF-8", Language::de},
        {nullptr, nullptr, nullptr, "fr_CA", Language::fr},
        {nullptr, nullptr, nullptr, "es-419", Language::es},
        {nullptr, nullptr, nullptr, "de@euro", Language::de},
        {nullptr, nullptr, nullptr, "DE_de", Language::de},
        {nullptr, nullptr, nullptr, "deu", Language::en},          // not a two-letter code
        {nullptr, nullptr, nullptr, "ja_JP.UTF-8", Language::en},  // a language there is no catalogue for
        {nullptr, nullptr, "fr_FR.UTF-8", "de_DE.UTF-8", Language::fr},
        {nullptr, "C", "fr_FR.UTF-8", "de_DE.UTF-8", Language::en},  // LC_ALL decides, even for English
        {nullptr, "", "", "es_ES", Language::es},                     // empty ones count as unset
        {nullptr, "POSIX", nullptr, "de_DE", Language::en},
        // LANGUAGE, a list, comes first: its first entry that is one of ours.
        {"fr:de", nullptr, nullptr, "es_ES.UTF-8", Language::fr},
        {"de", "fr_FR.UTF-8", nullptr, nullptr, Language::de},
        {"pt_BR:it:es", nullptr, nullptr, "de_DE.UTF-8", Language::es},
        {"en:de", nullptr, nullptr, "fr_FR.UTF-8", Language::en},  // English is one of ours
        {":de_CH:", nullptr, nullptr, "fr_FR", Language::de},      // empty entries are skipped
        {"pt:it", nullptr, nullptr, "fr_FR", Language::fr},        // none of ours: the locale decides
        {"pt", nullptr, nullptr, "ja_JP.UTF-8", Language::en},
        {"", nullptr, nullptr, "es_ES", Language::es},
        // ... unless the locale is C or POSIX, or there is none: then it is ignored.
        {"de", nullptr, nullptr, nullptr, Language::en},
        {"de", "C", nullptr, "fr_FR", Language::en},
        {"fr", nullptr, "POSIX", nullptr, Language::en},
        {"es", nullptr, nullptr, "C.UTF-8", Language::en},
        {"fr", "", "", "C", Language::en},
        {"de:fr", nullptr, "ja_JP.UTF-8", "C", Language::de},  // a locale of another language is no C
    };
    const auto shown = [](const char* value) { return value ? std::string("\"") + value + "\"" : std::string("-"); };
    for (const Case& c : cases) {
        EXPECT_EQ(lang::FromEnvironment(c.language, c.lcAll, c.lcMessages, c.lang), c.expected)
            << shown(c.language) << " " << shown(c.lcAll) << " " << shown(c.lcMessages) << " " << shown(c.lang);
    }
}

TEST(Choice, TextsInTheChosenLanguage) {
    const lang::Text quit = lang::Tr("CONFIRM ! ");
    EXPECT_EQ(std::string_view(quit), "CONFIRM ! ");
    lang::Choose(Language::de);
    EXPECT_EQ(std::string_view(quit), "BESTÄTIGEN! ");
    EXPECT_EQ(lang::Translate("no such text"), "no such text");  // English where the catalogue has none
    lang::Choose(Language::en);
    EXPECT_EQ(lang::TranslateInto(Language::fr, "FOOTWALL"), "MUR");
    EXPECT_EQ(lang::TranslateInto(Language::es, "FOOTWALL"), "BLOQUE DE MURO");
    // One English word, two translations by context.
    EXPECT_EQ(lang::TranslateInto(Language::de, "right"), "richtig");
    EXPECT_EQ(lang::TranslateInto(Language::de, "right", "side"), "rechts");
    EXPECT_EQ(lang::TranslateInto(Language::de, "right", "no such context"), "right");
}

// The program's screen after the title, with the given arguments and environment.
std::string FirstScreen(const std::string& name, std::vector<std::string> extra, std::vector<std::string> env) {
    testing_support::RunSpec spec;
    spec.keys = "x snap:dip.png";
    spec.extra = std::move(extra);
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const bool given = std::any_of(env.begin(), env.end(), [&](const std::string& e) { return e.starts_with(std::string(variable) + "="); });
        if (!given) spec.unsetEnv.push_back(variable);  // the test's own C locale too
    }
    spec.env = std::move(env);
    const auto run = testing_support::RunProgram(name, spec);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    std::ifstream in(run.dir / "dip.png", std::ios::binary);
    const std::string png{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_FALSE(png.empty()) << name;
    return std::to_string(std::hash<std::string>{}(png));  // short in a failure's message
}

TEST(Choice, CommandLineAndEnvironment) {
    const std::string english = FirstScreen("lang_none", {}, {});
    const std::string german = FirstScreen("lang_de", {"--lang", "de"}, {});
    EXPECT_NE(german, english);
    EXPECT_EQ(FirstScreen("lang_env_de", {}, {"LANG=de_DE.UTF-8"}), german);
    EXPECT_EQ(FirstScreen("lang_env_c", {}, {"LC_ALL=C", "LANG=de_DE.UTF-8"}), english);
    EXPECT_EQ(FirstScreen("lang_en_over_env", {"--lang=en"}, {"LANG=fr_FR.UTF-8"}), english);
    const std::string french = FirstScreen("lang_fr", {"--lang=fr"}, {});
    EXPECT_NE(french, german);
    EXPECT_EQ(FirstScreen("lang_de_locale_name", {"--lang", "de_AT.UTF-8"}, {}), german);
    EXPECT_EQ(FirstScreen("lang_env_list", {}, {"LANGUAGE=fr:de", "LANG=es_ES.UTF-8"}), french);
    EXPECT_EQ(FirstScreen("lang_env_list_c", {}, {"LANGUAGE=fr:de", "LANG=C"}), english);
    EXPECT_EQ(FirstScreen("lang_over_list", {"--lang", "DE"}, {"LANGUAGE=fr"}), german);
}

TEST(Choice, AnUnknownLanguageNamesTheOnesThereAre) {
    testing_support::RunSpec spec;
    spec.extra = {"--lang", "it"};
    const auto run = testing_support::RunProgram("lang_unknown", spec);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.errors, "faultblock: --lang needs one of en, de, fr, es, not \"it\" (try --help)\n");
}

}  // namespace
