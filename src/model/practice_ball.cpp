// "Read the ball": the tasks of a ball set, their answers from the mechanism's
// geometry, and the marks with their reasons.
#include "model/practice_ball.hpp"

#include "lang/text.hpp"
#include "model/practice_words.hpp"

namespace model::practice {

namespace {

using words::kDegree;

// The kinds as the answers number them.
enum class Kind : std::uint8_t { normal = 1, reverse, strikeSlip, oblique };
// T's place as the answers number it: steep, or the line of its trend.
enum class Place : std::uint8_t { centre = 1, northSouth, northeast, eastWest, northwest };
enum class SenseAnswer : std::uint8_t { right = 1, left, none };

constexpr int kKindMargin = 5;        // degrees of rake kept off a kind's edge
constexpr int kPlaceMargin = 8;       // degrees of trend and plunge kept off a place's edge
constexpr int kSteepPlunge = 60;      // T at least this steep lies near the centre
constexpr int kMinBallDip = 25, kMaxBallDip = 85;

int Folded(int rake) { return rake < 0 ? -rake : rake; }  // 0..180

// The kind of a rake: within 20 of the strike strike slip, within 20 of the
// dip normal or reverse, else oblique; and how far it lies from the kind's edges.
Kind KindOfRake(int rake, int& margin) {
    const int r = Folded(rake);
    const int along = r < 90 ? r : 180 - r;  // 0 along the strike, 90 down or up the dip
    if (along <= 20) {
        margin = 20 - along;
        return Kind::strikeSlip;
    }
    if (along >= 70) {
        margin = along - 70;
        return rake < 0 ? Kind::normal : Kind::reverse;
    }
    margin = along - 20 < 70 - along ? along - 20 : 70 - along;
    return Kind::oblique;
}

// The strike-slip sense of the slip on a plane: its part along the plane's strike.
SenseAnswer SenseOf(const FocalVectors& v) {
    const PlaneAngles a = AnglesOfPlane(v);
    const Ext along = cos(a.rake * kPi / k180);
    const Ext tiny = Ext::Scaled(1, -30);
    if (fabs(along) < tiny) return SenseAnswer::none;
    return along > Ext(0) ? SenseAnswer::left : SenseAnswer::right;
}

Place PlaceOf(const Axis& t, int& margin) {
    if (t.plunge >= kSteepPlunge) {
        margin = t.plunge - kSteepPlunge;
        return Place::centre;
    }
    const int line = t.trend % 180;           // 0..179
    const int sector = ((line + 22) / 45) % 4;  // 0 N-S, 1 NE-SW, 2 E-W, 3 NW-SE (edges at 22.5 + 45k)
    const int fromEdge = (line + 180 - 22) % 45;  // 0..44 past the edge before
    margin = kSteepPlunge - t.plunge;
    const int edge = fromEdge < 45 - fromEdge ? fromEdge : 45 - fromEdge;
    if (edge < margin) margin = edge;
    return static_cast<Place>(sector + 2);
}

Axis TensionAxisOf(const Task& task) { return AxisOf(TensionOf(BallVectors(task))); }

std::string_view KindWord(Kind k) {
    switch (k) {
        case Kind::normal: return lang::Tr("NORMAL");
        case Kind::reverse: return lang::Tr("REVERSE");
        case Kind::strikeSlip: return lang::Tr("STRIKE SLIP");
        case Kind::oblique: return lang::Tr("OBLIQUE");
    }
    return {};
}

std::string_view SenseWord(SenseAnswer s) {
    switch (s) {
        // The sense alone: the movement may be oblique, so not a strike-slip fault.
        case SenseAnswer::right: return lang::Tr("short", "RIGHT SLIP");
        case SenseAnswer::left: return lang::Tr("short", "LEFT SLIP");
        case SenseAnswer::none: return lang::Tr("NO STRIKE-SLIP PART");
    }
    return {};
}

void KindReason(const Task& task, Text& out) {
    int margin = 0;
    const Kind k = KindOfRake(task.rake, margin);
    // TRANSLATORS: then the rake's value and the degree sign, then the kind's word and its reason.
    out << lang::Tr("plane 1's rake is ") << int{task.rake} << kDegree << lang::Tr("separator", ": ") << KindWord(k);
    switch (k) {
        case Kind::normal: out << lang::Tr(", the hanging wall down the dip."); break;
        case Kind::reverse: out << lang::Tr(", the hanging wall up the dip."); break;
        case Kind::strikeSlip: out << lang::Tr(", the slip along the strike; four quadrants meet near the centre."); break;
        case Kind::oblique: out << lang::Tr(", far from 0, 90 and 180: both parts of the slip are large."); break;
    }
}

void TensionReason(const Task& task, Text& out) {
    const Axis t = TensionAxisOf(task);
    out << lang::Tr("T lies in the middle of the shaded quadrants, those of compression; it plunges ") << int{t.plunge}
        << kDegree << lang::Tr(" towards ") << (t.trend < 100 ? "0" : "") << (t.trend < 10 ? "0" : "") << int{t.trend}
        << kDegree << ".";
}

void SenseReason(const Task& task, BallQuestion question, Text& out) {
    const FocalVectors first = BallVectors(task);
    const bool second = question == BallQuestion::secondSense;
    const FocalVectors v = second ? AuxiliaryOf(first) : first;
    const Mechanism m = RoundedPlane(AnglesOfPlane(v));
    out << (second ? lang::Tr("on plane 2 as the fault the rake is ") : lang::Tr("on plane 1 as the fault the rake is "))
        << int{m.rake} << kDegree << lang::Tr("separator", ": ") << SenseWord(SenseOf(v));
    if (second && SenseOf(v) != SenseAnswer::none) out << lang::Tr(", the other sense than on plane 1.");
    else out << ".";
}

}  // namespace

Mechanism BallPlane(const Task& task) { return {task.strike, task.dip, task.rake}; }
FocalVectors BallVectors(const Task& task) { return VectorsOfPlane(BallPlane(task)); }

void GenerateBallSet(int set, TaskSet& tasks) {
    Generator g(static_cast<std::uint64_t>(set) * 0x9E6C63D0676A9A99ULL + 0xBA11BA11ULL);
    // Each kind at least twice, the order shuffled.
    std::array<Kind, kTasks> kinds = {Kind::normal,     Kind::normal,     Kind::normal,  Kind::reverse, Kind::reverse,
                                      Kind::reverse,    Kind::strikeSlip, Kind::strikeSlip, Kind::oblique, Kind::oblique};
    for (int i = kTasks - 1; i > 0; --i) {
        const int j = g.Between(0, i);
        const Kind t = kinds[static_cast<std::size_t>(i)];
        kinds[static_cast<std::size_t>(i)] = kinds[static_cast<std::size_t>(j)];
        kinds[static_cast<std::size_t>(j)] = t;
    }
    for (int i = 0; i < kTasks; ++i) {
        Task t;
        t.number = i + 1;
        t.kind = TaskKind::ball;
        const Kind wanted = kinds[static_cast<std::size_t>(i)];
        // Drawn until the mechanism reads plainly: both planes of the kind, T clear of its places' edges.
        for (;;) {
            t.strike = static_cast<int16>(g.Between(0, 359));
            t.dip = static_cast<int16>(g.Between(kMinBallDip, kMaxBallDip));
            int rake = 0;
            switch (wanted) {
                case Kind::normal: rake = -g.Between(75, 105); break;
                case Kind::reverse: rake = g.Between(75, 105); break;
                case Kind::strikeSlip: rake = g.Between(0, 1) == 0 ? g.Between(-15, 15) : 180 - g.Between(0, 30); break;
                case Kind::oblique: rake = (g.Between(0, 1) == 0 ? 1 : -1) * g.Between(30, 60) + (g.Between(0, 1) == 0 ? 0 : 90); break;
            }
            if (rake > 180) rake -= 360;
            t.rake = static_cast<int16>(rake);
            const FocalVectors first = BallVectors(t);
            const Mechanism other = RoundedPlane(AnglesOfPlane(AuxiliaryOf(first)));
            int margin = 0, otherMargin = 0, placeMargin = 0;
            const Kind k = KindOfRake(t.rake, margin);
            const Kind otherKind = KindOfRake(other.rake, otherMargin);
            PlaceOf(TensionAxisOf(t), placeMargin);
            if (k == wanted && otherKind == wanted && margin >= kKindMargin && otherMargin >= kKindMargin &&
                placeMargin >= kPlaceMargin) {
                break;
            }
        }
        tasks[static_cast<std::size_t>(i)] = t;
    }
}

// TRANSLATORS: the digits are the keys that answer: keep them as they are.
std::string_view BallQuestionText(BallQuestion question) {
    switch (question) {
        case BallQuestion::kind: return lang::Tr("What kind of fault?  1 NORMAL  2 REVERSE  3 STRIKE SLIP  4 OBLIQUE");
        case BallQuestion::tension: return lang::Tr("Where is T?  1 CENTRE  2 N-S  3 NE-SW  4 E-W  5 NW-SE");
        case BallQuestion::firstSense:
            return lang::Tr("If plane 1 (heavier) is the fault?  1 RIGHT SLIP  2 LEFT SLIP  3 NONE");
        case BallQuestion::secondSense: return lang::Tr("If plane 2 (dashed) is the fault?  1 RIGHT SLIP  2 LEFT SLIP  3 NONE");
    }
    return {};
}

std::string_view BallQuestionName(BallQuestion question) {
    switch (question) {
        case BallQuestion::kind: return "ballKind";
        case BallQuestion::tension: return "tension";
        case BallQuestion::firstSense: return "senseOnPlane1";
        case BallQuestion::secondSense: return "senseOnPlane2";
    }
    return {};
}

int BallOptionCount(BallQuestion question) {
    switch (question) {
        case BallQuestion::kind: return 4;
        case BallQuestion::tension: return 5;
        case BallQuestion::firstSense:
        case BallQuestion::secondSense: return 3;
    }
    return 0;
}

int BallRightAnswer(const Task& task, BallQuestion question) {
    int margin = 0;
    switch (question) {
        case BallQuestion::kind: return static_cast<int>(KindOfRake(task.rake, margin));
        case BallQuestion::tension: return static_cast<int>(PlaceOf(TensionAxisOf(task), margin));
        case BallQuestion::firstSense: return static_cast<int>(SenseOf(BallVectors(task)));
        case BallQuestion::secondSense: return static_cast<int>(SenseOf(AuxiliaryOf(BallVectors(task))));
    }
    return 0;
}

void MarkBallAnswer(const Task& task, BallQuestion question, int answer, Mark& mark) {
    mark.right = answer == BallRightAnswer(task, question);
    mark.text.clear();
    mark.text << (mark.right ? lang::Tr("Right: ") : lang::Tr("No: "));
    switch (question) {
        case BallQuestion::kind: KindReason(task, mark.text); break;
        case BallQuestion::tension: TensionReason(task, mark.text); break;
        case BallQuestion::firstSense:
        case BallQuestion::secondSense: SenseReason(task, question, mark.text); break;
    }
}

Outcome BallOutcome(const Task& task, std::span<const int> answers) {
    Outcome o;
    o.answered = true;
    o.right = true;
    for (std::size_t i = 0; i < kBallQuestions.size(); ++i) {
        const int given = i < answers.size() ? answers[i] : 0;
        o.answers[i] = given;
        if (given != BallRightAnswer(task, kBallQuestions[i])) o.right = false;
    }
    return o;
}

}  // namespace model::practice
