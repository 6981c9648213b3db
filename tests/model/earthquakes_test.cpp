// The earthquakes' lists: the shipped events against their catalogues (the
// program's auxiliary plane and axes against the published ones), wrong
// lines of a user's file, and the names' matching.
#include "model/earthquakes.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "model/view_geometry.hpp"

namespace model {
namespace {

// The path is built from FAULTBLOCK_SOURCE_DIR, so the test does not depend on the directory it is
// run from. A file that cannot be opened gives an empty string here, not a failure; the callers'
// assertions on the reading and the number of events have to catch that.
std::string Shipped() {
    std::ifstream in(std::string(FAULTBLOCK_SOURCE_DIR) + "/assets/data/earthquakes.txt");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The shorter way round the circle, 0 to 180, so that angles either side of a wrap count as close:
// 359 and 1 differ by 358, which becomes 2, and rakes of -179 and 180 differ by 359, which becomes
// 1.
int Apart(int a, int b) {
    const int d = std::abs(a - b) % 360;
    return d > 180 ? 360 - d : d;
}

TEST(Earthquakes, TheShippedEventsAgreeWithTheirCatalogues) {
    EarthquakeList list;
    std::string error;
    ASSERT_TRUE(ReadEarthquakes(Shipped(), list, error)) << error;
    // This has to stop the test, since the loop below runs to list.count and indexes want with it:
    // a fourth event would read past the table's end.
    ASSERT_EQ(list.count, 3u);
    // The rows stand in the order of the shipped file, as they are compared by index; a new event
    // there needs its row here at the same place.
    const struct {
        std::string_view name, date, magnitude;
        Mechanism first, second;
        FaultPlaneKnown fault;
    } want[] = {
        {"Northridge, California", "1994-01-17", "Mw 6.7", {122, 42, 109}, {277, 51, 74}, FaultPlaneKnown::first},
        {"Ridgecrest sequence foreshock, California", "2019-07-04", "Mw 6.4", {40, 85, -20}, {132, 70, -175},
         FaultPlaneKnown::both},
        {"L'Aquila sequence aftershock, Italy", "2009-04-13", "Mw 4.9", {155, 55, -80}, {318, 36, -104},
         FaultPlaneKnown::unknown},
    };
    for (std::size_t i = 0; i < list.count; ++i) {
        const Earthquake& e = list.rows[i];
        EXPECT_EQ(e.name.View(), want[i].name);
        EXPECT_EQ(e.date.View(), want[i].date);
        EXPECT_EQ(e.magnitude.View(), want[i].magnitude);
        EXPECT_EQ(e.planes[0], want[i].first) << e.name.View();
        EXPECT_EQ(e.planes[1], want[i].second) << e.name.View();
        EXPECT_EQ(e.fault, want[i].fault) << e.name.View();
        EXPECT_FALSE(e.source.View().empty());
        // The other plane as the program works it out from the first, within the catalogue's rounding.
        const FocalVectors v = VectorsOfPlane(e.planes[0]);
        // Whole degrees are compared, so one degree either way is allowed. Strike and rake go
        // through Apart because they wrap round; a dip does not, so its plain difference is
        // enough.
        const Mechanism other = RoundedPlane(AnglesOfPlane(AuxiliaryOf(v)));
        EXPECT_LE(Apart(other.strike, want[i].second.strike), 1) << e.name.View();
        EXPECT_LE(std::abs(other.dip - want[i].second.dip), 1) << e.name.View();
        EXPECT_LE(Apart(other.rake, want[i].second.rake), 1) << e.name.View();
        // The rest of the loop body is skipped for an event without published axes, so a check
        // meant for every event belongs above this line.
        if (!e.hasAxes) continue;
        // The program's P and T against those the catalogue publishes.
        const Axis p = AxisOf(PressureOf(v)), t = AxisOf(TensionOf(v));
        EXPECT_LE(Apart(p.trend, e.pressure.trend), 1) << e.name.View() << " P";
        EXPECT_LE(std::abs(p.plunge - e.pressure.plunge), 1) << e.name.View() << " P";
        EXPECT_LE(Apart(t.trend, e.tension.trend), 1) << e.name.View() << " T";
        EXPECT_LE(std::abs(t.plunge - e.tension.plunge), 1) << e.name.View() << " T";
    }
    // The file writes an axis as plunge/trend while Axis takes the trend first. The loop allows a
    // degree and passes over events without axes, so one T and one P are also held to their exact
    // values.
    EXPECT_EQ(list.rows[1].tension, (Axis{88, 10}));
    EXPECT_EQ(list.rows[2].pressure, (Axis{99, 77}));
}

// A great circle's points, whichever end it was traced from.
std::vector<std::pair<int, int>> Sorted(const GreatCircle& circle) {
    // Pairs are used for their ready ordering, by x and then y. Repeated points are kept, so two
    // circles are equal only if they also have the same number of points.
    std::vector<std::pair<int, int>> points;
    for (const NetPoint& p : circle) points.emplace_back(p.x, p.y);
    std::sort(points.begin(), points.end());
    return points;
}

// Taking either plane of a mechanism as the fault draws the same beach ball:
// the same shaded pixels, the planes exchanged, P and T where they were.
TEST(Earthquakes, EitherPlaneGivesTheSameStereonet) {
    for (const Mechanism& m : {Mechanism{122, 42, 109}, Mechanism{40, 85, -20}, Mechanism{155, 55, -80}}) {
        // The two nodal planes exchange normal and slip vector. The auxiliary plane is used as
        // calculated, without RoundedPlane, because rounding to whole degrees could shift pixels
        // and the comparisons below are exact.
        const FocalVectors v = VectorsOfPlane(m), w = AuxiliaryOf(v);
        StereonetGeometry a, b;
        ComputeStereonet(FaultDirections{v.normal, {}, v.slip, true}, a);
        ComputeStereonet(FaultDirections{w.normal, {}, w.slip, true}, b);
        EXPECT_EQ(a.compressional, b.compressional) << m.strike;
        EXPECT_EQ(Sorted(a.faultPlane), Sorted(b.auxiliaryPlane)) << m.strike;
        EXPECT_EQ(Sorted(a.auxiliaryPlane), Sorted(b.faultPlane)) << m.strike;
        EXPECT_EQ(a.pressure.points, b.pressure.points) << m.strike;
        EXPECT_EQ(a.tension.points, b.tension.points) << m.strike;
        // The pole of one plane is the slip direction of the other, so the two marks change places
        // as the planes do.
        EXPECT_EQ(a.pole.points, b.slip.points) << m.strike;
    }
}

TEST(Earthquakes, WrongLinesAreNamedWithTheirReason) {
    // Plane 2 is left as "-", so the reader has to work it out; the last check of this test looks
    // at the result.
    const std::string good = "Somewhere | 2020-01-01 | Mw 5 | 10/50/-90 | - | 1 | - | - | a catalogue";
    // Each message is compared whole, wording included. In the last row the mismatch of the planes
    // is what gets reported, although plane 2's dip of 8 is also below the 12 that plane 1 is held
    // to.
    const struct {
        std::string line, error;
    } cases[] = {
        {"Somewhere | 2020-01-01 | Mw 5 | 10/50/-90", "line 2: a line has nine fields parted by |: name | date | "
                                                       "magnitude | plane 1 | plane 2 | fault | P | T | source"},
        {" | 2020-01-01 | Mw 5 | 10/50/-90 | - | 1 | - | - | x", "line 2: the name is missing or longer than 48 bytes"},
        {"A | 1.1.2020 | Mw 5 | 10/50/-90 | - | 1 | - | - | x", "line 2: the date is written YYYY-MM-DD, not \"1.1.2020\""},
        {"A | 2020-01-01 | Mw 5 | 10/5/-90 | - | 1 | - | - | x", "line 2: plane 1: dips below 12\u00b0 cannot be drawn: 5"},
        {"A | 2020-01-01 | Mw 5 | 10/50/-200 | - | 1 | - | - | x",
         "line 2: plane 1: the rake lies from -180\u00b0 to 180\u00b0: -200"},
        {"A | 2020-01-01 | Mw 5 | 10/50 | - | 1 | - | - | x",
         "line 2: plane 1: three whole numbers, strike/dip/rake, such as 122/42/109: 10/50"},
        {"A | 2020-01-01 | Mw 5 | 10/50/-90 | 10/50/-90 | 1 | - | - | x",
         "line 2: plane 2 is not the other nodal plane of plane 1 (that is 190/40/-90)"},
        {"A | 2020-01-01 | Mw 5 | 10/50/-90 | - | 3 | - | - | x", "line 2: the fault is 1, 2, both or ?, not \"3\""},
        {"A | 2020-01-01 | Mw 5 | 10/50/-90 | - | 1 | 9/100 | - | x", "line 2: P and T are plunge/trend in whole degrees, or both -"},
        {"A | 2020-01-01 | Mw 5 | 10/50/-90 | - | 1 | - | - | ", "line 2: the source is missing or longer than 160 bytes"},
        {"A | 2020-01-01 | Mw 5 | 40/85/-20 | 132/8/-175 | 2 | - | - | x",
         "line 2: plane 2 is not the other nodal plane of plane 1 (that is 132/70/-175)"},
    };
    for (const auto& c : cases) {
        EarthquakeList list;
        std::string error;
        EXPECT_FALSE(ReadEarthquakes("# a comment\n" + c.line + "\n" + good + "\n", list, error)) << c.line;
        EXPECT_EQ(error, c.error) << c.line;
    }
    EarthquakeList list;
    std::string error;
    // Blank lines and comments are passed over, and a line ending in a carriage return and line
    // feed is still read.
    EXPECT_TRUE(ReadEarthquakes("\n# only this\n\n" + good + "\r\n", list, error)) << error;
    EXPECT_EQ(list.count, 1u);
    // For pure dip slip the other plane faces the opposite way with the complementary dip: strike
    // 10 + 180 = 190, dip 90 - 50 = 40, rake still -90.
    EXPECT_EQ(list.rows[0].planes[1], (Mechanism{190, 40, -90}));
}

TEST(Earthquakes, ANameMatchesByAnyOfItsWordsInAnyCase) {
    EarthquakeList list;
    std::string error;
    ASSERT_TRUE(ReadEarthquakes(Shipped(), list, error)) << error;
    // Every word asked for has to match: "italy" alone is not enough in "italy 1994". A piece from
    // inside a word, "quil", finds nothing, while "aquila" is found behind the apostrophe of
    // L'Aquila. Empty input matches no event, not all of them.
    const struct {
        std::string_view words;
        std::size_t count, first;
    } cases[] = {
        {"northridge", 1, 0}, {"NorthRidge", 1, 0}, {"aquila", 1, 2}, {"l'aquila", 1, 2}, {"ridgecrest foreshock", 1, 1},
        {"california", 2, 0}, {"quil", 0, 0},       {"", 0, 0},       {"italy 1994", 0, 0},
    };
    for (const auto& c : cases) {
        const Matches m = MatchEarthquakes(list, c.words);
        EXPECT_EQ(m.count, c.count) << c.words;
        // The rows are indexes into the list, and the first is read only when there is a match;
        // the 0 given as first in the cases without one is never compared.
        if (m.count > 0) {
            EXPECT_EQ(m.rows[0], c.first) << c.words;
        }
    }
}

}  // namespace
}  // namespace model
