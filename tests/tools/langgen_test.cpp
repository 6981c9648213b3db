// langgen's reading of PO files, its code page 437 conversions and the web
// page's texts, on small inputs.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "page.hpp"
#include "po.hpp"

namespace {

TEST(Langgen, ReadsEntriesAsGettextWritesThem) {
    // The text covers the header with its empty msgid, a comment and a flag line, strings
    // continued over several lines, escapes, a fuzzy entry, an untranslated one and an obsolete
    // "#~" one.
    const langgen::PoFile po = langgen::ParsePo(
        "# header\nmsgid \"\"\nmsgstr \"\"\n\"Language: de\\n\"\n\n"
        "#: src/a.cpp\n#, c-format\nmsgid \"DIP = %d%c\"\nmsgstr \"EINF. %d%c\"\n\n"
        "msgid \"\"\n\"two \"\n\"lines\"\nmsgstr \"zwei \\\"Zeilen\\\"\\t\\303\\244\"\n\n"
        "#, fuzzy\nmsgid \"old\"\nmsgstr \"alt\"\n\n"
        "msgid \"untranslated\"\nmsgstr \"\"\n\n"
        "#~ msgid \"gone\"\n#~ msgstr \"weg\"\n");
    ASSERT_EQ(po.error, "");
    // Neither the header nor the obsolete entry is kept, while the fuzzy and the untranslated ones
    // are. That leaves four, numbered from the first real message.
    ASSERT_EQ(po.entries.size(), 4u);
    EXPECT_EQ(po.entries[0].msgid, "DIP = %d%c");
    EXPECT_EQ(po.entries[0].msgstr, "EINF. %d%c");
    EXPECT_EQ(po.entries[1].msgid, "two lines");
    // The octal escapes \303\244 in the PO text become the two bytes C3 A4, the UTF-8 form of "ä".
    EXPECT_EQ(po.entries[1].msgstr, "zwei \"Zeilen\"\t\xC3\xA4");
    EXPECT_TRUE(po.entries[2].fuzzy);
    EXPECT_FALSE(po.entries[1].fuzzy);
    EXPECT_EQ(po.entries[3].msgstr, "");
    // The fuzzy flag comes before msgctxt here and must still reach the entry that the msgid
    // completes.
    const langgen::PoFile context = langgen::ParsePo("#, fuzzy\nmsgctxt \"side\"\nmsgid \"right\"\nmsgstr \"rechts\"\n");
    ASSERT_EQ(context.entries.size(), 1u);
    EXPECT_EQ(context.entries[0].msgctxt, "side");
    EXPECT_EQ(context.entries[0].msgid, "right");
    EXPECT_TRUE(context.entries[0].fuzzy);
    EXPECT_EQ(langgen::ParsePo("msgid \"a\"\nmsgid_plural \"as\"\n").error,
              "line 2: plural forms are not used by this program");
    EXPECT_EQ(langgen::ParsePo("msgid \"a\"\nnonsense\n").error, "line 2: not a PO line");
    // \x41 fits a byte, but \x100 is 256, one more than a byte holds. Only the line prefix is
    // compared, so the wording of this error is free to change.
    EXPECT_EQ(langgen::ParsePo("msgid \"a\"\nmsgstr \"\\x41\\x100\"\n").error.substr(0, 7), "line 2:");  // past a byte
}

TEST(Langgen, FormatDirectivesInOrder) {
    // "%%" prints a percent sign and takes no argument, so it is not listed. A directive is kept
    // whole, with its flags, width, precision and length, as in "%-5ld" and "%.*s".
    const struct {
        const char* text;
        std::vector<std::string> directives;
    } cases[] = {
        {"DIP = %d%c", {"%d", "%c"}},
        {"%s%s%s%n", {"%s", "%s", "%s", "%n"}},
        {"Help page %d is missing from %.*s", {"%d", "%.*s"}},
        {"100%% and %-5ld", {"%-5ld"}},
        {"Playing the link: $1%", {}},  // a "%" that starts no directive is text
        {"$1 %", {}},
        {"% d with a space", {"% d"}},  // as printf reads it
    };
    for (const auto& c : cases) EXPECT_EQ(langgen::FormatDirectives(c.text), c.directives) << c.text;
}

TEST(Langgen, CodePage437BothWays) {
    // The legends' arrows, the Enter symbol and the degree sign, as xgettext
    // reads them from the source and as the catalogue keys hold them again.
    EXPECT_EQ(langgen::SourceForXgettext(R"(Tr("\x18\x19" " up <\xC4\xD9 %d\xF8"))"),
              "Tr(\"\xE2\x86\x91\xE2\x86\x93\" \" up <\xE2\x94\x80\xE2\x94\x98 %d\xC2\xB0\")");
    // These come back unchanged. C takes every hex digit after \x, so \x1B1 is one number and not
    // the byte 1B followed by "1"; in "\\x41" the first backslash escapes the second, and x41 is
    // plain text.
    EXPECT_EQ(langgen::SourceForXgettext(R"("\x1B1" "\\x41" "\x00")"), R"("\x1B1" "\\x41" "\x00")");
    std::string bytes;
    char32_t bad = 0;
    // Each character becomes one byte: the up arrow U+2191 is 0x18 and the degree sign U+00B0 is
    // 0xF8. ASCII passes through as it is.
    ASSERT_TRUE(langgen::Utf8ToCp437("\xE2\x86\x91\xE2\x86\x93 <\xE2\x94\x80\xE2\x94\x98 \xC2\xB0", bytes, &bad));
    EXPECT_EQ(bytes, "\x18\x19 <\xC4\xD9 \xF8");
    EXPECT_FALSE(langgen::Utf8ToCp437("\xC5\x93", bytes, &bad));  // œ: not in code page 437
    // The UTF-8 bytes C5 93 decode to U+0153, and the caller gets that code point to name in its
    // message.
    EXPECT_EQ(bad, 0x153u);
    // An octal escape ends after three digits, so text that follows cannot run into it. Writing
    // "?" as \077 also means that no trigraph can form.
    EXPECT_EQ(langgen::CLiteral("a\"?\xC3\xA4"), "\"a\\\"\\077\\303\\244\"");
}

TEST(Langgen, PageTextsAsTheLookupSeesThem) {
    // Blank lines, the line of two blanks and "#" lines give no text, and the CR after "Keys" is
    // dropped.
    const langgen::PageTexts list = langgen::ParsePageTexts(
        "# The page's texts.\n\nKeys\r\n# TRANSLATORS: $1 is a number.\nPractice set $1: $2 of $3 right\n  \nLoading\xE2\x80\xA6\n");
    ASSERT_EQ(list.error, "");
    ASSERT_EQ(list.texts.size(), 3u);
    EXPECT_EQ(list.texts[0].english, "Keys");
    EXPECT_EQ(list.texts[1].english, "Practice set $1: $2 of $3 right");
    EXPECT_EQ(list.texts[1].line, 5);
    EXPECT_EQ(list.texts[2].english, "Loading\xE2\x80\xA6");
    // What the page could never look up, or could not fill in.
    const struct {
        const char* list;
        const char* error;
    } faults[] = {
        {"Keys\n Mute\n", "line 2: a blank at an end of the text"},
        {"Mute \n", "line 1: a blank at an end of the text"},
        {"Full  screen\n", "line 1: more than one blank in a row (the page collapses them)"},
        {"Full\tscreen\n", "line 1: more than one blank in a row (the page collapses them)"},
        {"Set $2 of $1\n", "line 1: $2 where $1 comes next"},
        {"Set $1 of $1\n", "line 1: $1 where $2 comes next"},
        {"Keys\n\nKeys\n", "line 3: the text is in the list already"},
    };
    for (const auto& f : faults) EXPECT_EQ(langgen::ParsePageTexts(f.list).error, f.error) << f.list;
}

TEST(Langgen, PageTextsForXgettextKeepTheLinesAndMarkEachText) {
    // Five lines go in and five come out, so a line number xgettext reports for this output is
    // also right for the list. The last text has no line end in the list but gets one here.
    EXPECT_EQ(langgen::PageTextsForXgettext("# About\n\n# TRANSLATORS: a note\nServe \"make serve\" \\ there\nKeys"),
              "// About\n\n// TRANSLATORS: a note\nTr(\"page\", \"Serve \\\"make serve\\\" \\\\ there\")\nTr(\"page\", \"Keys\")\n");
}

TEST(Langgen, TheViewsRowFollowsTheViewsTable) {
    // In English as the page's keys table has always had it; in a language,
    // each name its catalogue's (the English where it has none, or a fuzzy one).
    EXPECT_EQ(langgen::ViewsRow(langgen::kViewsForm, langgen::ViewNames(nullptr)),
              "the views: the fault plane, the stereonet, the map, the section, off");
    // "off" is here twice, once without a context and once under "view". Only the second may be
    // used for the row of views.
    const langgen::PoFile de = langgen::ParsePo(
        "msgid \"the fault plane\"\nmsgstr \"Verwerfungsfl\303\244che\"\n\n"
        "#, fuzzy\nmsgid \"the stereonet\"\nmsgstr \"Netz\"\n\n"
        "msgid \"off\"\nmsgstr \"nicht hier: keine Ansicht\"\n\n"
        "msgctxt \"view\"\nmsgid \"off\"\nmsgstr \"aus\"\n");
    ASSERT_EQ(de.error, "");
    // "the stereonet" falls back to English because its entry is fuzzy, the map and the section
    // because they have none. The literal is split after \xA4 because a hex escape would take the
    // "c" of "che" as another digit.
    EXPECT_EQ(langgen::ViewNames(&de), (std::vector<std::string>{"Verwerfungsfl\xC3\xA4" "che", "the stereonet", "the map", "the section", "aus"}));
    EXPECT_EQ(langgen::ViewsRow("die Ansichten: %s", {"a", "b"}), "die Ansichten: a, b");
    // Only the page shows the names: the program's catalogues leave them out,
    // and the program's own "off" stays in.
    const struct {
        const char* context;
        const char* msgid;
        bool pages;
    } entries[] = {
        {"", "the fault plane", true}, {"view", "off", true},  {"", "off", false},
        {"page", "Keys", true},        {"", "Keys", false},    {"", "up the fault plane", false},
    };
    for (const auto& e : entries) {
        langgen::PoEntry entry;
        entry.msgctxt = e.context;
        entry.msgid = e.msgid;
        EXPECT_EQ(langgen::IsThePagesAlone(entry), e.pages) << e.context << " " << e.msgid;
    }
}

TEST(Langgen, PageScriptDataHoldsEachTranslatedText) {
    const langgen::PageTexts list = langgen::ParsePageTexts("Keys\nStop\nthe views: %s\nPlaying the link: $1%\n");
    ASSERT_EQ(list.error, "");
    // "Stop" is translated only without the "page" context, so the page must not pick it up. The
    // view's name, in contrast, is looked up without a context.
    const langgen::PoFile fr = langgen::ParsePo(
        "msgctxt \"page\"\nmsgid \"Keys\"\nmsgstr \"Touches l\342\200\231a\"\n\n"
        "msgctxt \"page\"\nmsgid \"the views: %s\"\nmsgstr \"les vues : %s\"\n\n"
        "msgctxt \"page\"\nmsgid \"Playing the link: $1%\"\nmsgstr \"Lecture du lien : $1 %\"\n\n"
        "msgid \"Stop\"\nmsgstr \"not the page's\"\n\n"
        "msgid \"the fault plane\"\nmsgstr \"plan de faille\"\n");
    ASSERT_EQ(fr.error, "");
    // English comes without a catalogue: it appears among the languages and names but adds no
    // translations.
    const std::string data = langgen::PageScriptData(list, {{"en", "English", nullptr}, {"fr", "Fran\xC3\xA7" "ais", &fr}});
    // The %s of the views row is filled in on both sides, in the key with the English names and in
    // the value with the French ones where they exist. "Stop" has no translation for the page and
    // is left out altogether, not written with an empty value.
    EXPECT_EQ(data,
              "{\n"
              "    languages: ['en', 'fr'],\n"
              "    names: { 'en': 'English', 'fr': 'Fran\xC3\xA7" "ais' },\n"
              "    texts: {\n"
              "      'Keys': { 'fr': 'Touches l\xE2\x80\x99" "a' },\n"
              "      'the views: the fault plane, the stereonet, the map, the section, off': { 'fr': 'les vues : plan de faille, the stereonet, the map, the section, off' },\n"
              "      'Playing the link: $1%': { 'fr': 'Lecture du lien : $1 %' },\n"
              "    },\n"
              "  }");
}

TEST(Langgen, JavaScriptAndHtmlLiterals) {
    // The literal stands in single quotes, so the apostrophe is escaped and the double quote is
    // not. U+2028 is written as an escape because older JavaScript takes it for a line end, which
    // may not stand inside a string; U+2019 stays as UTF-8.
    EXPECT_EQ(langgen::JsLiteral("faultblock's \\ \"x\"\n\x01\xE2\x80\xA8\xE2\x80\x99"),
              "'faultblock\\'s \\\\ \"x\"\\n\\x01\\u2028\xE2\x80\x99'");
    EXPECT_EQ(langgen::HtmlText("F9 <views> & more"), "F9 &lt;views&gt; &amp; more");
}

// The generator refuses a catalogue that would make the program read its
// arguments wrong, and a place it cannot write, each in one line.
TEST(Langgen, RefusesBadDirectivesAndOutputsItCannotWrite) {
    const auto dir = std::filesystem::path(FAULTBLOCK_BUILD_DIR) / "test-scratch" / "langgen-refusals";
    // Clearing the directory first keeps files of an earlier run from affecting this one.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string header = "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n\n";
    // The English passes a number and a character, which "%s" would read as pointers; this is the
    // mismatch that has to be refused.
    std::ofstream(dir / "bad.po") << header << "msgid \"DIP = %d%c\"\nmsgstr \"%s%s%s%n\"\n";
    std::ofstream(dir / "good.po") << header << "msgid \"DIP = %d%c\"\nmsgstr \"EINF. %d%c\"\n";
    // "plain" is an ordinary file, so a path that goes through it as a directory cannot be
    // created, whatever the user's permissions.
    std::ofstream(dir / "plain") << "";
    const struct {
        std::string out, po;
        std::string error;
    } cases[] = {
        {(dir / "x.cpp").string(), "bad.po",
         "faultblock_langgen: bad.po:5: the translation's format directives %s%s%s%n are not the English's %d%c\n"},
        {(dir / "plain" / "x.cpp").string(), "good.po", "faultblock_langgen: cannot write " + (dir / "plain" / "x.cpp").string() + ": ..."},
    };
    for (const auto& c : cases) {
        // Running inside the directory lets the catalogue be given by its bare name, so the error
        // says "bad.po:5" without a path that differs between machines.
        const std::string command = "cd '" + dir.string() + "' && '" + LANGGEN_BINARY + "' tables --out '" + c.out +
                                    "' de=" + c.po + " 2> errors.txt";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << c.po;
        std::stringstream errors;
        errors << std::ifstream(dir / "errors.txt").rdbuf();
        // A trailing "..." marks an expected text of which only the beginning is fixed, since the
        // rest is the system's own reason.
        if (c.error.ends_with("...")) {
            EXPECT_EQ(errors.str().substr(0, c.error.size() - 3), c.error.substr(0, c.error.size() - 3));
            // The first line end must also be the last character, so the message is exactly one
            // line.
            EXPECT_EQ(errors.str().find('\n'), errors.str().size() - 1) << errors.str();
        } else {
            EXPECT_EQ(errors.str(), c.error);
        }
    }
}

}  // namespace
