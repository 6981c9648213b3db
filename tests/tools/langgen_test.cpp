// langgen's reading of PO files and its code page 437 conversions, on small inputs.
#include <gtest/gtest.h>

#include <string>

#include "po.hpp"

namespace {

TEST(Langgen, ReadsEntriesAsGettextWritesThem) {
    const langgen::PoFile po = langgen::ParsePo(
        "# header\nmsgid \"\"\nmsgstr \"\"\n\"Language: de\\n\"\n\n"
        "#: src/a.cpp\n#, c-format\nmsgid \"DIP = %d%c\"\nmsgstr \"EINF. %d%c\"\n\n"
        "msgid \"\"\n\"two \"\n\"lines\"\nmsgstr \"zwei \\\"Zeilen\\\"\\t\\303\\244\"\n\n"
        "#, fuzzy\nmsgid \"old\"\nmsgstr \"alt\"\n\n"
        "msgid \"untranslated\"\nmsgstr \"\"\n\n"
        "#~ msgid \"gone\"\n#~ msgstr \"weg\"\n");
    ASSERT_EQ(po.error, "");
    // The header with its empty msgid and the "#~" entry are left out; the fuzzy and the
    // untranslated entries are kept.
    ASSERT_EQ(po.entries.size(), 4u);
    EXPECT_EQ(po.entries[0].msgid, "DIP = %d%c");
    EXPECT_EQ(po.entries[0].msgstr, "EINF. %d%c");
    EXPECT_EQ(po.entries[1].msgid, "two lines");
    // The octal escapes \303\244 come out as the two raw UTF-8 bytes C3 A4.
    EXPECT_EQ(po.entries[1].msgstr, "zwei \"Zeilen\"\t\xC3\xA4");
    EXPECT_TRUE(po.entries[2].fuzzy);
    // The fuzzy mark applies to the entry that follows it, not to the one before.
    EXPECT_FALSE(po.entries[1].fuzzy);
    EXPECT_EQ(po.entries[3].msgstr, "");
    const langgen::PoFile context = langgen::ParsePo("#, fuzzy\nmsgctxt \"side\"\nmsgid \"right\"\nmsgstr \"rechts\"\n");
    ASSERT_EQ(context.entries.size(), 1u);
    EXPECT_EQ(context.entries[0].msgctxt, "side");
    EXPECT_EQ(context.entries[0].msgid, "right");
    EXPECT_TRUE(context.entries[0].fuzzy);
    EXPECT_EQ(langgen::ParsePo("msgid \"a\"\nmsgid_plural \"as\"\n").error,
              "line 2: plural forms are not used by this program");
    EXPECT_EQ(langgen::ParsePo("msgid \"a\"\nnonsense\n").error, "line 2: not a PO line");
}

TEST(Langgen, CodePage437BothWays) {
    // The legends' arrows, the Enter symbol and the degree sign, as xgettext
    // reads them from the source and as the catalogue keys hold them again.
    EXPECT_EQ(langgen::SourceForXgettext(R"(Tr("\x18\x19" " up <\xC4\xD9 %d\xF8"))"),
              "Tr(\"\xE2\x86\x91\xE2\x86\x93\" \" up <\xE2\x94\x80\xE2\x94\x98 %d\xC2\xB0\")");
    // All three come back unchanged: a hex escape running on into a third digit, an escaped
    // backslash that only looks like the start of one, and a zero byte.
    EXPECT_EQ(langgen::SourceForXgettext(R"("\x1B1" "\\x41" "\x00")"), R"("\x1B1" "\\x41" "\x00")");
    std::string bytes;
    char32_t bad = 0;
    ASSERT_TRUE(langgen::Utf8ToCp437("\xE2\x86\x91\xE2\x86\x93 <\xE2\x94\x80\xE2\x94\x98 \xC2\xB0", bytes, &bad));
    EXPECT_EQ(bytes, "\x18\x19 <\xC4\xD9 \xF8");
    EXPECT_FALSE(langgen::Utf8ToCp437("\xC5\x93", bytes, &bad));  // œ: not in code page 437
    // The caller gets the code point, not the bytes: C5 93 decodes to 0x153.
    EXPECT_EQ(bad, 0x153u);
    // Octal escapes end after three digits, so a digit following in the text could not be
    // absorbed. Writing "?" as \077 keeps trigraphs from forming.
    EXPECT_EQ(langgen::CLiteral("a\"?\xC3\xA4"), "\"a\\\"\\077\\303\\244\"");
}

}  // namespace
