// German texts as a lecturer of structural geology would word them: a table
// of English texts, each with the German the catalogue must give for it
// (lang::TranslateInto), where an earlier wording said something wrong or
// in another voice than the rest of the program.
#include <gtest/gtest.h>

#include <string_view>

#include "lang/text.hpp"

namespace {

struct Correction {
    std::string_view context;
    std::string_view english;
    std::string_view german;
};

constexpr Correction kCorrections[] = {
    // "Umgekehrt" (conversely) lost the "too" of the English.
    {{}, ". From the right block, the left one went ", "; von der rechten aus die linke ebenfalls nach "},
    {{}, "No: seen from the left block, the right block moved to the ", "Nein: Von der linken Scholle aus bewegte sich die rechte nach "},
    // A sentence of its own needs its subject.
    {{}, " Diagonal slip has both parts.", " Ein Schrägversatz hat beide Anteile."},
    {{}, " Dip slip: Up and Down only.", " Dafür nur ↑ und ↓ verwenden."},
    // An oblique movement with a wrong sense has a sense, not a strike-slip fault's name.
    {"sense", ", so that makes RIGHT SLIP.", ", der Sinn ist also DEXTRAL."},
    // A part is not a fault.
    {{}, ", so the dip-slip part is REVERSE.", ", also ein AUFSCHIEBUNGSANTEIL."},
    // "Hang" is a slope (the score has room for "Block", not "Scholle"); one verb for the make-it tasks.
    {{}, " wall", " Block"},
    {{}, ": make it", ": herstellen"},
    {{}, "FULL DESCRIPTION OF THE FAULT", "VOLLSTÄNDIGE BESCHREIBUNG DER VERWERFUNG"},
    {{}, "*: the plane leans over the right block)", "*: die Fläche fällt zur anderen Seite ein)"},
    {{}, "Right: the hanging wall went ", "Richtig: Die Hangendscholle bewegte sich "},
    {{}, "down the plane", "abwärts"},
    // The senses in the description's brackets, not the names again.
    {{}, "normal", "abschiebend"},
    // No blank before "?" or "!".
    {{}, " End practice ? Y/N ", " Übung beenden? Y/N "},
    {{}, "There is No FAULTING in this case !", "In diesem Fall gibt es KEINEN VERSATZ!"},
};

TEST(GermanCorrections, EachTextReadsAsCorrected) {
    for (const Correction& c : kCorrections) {
        EXPECT_EQ(lang::TranslateInto(lang::Language::de, c.english, c.context), c.german)
            << "context \"" << c.context << "\", English \"" << c.english << "\"";
    }
}

}  // namespace
