// The words for opposites, as the program says them: where the English says
// one of a pair (normal or reverse, right or left slip, hanging wall or
// footwall, the right or the left block), each language says its word for
// that one and never its word for the other. The same journeys run in
// English and in each language, in-process, with a listener that hears what
// the screen says; a line of one run stands against the same line of the
// other.
//
// A language's word for each side comes from the catalogue's own entry for
// it (lang::TranslateInto), and the lines that say it come from many other
// entries of the same catalogue (the report, the description, the practice
// questions, marks and score), so two translations swapped in a catalogue
// leave some line saying the other side's word.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <regex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/spoken.hpp"
#include "lang/text.hpp"
#include "model/practice.hpp"
#include "platform/headless.hpp"
#include "platform/key_script.hpp"
#include "shell/options.hpp"
#include "shell/run.hpp"

namespace {

using lang::Language;
namespace mp = model::practice;

// ------------------------------------------------------------- hearing a run

std::vector<std::string> heard;

void Hear(base::spoken::Channel channel, std::string_view text) {
    if (channel != base::spoken::Channel::wait) heard.emplace_back(text);
}

// What the screen said, line by line, through a headless run of the keys.
std::vector<std::string> Said(Language language, const std::string& keys, int practiceSet) {
    platform::KeyScript script;
    std::string error;
    EXPECT_TRUE(platform::ParseKeyScript(keys, script, error)) << error << ": " << keys;
    shell::Options options;
    options.headless = true;
    options.language = language;
    options.practiceSet = practiceSet;
    platform::HeadlessBackend backend;
    heard.clear();
    base::spoken::Listen(Hear);
    const int code = shell::RunProgram(backend, options, std::move(script));
    base::spoken::Listen(nullptr);
    platform::Install(nullptr);
    EXPECT_EQ(code, 0);
    return heard;
}

// ------------------------------------------------------------------ the keys

// Each kind of movement at a leaning, a vertical and an overturned dip, its
// report closed and its full description opened and closed.
std::string ExploreKeys() {
    const char* const movements[] = {"Down*4", "Up*8", "Down*4 Left*3", "Right*6", "Down*3", "Left*6", "Up*6"};
    std::string keys = "x Enter";
    for (const char* dip : {"", "F4 Down*45 Enter", "F4 Down*20 Enter"}) {
        keys += std::string(" ") + dip;
        for (const char* m : movements) keys += std::string(" ") + m + " Enter x F8 x";
    }
    return keys;
}

// A practice set answered half right and half wrong: the wrong name-it
// answers take the next option, the wrong make-it answers the opposite
// movement, so that the marks name both sides; then the score.
std::string PracticeKeys(int set) {
    mp::TaskSet tasks;
    mp::GenerateSet(set, tasks);
    std::string keys = "x";
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        const mp::Task& t = tasks[i];
        const bool right = i % 4 < 2;
        if (t.kind == mp::TaskKind::name) {
            const mp::Questions q = mp::QuestionsOf(t);
            for (int k = 0; k < q.count; ++k) {
                const mp::Question question = q.items[static_cast<std::size_t>(k)];
                const int answer = mp::RightAnswer(t, question);
                keys += " " + std::to_string(right ? answer : answer % mp::OptionCount(question) + 1);
            }
        } else {
            const int sign = right ? 1 : -1;
            const int strike = sign * t.strikeSlip, dip = sign * t.dipSlip;
            if (strike != 0) keys += (strike > 0 ? " Right*" : " Left*") + std::to_string(std::abs(strike));
            if (dip != 0) keys += (dip > 0 ? " Down*" : " Up*") + std::to_string(std::abs(dip));
            keys += " Enter";
        }
        keys += " x";
    }
    return keys + " x";
}

// ------------------------------------------------------- the pairs of words

struct Side {
    const char* english;  // where the English says this side: a pattern, any case
    lang::Text entry;     // the catalogue's entry for it
};
struct Opposites {
    const char* name;
    Side sides[2];
};

// An English "right" that means correct counts as the right side too: its
// translations say neither side's word, which passes.
const Opposites kPairs[] = {
    {"normal and reverse",
     {{R"(\bnormal\b)", lang::Tr("NORMAL")}, {R"(\breverse\b|\bthrust\b)", lang::Tr("REVERSE")}}},
    {"right and left slip",
     {{R"(\bright[- ]((normal|reverse|thrust)-)?slip\b|\bdextral\b)", lang::Tr("RIGHT SLIP")},
      {R"(\bleft[- ]((normal|reverse|thrust)-)?slip\b|\bsinistral\b)", lang::Tr("LEFT SLIP")}}},
    {"hanging wall and footwall",
     {{R"(\bhanging wall\b)", lang::Tr("HANGING WALL")}, {R"(\bfootwall\b)", lang::Tr("FOOTWALL")}}},
    {"the right and the left block",
     {{R"(\bright\b)", lang::Tr("side", "right")}, {R"(\bleft\b)", lang::Tr("side", "left")}}},
};

// ASCII and the accented capitals of UTF-8's Latin-1 range in lower case;
// soft hyphens (a break hint) left out.
std::string Folded(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if (c == 0xC2 && next == 0xAD) {
            ++i;
        } else if (c == 0xC3 && next >= 0x80 && next <= 0x9E && next != 0x97) {
            out += static_cast<char>(c);
            out += static_cast<char>(next + 0x20);
            ++i;
        } else {
            out += static_cast<char>(std::tolower(c));
        }
    }
    return out;
}

std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    for (const char c : Folded(text) + " ") {
        if (c != ' ') {
            word += c;
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    return words;
}

// The stems of the words that a side's translation has and the other
// side's lacks ("faille normale" against "faille inverse": "norma"): all
// but the last two letters, at least four, so that other endings and the
// compounds that start with the word count too (dextrale, dextral;
// Abschiebungsanteil).
std::vector<std::string> Stems(std::string_view mine, std::string_view theirs) {
    const std::vector<std::string> other = Words(theirs);
    std::vector<std::string> stems;
    for (const std::string& w : Words(mine)) {
        if (std::find(other.begin(), other.end(), w) != other.end()) continue;
        stems.push_back(w.size() <= 4 ? w : w.substr(0, std::max<std::size_t>(4, w.size() - 2)));
    }
    return stems;
}

bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80; }

// Whether a word of the text starts with one of the stems.
bool SaysAny(const std::string& folded, const std::vector<std::string>& stems) {
    for (const std::string& stem : stems) {
        for (std::size_t at = folded.find(stem); at != std::string::npos; at = folded.find(stem, at + 1)) {
            if (at == 0 || !IsLetter(folded[at - 1])) return true;
        }
    }
    return false;
}

// ------------------------------------------------------------------ the test

// Per line of an English run and per pair, the side the line says: 0 or 1,
// or -1 for neither or both.
std::vector<std::vector<int>> SidesSaid(const std::vector<std::string>& lines) {
    std::vector<std::regex> patterns;
    for (const Opposites& pair : kPairs) {
        for (const Side& side : pair.sides) patterns.emplace_back(side.english, std::regex::icase);
    }
    std::vector<std::vector<int>> sides;
    for (const std::string& line : lines) {
        std::vector<int>& says = sides.emplace_back();
        for (std::size_t p = 0; p < std::size(kPairs); ++p) {
            const bool one = std::regex_search(line, patterns[2 * p]), two = std::regex_search(line, patterns[2 * p + 1]);
            says.push_back(one == two ? -1 : one ? 0 : 1);
        }
    }
    return sides;
}

TEST(Opposites, EachLanguageSaysTheSideTheEnglishSays) {
    struct Journey {
        std::string keys;
        int practiceSet;
        std::vector<std::string> english = {};
        std::vector<std::vector<int>> sides = {};
    };
    std::vector<Journey> journeys = {
        {ExploreKeys(), -1}, {PracticeKeys(42), 42}, {PracticeKeys(7), 7}, {PracticeKeys(2024), 2024}};
    for (Journey& j : journeys) {
        j.english = Said(Language::en, j.keys, j.practiceSet);
        j.sides = SidesSaid(j.english);
    }

    for (const Language language : {Language::de, Language::fr, Language::es}) {
        const std::string code(lang::CodeOf(language));
        // Per pair and side: the stems of its word, the lines that said them
        // where the English said that side, and the lines that said the
        // other side's instead (the first few kept, for the message).
        struct Word {
            std::vector<std::string> stems;
            int heard = 0;
            int wrong = 0;
            std::vector<std::string> examples = {};
        };
        std::vector<std::array<Word, 2>> words;
        for (const Opposites& pair : kPairs) {
            const Side& a = pair.sides[0];
            const Side& b = pair.sides[1];
            const std::string_view one = lang::TranslateInto(language, a.entry.english, a.entry.context);
            const std::string_view two = lang::TranslateInto(language, b.entry.english, b.entry.context);
            words.push_back({Word{Stems(one, two)}, Word{Stems(two, one)}});
            ASSERT_FALSE(words.back()[0].stems.empty() || words.back()[1].stems.empty())
                << code << ": " << pair.name << ": " << one << " / " << two;
        }
        for (std::size_t j = 0; j < journeys.size(); ++j) {
            const Journey& journey = journeys[j];
            const std::vector<std::string> said = Said(language, journey.keys, journey.practiceSet);
            ASSERT_EQ(said.size(), journey.english.size()) << code << ", journey " << j << ": not as many lines as in English";
            for (std::size_t line = 0; line < said.size(); ++line) {
                const std::string folded = Folded(said[line]);
                for (std::size_t p = 0; p < std::size(kPairs); ++p) {
                    if (journey.sides[line][p] < 0) continue;
                    const auto side = static_cast<std::size_t>(journey.sides[line][p]);
                    Word& mine = words[p][side];
                    mine.heard += SaysAny(folded, mine.stems);
                    if (!SaysAny(folded, words[p][1 - side].stems)) continue;
                    ++mine.wrong;
                    const std::string example = "\n  en: " + journey.english[line] + "\n  " + code + ": " + said[line];
                    if (mine.examples.size() < 3 && std::find(mine.examples.begin(), mine.examples.end(), example) == mine.examples.end()) {
                        mine.examples.push_back(example);
                    }
                }
            }
        }
        for (std::size_t p = 0; p < std::size(kPairs); ++p) {
            for (std::size_t side = 0; side < 2; ++side) {
                const Word& w = words[p][side];
                const std::string_view english = kPairs[p].sides[side].entry.english;
                const std::string_view other = kPairs[p].sides[1 - side].entry.english;
                std::string examples;
                for (const std::string& e : w.examples) examples += e;
                EXPECT_EQ(w.wrong, 0) << code << ": where the English says " << english << ", " << w.wrong
                                      << " lines say the word for " << other << ", such as" << examples;
                EXPECT_GT(w.heard, 0) << code << ": never heard the word for " << english << " where the English said it";
            }
        }
    }
}

}  // namespace
