// Read-the-ball tasks of a few hundred sets, marked against the mechanism's
// geometry worked out here in long double from the seismologists' formulas.
#include "model/practice_ball.hpp"

#include <algorithm>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace model::practice {
namespace {

constexpr long double kPiL = 3.141592653589793238462643383279502884L;
constexpr long double kDegree = kPiL / 180;

struct Ned {
    long double n, e, d;
};

// Normal and slip (north, east, down) of strike, dip and rake.
void VectorsL(long double strike, long double dip, long double rake, Ned& normal, Ned& slip) {
    const long double s = strike * kDegree, d = dip * kDegree, r = rake * kDegree;
    normal = {-std::sin(d) * std::sin(s), std::sin(d) * std::cos(s), -std::cos(d)};
    slip = {std::cos(r) * std::cos(s) + std::sin(r) * std::cos(d) * std::sin(s),
            std::cos(r) * std::sin(s) - std::sin(r) * std::cos(d) * std::cos(s), -std::sin(r) * std::sin(d)};
}

// The rake of the plane whose normal and slip these are.
long double RakeL(Ned normal, Ned slip) {
    if (normal.d > 0) {
        normal = {-normal.n, -normal.e, -normal.d};
        slip = {-slip.n, -slip.e, -slip.d};
    }
    const long double d = std::acos(-normal.d), s = std::atan2(-normal.n, normal.e);
    return std::atan2(-slip.d / std::sin(d), slip.n * std::cos(s) + slip.e * std::sin(s)) / kDegree;
}

// 1 normal, 2 reverse, 3 strike slip, 4 oblique, by the rake's distance from the strike.
int KindL(long double rake) {
    const long double r = std::fabs(rake), along = r < 90 ? r : 180 - r;
    if (along <= 20) return 3;
    if (along >= 70) return rake < 0 ? 1 : 2;
    return 4;
}

// 1 right slip, 2 left slip, 3 none.
int SenseL(long double rake) {
    const long double c = std::cos(rake * kDegree);
    return std::fabs(c) < 1e-9L ? 3 : (c > 0 ? 2 : 1);
}

// T's place: 1 steep, else the line of its trend: 2 N-S, 3 NE-SW, 4 E-W, 5 NW-SE.
int PlaceL(Ned normal, Ned slip) {
    Ned t{(normal.n + slip.n) / std::sqrt(2.0L), (normal.e + slip.e) / std::sqrt(2.0L), (normal.d + slip.d) / std::sqrt(2.0L)};
    if (t.d < 0) t = {-t.n, -t.e, -t.d};
    // Clamped: a vertical axis's component may round past 1 in long double, which asin refuses.
    const long double plunge = std::asin(std::min(t.d, 1.0L)) / kDegree;
    if (plunge >= 60) return 1;
    long double trend = std::atan2(t.e, t.n) / kDegree;
    if (trend < 0) trend += 180;
    trend = std::fmod(trend, 180.0L);
    return 2 + static_cast<int>(std::fmod(std::floor((trend + 22.5L) / 45), 4.0L));
}

TEST(PracticeBall, MarksFollowTheMechanismsGeometry) {
    std::array<int, 5> kinds{};
    for (int set = 1; set <= 300; ++set) {
        TaskSet tasks;
        GenerateBallSet(set, tasks);
        for (const Task& t : tasks) {
            const std::string label = "set " + std::to_string(set) + " task " + std::to_string(t.number) + " (" +
                                      std::to_string(t.strike) + "/" + std::to_string(t.dip) + "/" + std::to_string(t.rake) + ")";
            ASSERT_EQ(t.kind, TaskKind::ball) << label;
            Ned n{}, u{};
            VectorsL(t.strike, t.dip, t.rake, n, u);
            const long double otherRake = RakeL(u, n);
            const int kind = KindL(t.rake);
            ++kinds[static_cast<std::size_t>(kind)];
            // Both planes read as one kind: the question has one answer.
            EXPECT_EQ(KindL(otherRake), kind) << label;
            const int want[] = {kind, PlaceL(n, u), SenseL(t.rake), SenseL(otherRake)};
            for (std::size_t q = 0; q < kBallQuestions.size(); ++q) {
                EXPECT_EQ(BallRightAnswer(t, kBallQuestions[q]), want[q]) << label << " question " << q;
                Mark right, wrong;
                MarkBallAnswer(t, kBallQuestions[q], want[q], right);
                const int other = want[q] % BallOptionCount(kBallQuestions[q]) + 1;
                MarkBallAnswer(t, kBallQuestions[q], other, wrong);
                EXPECT_TRUE(right.right && !wrong.right) << label;
                EXPECT_TRUE(right.text.view().starts_with("Right: ")) << right.text.view();
                EXPECT_TRUE(wrong.text.view().starts_with("No: ")) << wrong.text.view();
                // The same reason either way, from the geometry.
                EXPECT_EQ(right.text.view().substr(7), wrong.text.view().substr(4)) << label;
            }
            // The lesson of the swap: a strike-slip part has the other sense on the other plane.
            if (want[2] != 3) {
                EXPECT_NE(want[2], want[3]) << label;
            }
            const Outcome all = BallOutcome(t, std::array<int, 4>{want[0], want[1], want[2], want[3]});
            EXPECT_TRUE(all.right) << label;
        }
    }
    for (int kind = 1; kind <= 4; ++kind) EXPECT_GT(kinds[static_cast<std::size_t>(kind)], 0) << kind;
}

TEST(PracticeBall, ASetIsTheSameEachTime) {
    TaskSet a, b;
    GenerateBallSet(42, a);
    GenerateBallSet(42, b);
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(BallPlane(a[i]), BallPlane(b[i]));
    }
}

}  // namespace
}  // namespace model::practice
