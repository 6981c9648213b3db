// Spanish texts as a lecturer of structural geology would word them: a table
// of English texts, each with the Spanish the catalogue must give for it
// (lang::TranslateInto), where an earlier wording said something wrong, left
// a word out or was in another voice than the rest of the program.
#include <gtest/gtest.h>

#include <string_view>

#include "lang/text.hpp"

namespace {

struct Correction {
    std::string_view context;
    std::string_view english;
    std::string_view spanish;
};

constexpr Correction kCorrections[] = {
    // A sentence of its own needs its subject; the lost "too".
    {{}, " Diagonal slip has both parts.", " El salto oblicuo tiene ambas partes."},
    {{}, ". From the right block, the left one went ", ". Desde el otro, también a la "},
    // The article before the kind of slip.
    {{}, ": that is ", ": eso es un "},
    {{}, ", not ", ", no un "},
    // "Correcto", not "Bien"; the answers are "correctas".
    {{}, "Right: ", "Correcto: "},
    {{}, " answers right.", " respuestas correctas."},
    {{}, " right", " correctas"},
    // The infinitive, as everywhere else with "usted".
    {{}, " make ", " hacer"},
    // A block that moves "se movió", towards or away from the viewer.
    {{}, "Right: the hanging wall went ", "Correcto: el techo se movió "},
    {{}, "away from you", "alejándose de usted"},
    // The mark of a wrong sense: no chain of colons.
    {{}, ": seen from the left block it went to the ", "; desde el izquierdo, se movió a la "},
    // The terms of the textbooks.
    {{}, "STEREONET (lower hemisphere)", "ESTEREOGRAMA (hem. inferior)"},
    {{}, "(vertical: normal and reverse do not strictly apply)", "(vertical: en rigor, normal e inversa no se aplican)"},
    {{}, "(hanging wall's slip; strike with the dip on its right)",
     "(salto del techo; dirección con el buzamiento a su derecha)"},
    // Month abbreviations are written in small letters.
    {{}, " Jan. 1999 ", " ene. 1999 "},
};

TEST(SpanishCorrections, EachTextReadsAsCorrected) {
    for (const Correction& c : kCorrections) {
        EXPECT_EQ(lang::TranslateInto(lang::Language::es, c.english, c.context), c.spanish)
            << "context \"" << c.context << "\", English \"" << c.english << "\"";
    }
}

}  // namespace
