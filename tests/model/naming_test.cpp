// One name for one movement: NameMovement against a calculation of its own,
// and what the report's lines, the full description's name and plain words
// and practice's marks say of a movement, read back from their texts in every
// language: the senses and the larger part must be the same in all of them.
#include "model/naming.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lang/language.hpp"
#include "lang/text.hpp"
#include "model/classify.hpp"
#include "model/description.hpp"
#include "model/practice.hpp"

namespace model {
namespace {

namespace mp = practice;

// What a text says of a movement.
struct Meaning {
    DipSense dip = DipSense::none;
    StrikeSense strike = StrikeSense::none;
    Part larger = Part::none;
    bool otherSmall = false;
    bool operator==(const Meaning&) const = default;
};

std::string Show(const Meaning& m) {
    constexpr const char* dips[] = {"-", "normal", "reverse"};
    constexpr const char* strikes[] = {"-", "right", "left"};
    constexpr const char* parts[] = {"none", "dip", "strike"};
    return std::string(dips[static_cast<int>(m.dip)]) + "/" + strikes[static_cast<int>(m.strike)] + " larger " +
           parts[static_cast<int>(m.larger)] + (m.otherSmall ? " (other small)" : "");
}

constexpr DipSense N = DipSense::normal, R = DipSense::reverse, D0 = DipSense::none;
constexpr StrikeSense RS = StrikeSense::right, LS = StrikeSense::left, S0 = StrikeSense::none;
constexpr Part PD = Part::dip, PS = Part::strike;

// The report's genetic class, in English, with what it says.
const std::vector<std::pair<std::string_view, Meaning>> kReportWords = {
    {"NORMAL", {N, S0, PD, false}},
    {"REVERSE", {R, S0, PD, false}},
    {"RIGHT SLIP", {D0, RS, PS, false}},
    {"LEFT SLIP", {D0, LS, PS, false}},
    {"NORMAL with a RIGHT SLIP part", {N, RS, PD, false}},
    {"NORMAL with a LEFT SLIP part", {N, LS, PD, false}},
    {"REVERSE with a RIGHT SLIP part", {R, RS, PD, false}},
    {"REVERSE with a LEFT SLIP part", {R, LS, PD, false}},
    {"NORMAL, small RIGHT SLIP part", {N, RS, PD, true}},
    {"NORMAL, small LEFT SLIP part", {N, LS, PD, true}},
    {"REVERSE, small RIGHT SLIP part", {R, RS, PD, true}},
    {"REVERSE, small LEFT SLIP part", {R, LS, PD, true}},
    {"RIGHT SLIP with a NORMAL part", {N, RS, PS, false}},
    {"LEFT SLIP with a NORMAL part", {N, LS, PS, false}},
    {"RIGHT SLIP with a REVERSE part", {R, RS, PS, false}},
    {"LEFT SLIP with a REVERSE part", {R, LS, PS, false}},
    {"RIGHT SLIP, small NORMAL part", {N, RS, PS, true}},
    {"LEFT SLIP, small NORMAL part", {N, LS, PS, true}},
    {"RIGHT SLIP, small REVERSE part", {R, RS, PS, true}},
    {"LEFT SLIP, small REVERSE part", {R, LS, PS, true}},
};

// The full description's names: in Rickard's the part named last is the
// larger; a thrust is a reverse slip.
const std::vector<std::pair<std::string_view, Meaning>> kDescriptionNames = [] {
    std::vector<std::pair<std::string_view, Meaning>> names = {
        {"right-slip fault", {D0, RS, PS, false}},
        {"left-slip fault", {D0, LS, PS, false}},
        {"normal-slip fault", {N, S0, PD, false}},
        {"reverse-slip fault", {R, S0, PD, false}},
        {"thrust-slip fault", {R, S0, PD, false}},
    };
    const std::pair<std::string_view, DipSense> dips[] = {{"normal", N}, {"reverse", R}, {"thrust", R}};
    const std::pair<std::string_view, StrikeSense> strikes[] = {{"right", RS}, {"left", LS}};
    static std::vector<std::string> texts;  // the names' storage, made once
    texts.reserve(64);
    for (const auto& [dipWord, dip] : dips) {
        for (const auto& [strikeWord, strike] : strikes) {
            const std::string d(dipWord), s(strikeWord);
            const std::pair<std::string, Meaning> made[] = {
                {d + "-" + s + "-slip fault", {dip, strike, PS, false}},
                {s + "-" + d + "-slip fault", {dip, strike, PD, false}},
                {s + "-slip fault with a small " + d + " part", {dip, strike, PS, true}},
                {d + "-slip fault with a small " + s + "-slip part", {dip, strike, PD, true}},
            };
            for (const auto& [text, meaning] : made) {
                texts.push_back(text);
                names.emplace_back(texts.back(), meaning);
            }
        }
    }
    return names;
}();

// The entry whose text in the chosen language is `text`; the tests fail on none or two.
Meaning ExactlyOne(const std::vector<std::pair<std::string_view, Meaning>>& table, std::string_view text,
                   lang::Language language, std::string_view suffix = {}) {
    const Meaning* found = nullptr;
    for (const auto& [english, meaning] : table) {
        if (std::string(lang::TranslateInto(language, english)) + std::string(suffix) != text) continue;
        EXPECT_EQ(found, nullptr) << "two texts read \"" << text << "\"";
        found = &meaning;
    }
    EXPECT_NE(found, nullptr) << "no known text reads \"" << text << "\"";
    return found ? *found : Meaning{};
}

// The longest of the report's words that the text holds, in the chosen language.
Meaning LongestWordsIn(std::string_view text, lang::Language language) {
    std::size_t longest = 0;
    Meaning meaning;
    for (const auto& [english, m] : kReportWords) {
        const std::string_view words = lang::TranslateInto(language, english);
        if (words.size() > longest && text.find(words) != std::string_view::npos) {
            longest = words.size();
            meaning = m;
        }
    }
    // The strike-slip part's marks give its sense alone, in the short form.
    const std::pair<std::string_view, Meaning> senses[] = {{"RIGHT SLIP", {D0, RS, PS, false}},
                                                           {"LEFT SLIP", {D0, LS, PS, false}}};
    for (const auto& [english, m] : senses) {
        const std::string_view words = lang::TranslateInto(language, english, "short");
        if (words.size() > longest && text.find(words) != std::string_view::npos) {
            longest = words.size();
            meaning = m;
        }
    }
    EXPECT_GT(longest, 0u) << "no class words in \"" << text << "\"";
    return meaning;
}

std::string_view After(std::string_view text, std::string_view prefix) {
    EXPECT_EQ(text.substr(0, prefix.size()), prefix);
    return text.substr(std::min(prefix.size(), text.size()));
}

// Chooses a language for as long as it lasts; English again after it, a failed assertion too.
struct InLanguage {
    explicit InLanguage(lang::Language l) { lang::Choose(l); }
    ~InLanguage() { lang::Choose(lang::Language::en); }
    InLanguage(const InLanguage&) = delete;
    InLanguage& operator=(const InLanguage&) = delete;
};

// ------------------------------------------------------------ the expectation

using LD = long double;

int Rake(int s, int u) {
    if (u == 0) return 0;
    if (s == 0) return 90;
    const LD degrees = std::atan2(static_cast<LD>(std::abs(u)), static_cast<LD>(std::abs(s))) * 180 /
                       std::numbers::pi_v<LD>;
    return std::clamp(static_cast<int>(std::nearbyint(degrees)), 1, 89);
}

// The hanging wall's senses: Down moves the right block down the plane, and
// beyond 90 degrees that block is the footwall. The larger part by the rake
// (the dip-slip part from 45 on), small within 10 degrees of the rake's ends.
Meaning Expected(int dip, int s, int u) {
    Meaning m;
    if (s < 0) m.strike = RS;
    if (s > 0) m.strike = LS;
    if (u != 0) m.dip = (u > 0) != (dip > 90) ? N : R;
    const int rake = Rake(s, u);
    if (s != 0 && u != 0) {
        m.larger = rake >= 45 ? PD : PS;
        m.otherSmall = rake <= 10 || rake >= 80;
    } else if (u != 0) {
        m.larger = PD;
    } else if (s != 0) {
        m.larger = PS;
    }
    return m;
}

// Movements of every kind: each part alone, both with every pair of signs at
// the edges of the bands (rakes 1, 10, 11, 44, 45, 79, 80, 89), and at random.
std::vector<std::pair<int, int>> Movements() {
    std::vector<std::pair<int, int>> out;
    for (const int k : {1, 7, 40, 1000}) {
        out.insert(out.end(), {{k, 0}, {-k, 0}, {0, k}, {0, -k}});
    }
    const std::pair<int, int> edges[] = {{40, 1},   {100, 18}, {100, 19}, {100, 97}, {100, 100},
                                         {10, 51},  {10, 57},  {1, 40},   {1000, 1}, {1, 1000}};
    for (const auto& [s, u] : edges) {
        out.insert(out.end(), {{s, u}, {-s, u}, {s, -u}, {-s, -u}});
    }
    std::mt19937 random(20270301);
    for (int i = 0; i < 200; ++i) {
        const int largest = i % 3 == 0 ? 1000 : 40;
        const auto amount = [&] { return static_cast<int>(random() % (2 * largest + 1)) - largest; };
        const int s = amount(), u = amount();
        if (s != 0 || u != 0) out.emplace_back(s, u);
    }
    return out;
}

TEST(NameMovement, SensesAndLargerPartAtEveryDip) {
    const auto movements = Movements();
    ASSERT_GT(movements.size(), 200u);
    for (int dip = 12; dip <= 110; ++dip) {
        for (const auto& [s, u] : movements) {
            const MovementName n = NameMovement(static_cast<int16>(dip), static_cast<int16>(s), static_cast<int16>(u));
            const Meaning expected = Expected(dip, s, u);
            const std::string label = std::to_string(s) + "/" + std::to_string(u) + " at " + std::to_string(dip);
            ASSERT_EQ(Show({n.dip, n.strike, n.larger, n.otherSmall}), Show(expected)) << label;
            ASSERT_EQ(n.rake, Rake(s, u)) << label;
            const int trueDip = dip <= 90 ? dip : 180 - dip;
            ASSERT_EQ(n.thrust, n.dip == R && trueDip <= 45) << label;
            const auto [geometric, genetic] = ClassifyFault(static_cast<int16>(dip), static_cast<int16>(s),
                                                            static_cast<int16>(u));
            ASSERT_EQ(n.geometric, geometric) << label;
            ASSERT_EQ(n.genetic, genetic) << label;
        }
    }
    EXPECT_EQ(NameMovement(60, 0, 0).larger, Part::none);
    EXPECT_EQ(NameMovement(60, 0, 0).geometric, kNoFaulting);
}

// The sense words of the full description's plain line, in the chosen language.
Meaning PlainSenses(std::string_view line, lang::Language language) {
    Meaning m;
    const auto holds = [&](std::string_view english) {
        const std::string_view word = lang::TranslateInto(language, english);
        const std::size_t at = line.find(word);
        // A whole word of the list: after "(" or ", ", before ", " or ")".
        return at != std::string_view::npos && (at == 1 || line.substr(at - 2, 2) == ", ") &&
               (line.substr(at + word.size(), 1) == ")" || line.substr(at + word.size(), 2) == ", ");
    };
    if (holds("normal")) m.dip = N;
    if (holds("reverse") || holds("thrust")) m.dip = R;
    if (holds("dextral")) m.strike = RS;
    if (holds("sinistral")) m.strike = LS;
    return m;
}

// What the report, the full description and practice say of each movement,
// read back from their texts: the same senses and the same larger part, in
// every language.
TEST(NameMovement, EveryScreenSaysTheSame) {
    const auto movements = Movements();
    int checked = 0;
    for (int l = 0; l < lang::kLanguageCount; ++l) {
        const auto language = static_cast<lang::Language>(l);
        const InLanguage chosen(language);
        SCOPED_TRACE(lang::CodeOf(language));
        const std::string_view genetic = lang::Translate("According to genetic classification  Fault is ");
        const std::string_view fault = lang::Translate(" Fault");
        const std::string_view name = lang::Translate("Name: ");
        for (int dip = 12; dip <= 110; ++dip) {
            for (const auto& [s, u] : movements) {
                const auto ds = static_cast<int16>(dip), ss = static_cast<int16>(s), us = static_cast<int16>(u);
                const std::string label = std::to_string(s) + "/" + std::to_string(u) + " at " + std::to_string(dip);
                const Meaning expected = Expected(dip, s, u);

                const FaultReport report = ReportLines(NameMovement(ds, ss, us));
                ASSERT_EQ(report.count, 3) << label;
                const std::string_view classes = After(report.lines[2].text(), genetic);
                const bool diagonal = s != 0 && u != 0;
                ASSERT_EQ(ExactlyOne(kReportWords, classes, language, diagonal ? "" : fault), expected)
                    << label << ": " << report.lines[2].text();

                const Description d = DescribeFault(ds, ss, us, language);
                int at = 0;
                while (at < d.count && d.Line(at).substr(0, name.size()) != name) ++at;
                ASSERT_LT(at + 1, d.count) << label;
                ASSERT_EQ(ExactlyOne(kDescriptionNames, After(d.Line(at), name), language), expected)
                    << label << ": " << d.Line(at);
                const Meaning plain = PlainSenses(d.Line(at + 1), language);
                ASSERT_EQ(Show(plain), Show({expected.dip, expected.strike, Part::none, false})) << label << ": " << d.Line(at + 1);

                // Practice: the movement made as a make-it task asks it.
                const mp::Task task{2, mp::TaskKind::make, ds, ss, us, static_cast<int16>(diagonal ? Rake(s, u) : 0)};
                mp::Mark mark;
                mp::MarkMade(task, ss, us, mark);
                ASSERT_TRUE(mark.right) << label;
                ASSERT_EQ(LongestWordsIn(mark.text.view(), language), expected) << label << ": " << mark.text.view();
                // And named, the right answers' marks on its parts.
                const mp::Task named{1, mp::TaskKind::name, ds, ss, us, 0};
                if (u != 0) {
                    mp::MarkAnswer(named, mp::Question::dipPart, mp::RightAnswer(named, mp::Question::dipPart), mark);
                    ASSERT_EQ(LongestWordsIn(mark.text.view(), language).dip, expected.dip) << label;
                }
                if (s != 0) {
                    mp::MarkAnswer(named, mp::Question::strikePart, mp::RightAnswer(named, mp::Question::strikePart), mark);
                    ASSERT_EQ(LongestWordsIn(mark.text.view(), language).strike, expected.strike) << label;
                }
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, lang::kLanguageCount * 99 * 200);
}

// The screens' texts of the senses are the report's words: a diagonal slip's
// words name both senses, and those of one part name it alone.
TEST(NameMovement, ClassWordsOfEachName) {
    struct Case {
        int16 dip, strikeSlip, dipSlip;
        std::string_view words;
    };
    const Case cases[] = {
        {60, 0, 5, "NORMAL"},
        {100, 0, 5, "REVERSE"},
        {60, -5, 0, "RIGHT SLIP"},
        {100, 5, 0, "LEFT SLIP"},
        {60, 40, -1, "LEFT SLIP, small REVERSE part"},   // a rake of 1, which the bands name a left slip
        {37, -57, 10, "RIGHT SLIP, small NORMAL part"},  // a rake of 10, which they name a right slip
        {110, 20, 20, "REVERSE with a LEFT SLIP part"},
        {12, -20, 19, "RIGHT SLIP with a NORMAL part"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(std::string_view(ClassWords(NameMovement(c.dip, c.strikeSlip, c.dipSlip))), c.words)
            << c.strikeSlip << "/" << c.dipSlip << " at " << c.dip;
    }
    // A task's instruction names its fault at the rake it asks for.
    const MovementName at44 = NameMovement(60, -21, 20);
    EXPECT_EQ(at44.larger, Part::strike);
    EXPECT_EQ(NameAtRake(at44, 45).larger, Part::dip);
    EXPECT_TRUE(NameAtRake(at44, 80).otherSmall);
    EXPECT_EQ(NameAtRake(at44, 80).strike, StrikeSense::right);
}

}  // namespace
}  // namespace model
