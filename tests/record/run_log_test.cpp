// The trace's numbers: a Real is written as the exact decimal value of the
// double it is, whole or not.
#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <string>

#include "lang/text.hpp"
#include "numbers/numbers.hpp"
#include "scene/scene.hpp"
#include "record/run_log.hpp"

namespace {

// Captures what WriteState prints about the global scene as a string, so that the tests can set
// one scene field at a time and search the output for the exact text expected of it. Both tests
// work on that same scene, and the text test also switches the global language.
std::string StateText() {
    char* text = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&text, &size);
    record::run_log::WriteState(out);
    // Closing flushes the stream and settles text and size; before that neither may be relied on.
    // The buffer outlives the stream and has to be freed here.
    std::fclose(out);
    std::string s(text, size);
    std::free(text);
    return s;
}

TEST(RunLog, RealsAreWrittenAsTheirExactDecimalValues) {
    using numbers::Ext;
    const Ext values[] = {Ext(0),          -Ext(0),           Ext(45),         Ext(-20),
                          Ext(90),         Ext::Scaled(3, -1), Ext::Scaled(1, 39), -Ext::Scaled(0xFFFFFFFFFF, 0),
                          Ext::Scaled(1, 52) , Ext::Scaled(1, 53), Ext::Scaled(3, 60), Ext::Scaled(5, 68), numbers::kPi,
                          numbers::kOneTenth, Ext::Scaled(1, -40), Ext::Scaled(0xFFFFFFFFFF, -1)};
    scene::scene.assigned.startValues = true;
    for (const Ext v : values) {
        scene::scene.dipComplement = numbers::Real(v);
        char want[128];
        // Taken from the stored field, so any rounding by Real is already in the expected text.
        // The closing comma ends the number: 45 cannot match 45.5.
        std::snprintf(want, sizeof want, "\"dipComplement\": %.60g,", scene::scene.dipComplement.value().ToDouble());
        EXPECT_NE(StateText().find(want), std::string::npos) << want;
    }
}

// The help page's bytes are written in UTF-8 as the characters they stand
// for: code page 437 in English, ISO 8859-15 in the other languages; control
// characters escaped.
TEST(RunLog, TextIsWrittenAsUnicode) {
    struct Case {
        lang::Language language;
        const char* bytes;
        const char* json;
    };
    // Byte 0x01 is a printable character in code page 437 and is written as one, while 0x85 is a
    // control character in ISO 8859-15 and becomes a six-character escape.
    const Case cases[] = {
        {lang::Language::en, "45\xF8 \x81\xE1", "45\u00B0 \u00FC\u00DF"},
        {lang::Language::en, "\x01\x7F\xFA", "\u263A\u2302\u00B7"},
        {lang::Language::en, "a\"b\\c", "a\\\"b\\\\c"},
        {lang::Language::de, "\xFC\xA4\xBD\xB0", "\u00FC\u20AC\u0153\u00B0"},
        {lang::Language::de, "\x85", "\\u0085"},
    };
    scene::scene.assigned.startValues = true;
    scene::scene.assigned.helpPageBuffer = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        lang::Choose(c.language);
        scene::scene.helpPageBuffer.items.fill('\0');
        const std::string bytes = c.bytes;
        std::copy(bytes.begin(), bytes.end(), scene::scene.helpPageBuffer.items.begin());
        const std::string want = std::string("\"helpPageBuffer\": \"") + c.json + "\\u0000";
        EXPECT_NE(StateText().find(want), std::string::npos) << StateText();
    }
    lang::Choose(lang::Language::en);
}

}  // namespace
