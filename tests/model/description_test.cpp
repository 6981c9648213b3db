// The full description: whole texts for the layout, a table of the figures
// and names at shallow, steep, vertical and overturned dips, the edges of the
// naming bands, and a sweep of every dip against a calculation of its own in
// plain long double.
#include "model/description.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace model {
namespace {

// The lines with the degree sign written "*", as the help pages write it.
std::vector<std::string> Lines(const Description& d) {
    // Takes the first d.count lines. Writing '*' keeps the expected texts in plain ASCII, and it
    // lets the sweep below refuse other bytes outside 32..126 without tripping over the degree
    // sign.
    std::vector<std::string> lines;
    for (int i = 0; i < d.count; ++i) {
        std::string line(d.Line(i));
        std::replace(line.begin(), line.end(), '\xF8', '*');
        lines.push_back(line);
    }
    return lines;
}

// Takes ints so that the tables can hold plain numbers. The casts would not keep a value outside
// -32768..32767, so the tables have to stay within that range.
std::vector<std::string> Describe(int dip, int strikeSlip, int dipSlip) {
    return Lines(DescribeFault(static_cast<int16>(dip), static_cast<int16>(strikeSlip), static_cast<int16>(dipSlip)));
}

// The line that starts with the prefix, or "" when there is none.
std::string LineStarting(const std::vector<std::string>& lines, const std::string& prefix) {
    // rfind(prefix, 0) can match at position 0 alone, so this is a starts-with test. The prefix
    // has to tell similar lines apart: "Rake, " with its comma finds the signed rake, "Rake
    // (pitch)" the other one, and a bare "Rake" would give whichever comes first.
    for (const std::string& line : lines) {
        if (line.rfind(prefix, 0) == 0) return line;
    }
    return "";
}

// The line after the one that starts with the prefix.
std::string LineAfter(const std::vector<std::string>& lines, const std::string& prefix) {
    // The bound i + 1 < size() keeps lines[i + 1] inside the vector, also when it is empty; a
    // match on the last line gives "".
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i].rfind(prefix, 0) == 0) return lines[i + 1];
    }
    return "";
}

TEST(Description, WholeTexts) {
    const std::vector<std::string> obliqueAt60 = {
        "FULL DESCRIPTION OF THE FAULT",
        "",
        "Dip of the plane: 60* towards the right block",
        "Strike slip: 20 units, right block towards you",
        "Dip slip: 20 units, right block down the plane",
        "Net slip: 28.3 units",
        "Rake (pitch): 45* from the strike",
        "Rake, -180* to 180*: -135*",
        "(hanging wall's slip; strike with the dip on its right)",
        "Throw: 17.3 units   Heave: 10.0 units",
        "(the beds are level: throw = stratigraphic separation)",
        "Name: right-normal-slip fault",
        "(normal, dextral)",
        "Fault plane (strike/dip/rake): 000*/60*/-135*",
        "Auxiliary plane (strike/dip/rake): 243*/52*/-39*",
        "P axis (trend/plunge): 216*/52*   T axis: 120*/5*",
    };
    EXPECT_EQ(Describe(60, -20, 20), obliqueAt60);

    // Overturned: the true dip towards the left block, the setting in its own
    // line; the right block moved down the plane is the footwall, so the
    // hanging wall went up.
    const std::vector<std::string> overturned = {
        "FULL DESCRIPTION OF THE FAULT",
        "",
        "Dip of the plane: 70* towards the left block",
        "(set as 110*: the plane leans over the right block)",
        "Strike slip: 20 units, right block away from you",
        "Dip slip: 20 units, right block down the plane",
        "Net slip: 28.3 units",
        "Rake (pitch): 45* from the strike",
        "Rake, -180* to 180*: 45*",
        "(hanging wall's slip; strike with the dip on its right)",
        "Throw: 18.8 units   Heave: 6.8 units",
        "(the beds are level: throw = stratigraphic separation)",
        "Name: left-reverse-slip fault",
        "(reverse, sinistral)",
        "Fault plane (strike/dip/rake): 180*/70*/45*",
        "Auxiliary plane (strike/dip/rake): 071*/48*/153*",
        "P axis (trend/plunge): 301*/13*   T axis: 045*/45*",
    };
    EXPECT_EQ(Describe(110, 20, 20), overturned);

    const std::vector<std::string> vertical = {
        "FULL DESCRIPTION OF THE FAULT",
        "",
        "Dip of the plane: 90*, vertical",
        "Strike slip: none",
        "Dip slip: 7 units, right block up the plane",
        "Net slip: 7.0 units",
        "Rake (pitch): 90* from the strike",
        "Rake, -180* to 180*: 90*",
        "(hanging wall's slip; strike with the dip on its right)",
        "Throw: 7.0 units   Heave: 0.0 units",
        "(the beds are level: throw = stratigraphic separation)",
        "Name: reverse-slip fault",
        "(reverse)",
        "(vertical: normal and reverse do not strictly apply)",
        "Fault plane (strike/dip/rake): 000*/90*/90*",
        "Auxiliary plane (strike/dip/rake): 000*/0*/-90*",
        "P axis (trend/plunge): 090*/45*   T axis: 270*/45*",
    };
    EXPECT_EQ(Describe(90, 0, -7), vertical);

    // A count of one unit is one unit.
    const auto one = Describe(60, 1, -1);
    EXPECT_EQ(LineStarting(one, "Strike slip"), "Strike slip: 1 unit, right block away from you");
    EXPECT_EQ(LineStarting(one, "Dip slip"), "Dip slip: 1 unit, right block up the plane");
    EXPECT_EQ(LineStarting(Describe(60, -2, 0), "Strike slip"), "Strike slip: 2 units, right block towards you");

    const std::vector<std::string> still = {"FULL DESCRIPTION OF THE FAULT", "",
                                            "Dip of the plane: 60* towards the right block", "No movement yet."};
    EXPECT_EQ(Describe(60, 0, 0), still);
    const std::vector<std::string> stillOverturned = {
        "FULL DESCRIPTION OF THE FAULT", "", "Dip of the plane: 80* towards the left block",
        "(set as 100*: the plane leans over the right block)", "No movement yet."};
    EXPECT_EQ(Describe(100, 0, 0), stillOverturned);
}

// The figures and names of pure and oblique movements at five dips.
TEST(Description, FiguresAndNamesByDip) {
    struct Case {
        int dip, strikeSlip, dipSlip;
        const char* rake;    // the pitch, 0..90
        const char* signedRake;
        const char* throwAndHeave;
        const char* name;
        const char* plainWords;
    };
    const Case cases[] = {
        {30, -20, -20, "45", "135", "10.0 units   Heave: 17.3", "right-thrust-slip fault", "(thrust, dextral)"},
        {30, 0, 15, "90", "-90", "7.5 units   Heave: 13.0", "normal-slip fault", "(normal)"},
        {30, 24, -8, "18", "18", "4.0 units   Heave: 6.9", "thrust-left-slip fault", "(thrust, sinistral)"},
        {60, -20, 20, "45", "-135", "17.3 units   Heave: 10.0", "right-normal-slip fault", "(normal, dextral)"},
        {60, 24, 8, "18", "-18", "6.9 units   Heave: 4.0", "normal-left-slip fault", "(normal, sinistral)"},
        {60, -30, 0, "0", "180", "0.0 units   Heave: 0.0", "right-slip fault", "(dextral)"},
        {60, 30, 0, "0", "0", "0.0 units   Heave: 0.0", "left-slip fault", "(sinistral)"},
        {90, 0, -12, "90", "90", "12.0 units   Heave: 0.0", "reverse-slip fault", "(reverse)"},
        {90, 10, 30, "72", "-72", "30.0 units   Heave: 0.0", "left-normal-slip fault", "(normal, sinistral)"},
        // A part that the bands of the pure names leave out is still said.
        {90, -40, 4, "6", "-174", "4.0 units   Heave: 0.0", "right-slip fault with a small normal part", "(normal, dextral)"},
        {100, -6, 8, "53", "127", "7.9 units   Heave: 1.4", "right-reverse-slip fault", "(reverse, dextral)"},
        {100, 40, -4, "6", "-6", "3.9 units   Heave: 0.7", "left-slip fault with a small normal part", "(normal, sinistral)"},
        {100, 0, 8, "90", "90", "7.9 units   Heave: 1.4", "reverse-slip fault", "(reverse)"},
        {110, 0, -20, "90", "-90", "18.8 units   Heave: 6.8", "normal-slip fault", "(normal)"},
        {110, 16, 16, "45", "45", "15.0 units   Heave: 5.5", "left-reverse-slip fault", "(reverse, sinistral)"},
        {110, -1, 120, "89", "91", "112.8 units   Heave: 41.0", "reverse-slip fault with a small right-slip part",
         "(reverse, dextral)"},
        {20, 40, -2, "3", "3", "0.7 units   Heave: 1.9", "left-slip fault with a small thrust part", "(thrust, sinistral)"},
    };
    for (const Case& c : cases) {
        const auto lines = Describe(c.dip, c.strikeSlip, c.dipSlip);
        const std::string label = std::to_string(c.strikeSlip) + "/" + std::to_string(c.dipSlip) + " at " +
                                  std::to_string(c.dip);
        EXPECT_EQ(LineStarting(lines, "Rake (pitch)"), std::string("Rake (pitch): ") + c.rake + "* from the strike")
            << label;
        EXPECT_EQ(LineStarting(lines, "Rake, "), std::string("Rake, -180* to 180*: ") + c.signedRake + "*") << label;
        EXPECT_EQ(LineStarting(lines, "Throw"), std::string("Throw: ") + c.throwAndHeave + " units") << label;
        EXPECT_EQ(LineStarting(lines, "Name"), std::string("Name: ") + c.name) << label;
        EXPECT_EQ(LineAfter(lines, "Name"), c.plainWords) << label;
        // At 90 degrees a name with a dip-slip part says that it does not strictly apply.
        const std::string plain = c.plainWords;
        const bool remark = c.dip == 90 && (plain.rfind("(normal", 0) == 0 || plain.rfind("(reverse", 0) == 0);
        const auto said = std::find(lines.begin(), lines.end(), "(vertical: normal and reverse do not strictly apply)");
        EXPECT_EQ(said != lines.end(), remark) << label;
    }
}

// The naming bands at their edges (right and normal at 60 degrees), a
// diagonal slip's rake held off 0 and 90, and thrust up to a true dip of 45.
TEST(Description, BandEdgesAndThrust) {
    struct Case {
        int dip, strikeSlip, dipSlip;
        const char* rake;
        const char* name;
    };
    const Case cases[] = {
        {60, -100, 18, "10", "right-slip fault with a small normal part"},
        {60, -100, 19, "11", "normal-right-slip fault"},
        {60, -100, 97, "44", "normal-right-slip fault"},
        {60, -100, 100, "45", "right-normal-slip fault"},
        {60, -10, 51, "79", "right-normal-slip fault"},
        {60, -10, 57, "80", "normal-slip fault with a small right-slip part"},
        {60, -120, 1, "1", "right-slip fault with a small normal part"},
        {60, -1, 120, "89", "normal-slip fault with a small right-slip part"},
        {45, 0, -20, "90", "thrust-slip fault"},
        {46, 0, -20, "90", "reverse-slip fault"},
        {45, 100, -50, "27", "thrust-left-slip fault"},
        {46, 100, -50, "27", "reverse-left-slip fault"},
        {12, -5, -9, "61", "right-thrust-slip fault"},
        {110, -5, 9, "61", "right-reverse-slip fault"},
        {45, 100, -17, "10", "left-slip fault with a small thrust part"},
        {46, 100, -17, "10", "left-slip fault with a small reverse part"},
        {30, 10, -57, "80", "thrust-slip fault with a small left-slip part"},
    };
    for (const Case& c : cases) {
        const auto lines = Describe(c.dip, c.strikeSlip, c.dipSlip);
        const std::string label = std::to_string(c.strikeSlip) + "/" + std::to_string(c.dipSlip) + " at " +
                                  std::to_string(c.dip);
        EXPECT_EQ(LineStarting(lines, "Rake (pitch)"), std::string("Rake (pitch): ") + c.rake + "* from the strike")
            << label;
        EXPECT_EQ(LineStarting(lines, "Name"), std::string("Name: ") + c.name) << label;
    }
}

// ---------------------------------------------------------------------------
// Every dip against plain long double.

using LD = long double;
// One degree in radians: multiply by it before sin and cos, divide by it after atan2.
constexpr LD kDegree = std::numbers::pi_v<LD> / 180;

// The capital L in the format is needed for a long double. The largest value in these tests is
// about 46340, the net slip of 32767/-32768, so 32 characters are ample.
std::string OneDecimal(LD value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1Lf", value);
    return text;
}

// nearbyint goes to the nearest whole number in the default rounding mode, so 126.9 becomes 127; a
// bare cast would cut it to 126.
int Rounded(LD degrees) { return static_cast<int>(std::nearbyint(degrees)); }

// Holds whole lines, not bare figures, so the wording around each figure is compared as well.
struct Expected {
    std::string net, throwAndHeave, rake, signedRake, name, plainWords;
};

Expected Independently(int dip, int s, int u) {
    Expected e;
    const LD trueDip = dip <= 90 ? dip : 180 - dip;
    const LD ss = std::abs(s), uu = std::abs(u);
    e.net = "Net slip: " + OneDecimal(std::sqrt(ss * ss + uu * uu)) + " units";
    // Lengths: cos 90 degrees comes out a hair below 0.
    e.throwAndHeave = "Throw: " + OneDecimal(std::fabs(uu * std::sin(trueDip * kDegree))) + " units   Heave: " +
                      OneDecimal(std::fabs(uu * std::cos(trueDip * kDegree))) + " units";

    // The rake and the rake of the hanging wall's slip: atan2 of the parts,
    // the dip-slip part turned over beyond 90 degrees, where the right block
    // is the footwall; a diagonal slip's kept off the pure values.
    const bool diagonal = s != 0 && u != 0;
    int rake = Rounded(std::atan2(uu, ss) / kDegree);
    int full = Rounded(std::atan2(static_cast<LD>(dip <= 90 ? -u : u), static_cast<LD>(s)) / kDegree);
    const bool normal = (u > 0) != (dip > 90);
    if (diagonal) {
        // Held within the quadrant of the senses: below the strike for normal
        // slip, towards 180 for right slip.
        rake = std::clamp(rake, 1, 89);
        const int magnitude = s > 0 ? std::clamp(std::abs(full), 1, 89) : std::clamp(std::abs(full), 91, 179);
        full = normal ? -magnitude : magnitude;
    }
    e.rake = "Rake (pitch): " + std::to_string(rake) + "* from the strike";
    e.signedRake = "Rake, -180* to 180*: " + std::to_string(full) + "*";

    const std::string dipSense = u == 0 ? "" : normal ? "normal" : trueDip <= 45 ? "thrust" : "reverse";
    const std::string strikeSense = s < 0 ? "right" : s > 0 ? "left" : "";
    const std::string strikePlain = s < 0 ? "dextral" : "sinistral";
    // Every sense in the plain words; a part that the bands of the pure
    // names (rakes up to 10 and from 80) leave out, said after the name.
    if (u == 0) {
        e.name = strikeSense + "-slip fault";
        e.plainWords = "(" + strikePlain + ")";
    } else if (s == 0) {
        e.name = dipSense + "-slip fault";
        e.plainWords = "(" + dipSense + ")";
    } else {
        if (rake <= 10) e.name = strikeSense + "-slip fault with a small " + dipSense + " part";
        else if (rake >= 80) e.name = dipSense + "-slip fault with a small " + strikeSense + "-slip part";
        else e.name = (rake <= 44 ? dipSense + "-" + strikeSense : strikeSense + "-" + dipSense) + "-slip fault";
        e.plainWords = "(" + dipSense + ", " + strikePlain + ")";
    }
    e.name = "Name: " + e.name;
    return e;
}

TEST(Description, EveryDipAgreesWithAnIndependentCalculation) {
    // The fixed seed gives the same draws in each run, so a failure can be repeated.
    std::mt19937 random(20261225);
    // The modulus gives 0 to 2 * largest, and the subtraction moves that to -largest..largest. The
    // cast comes first because the generator's numbers are unsigned. -32768 cannot be drawn, so
    // the fixed movements above the draws have to supply it.
    auto amount = [&](int largest) { return static_cast<int>(random() % (2 * largest + 1)) - largest; };
    int cases = 0;
    for (int dip = 12; dip <= 110; ++dip) {
        std::vector<std::pair<int, int>> movements = {{0, 0},       {-2, 0},        {0, 2},        {0, -32768},
                                                      {-32768, 1},  {1, 32767},     {32767, -32768}, {-120, 1}};
        for (int i = 0; i < 40; ++i) {
            // Half of the draws stay within 40, where parts of 0 turn up more often; a quarter go
            // up to 1000 and a quarter up to 32767.
            const int largest = i % 4 == 0 ? 32767 : i % 4 == 1 ? 1000 : 40;
            movements.emplace_back(amount(largest), amount(largest));
        }
        for (const auto& [s, u] : movements) {
            const std::string label = std::to_string(s) + "/" + std::to_string(u) + " at " + std::to_string(dip);
            const Description d = DescribeFault(static_cast<int16>(dip), static_cast<int16>(s), static_cast<int16>(u));
            // The limits on rows, columns and characters come before the 0/0 exit, so they hold
            // for the short text as well.
            ASSERT_LE(d.count, kDescriptionRows) << label;
            const auto lines = Lines(d);
            for (const std::string& line : lines) {
                ASSERT_LE(line.size(), static_cast<std::size_t>(kDescriptionColumns)) << label << ": " << line;
                // Lines has already replaced the degree sign. A byte above 127 fails however char
                // is defined: signed it is below 32, unsigned it is above 126.
                for (const char c : line) ASSERT_TRUE(c >= 32 && c <= 126) << label << ": " << line;
            }
            if (s == 0 && u == 0) {
                EXPECT_EQ(lines.back(), "No movement yet.") << label;
                continue;
            }
            const Expected e = Independently(dip, s, u);
            EXPECT_EQ(LineStarting(lines, "Net slip"), e.net) << label;
            EXPECT_EQ(LineStarting(lines, "Throw"), e.throwAndHeave) << label;
            EXPECT_EQ(LineStarting(lines, "Rake (pitch)"), e.rake) << label;
            EXPECT_EQ(LineStarting(lines, "Rake, "), e.signedRake) << label;
            EXPECT_EQ(LineStarting(lines, "Name"), e.name) << label;
            EXPECT_EQ(LineAfter(lines, "Name"), e.plainWords) << label;
            ++cases;
        }
    }
    // Guards against a sweep that skips too much. 99 dips with 7 moving fixed pairs and 40 draws
    // make at most 4653 cases, and the floor of 4455 leaves room for about two 0/0 draws per dip.
    EXPECT_GT(cases, 99 * 45);
}

}  // namespace
}  // namespace model

namespace model {
namespace {

// A mechanism taken in: the dip's true direction, its own planes while the
// scene stands as it set them, and the rake asked beside the rake made
// where the whole units of the movement give another.
TEST(Description, OfAMechanismInItsTrueOrientation) {
    const auto describe = [](const Mechanism& m) {
        const SceneMovement s = MovementOfPlane(m);
        FocalFrame frame{m.strike, true, VectorsOfPlane(m), m.rake};
        return Lines(DescribeFault(s.dipAngle, s.strikeSlip, s.dipSlip, lang::Language::en, {}, &frame));
    };
    const auto northridge = describe({122, 42, 109});
    EXPECT_EQ(LineStarting(northridge, "Dip"), "Dip of the plane: 42* towards 212*");
    EXPECT_EQ(LineStarting(northridge, "Rake, "), "Rake, -180* to 180*: 109*");
    EXPECT_EQ(LineStarting(northridge, "Fault plane"), "Fault plane (strike/dip/rake): 122*/42*/109*");
    EXPECT_EQ(LineStarting(northridge, "Auxiliary"), "Auxiliary plane (strike/dip/rake): 277*/51*/74*");
    EXPECT_EQ(LineStarting(describe({0, 60, 2}), "Rake, "), "Rake, -180* to 180*: 1* (asked: 2*)");
    // Moved on from the mechanism's movement: the planes of the movement made, at the strike.
    FocalFrame moved{90, false, {}, 0};
    const auto lines = Lines(DescribeFault(60, 0, 20, lang::Language::en, {}, &moved));
    EXPECT_EQ(LineStarting(lines, "Dip"), "Dip of the plane: 60* towards 180*");
    EXPECT_EQ(LineStarting(lines, "Fault plane"), "Fault plane (strike/dip/rake): 090*/60*/-90*");
    EXPECT_EQ(LineStarting(lines, "Auxiliary"), "Auxiliary plane (strike/dip/rake): 270*/30*/-90*");
}

}  // namespace
}  // namespace model
