// Practice's slip-or-separation tasks: their sets, questions, right answers
// and marks, worked out from the marker bed's separations.
#include "lang/text.hpp"
#include "model/marker_bed.hpp"
#include "model/practice.hpp"
#include "model/practice_words.hpp"

namespace model::practice {

namespace {

constexpr int kMinDip = 30, kMaxDip = 80, kMinPart = 15, kMaxPart = 40;
constexpr std::uint8_t kMapView = 3, kSectionView = 4;  // scene::View's numbers of the map and the section
constexpr int kMovements = 4;

bool OnMap(const Task& t) { return t.view == kMapView; }

struct Slips {
    int16 strike, dip;
};
// The right block's movement: up to 90 degrees it is the hanging wall, and Left a right slip.
Slips SlipsOf(Movement m, int amount) {
    const auto a = static_cast<int16>(amount);
    switch (m) {
        case Movement::normal: return {0, a};
        case Movement::reverse: return {0, static_cast<int16>(-a)};
        case Movement::rightSlip: return {static_cast<int16>(-a), 0};
        case Movement::leftSlip: return {a, 0};
    }
    return {};
}

Movement MovementOf(const Task& t) {
    if (t.strikeSlip == 0) return t.dipSlip > 0 ? Movement::normal : Movement::reverse;
    return t.strikeSlip < 0 ? Movement::rightSlip : Movement::leftSlip;
}

// The separation the task's view shows for a movement: 1, 2 or 3 as the first question's options.
int SenseOf(const Task& t, int16 strikeSlip, int16 dipSlip) {
    const Separations s = SeparationsOf(t.marker, t.dip, strikeSlip, dipSlip);
    if (OnMap(t)) {
        switch (MapSenseOf(s)) {
            case MapSense::left: return 1;
            case MapSense::right: return 2;
            case MapSense::none: return 3;
        }
    } else {
        switch (SectionSenseOf(s, t.dip)) {
            case SectionSense::normal: return 1;
            case SectionSense::reverse: return 2;
            case SectionSense::none: return 3;
        }
    }
    return 3;
}
int ShownSense(const Task& t) { return SenseOf(t, t.strikeSlip, t.dipSlip); }

lang::Text MovementWords(Movement m) {
    switch (m) {
        case Movement::normal: return lang::Tr("normal slip");
        case Movement::reverse: return lang::Tr("reverse slip");
        case Movement::rightSlip: return lang::Tr("right slip");
        case Movement::leftSlip: return lang::Tr("left slip");
    }
    return {};
}
lang::Text MovementOption(Movement m) {
    switch (m) {
        // TRANSLATORS: the options of "Which movement made it?", short: three stand on one line with it.
        case Movement::normal: return lang::Tr("option", "NORMAL SLIP");
        case Movement::reverse: return lang::Tr("option", "REVERSE SLIP");
        case Movement::rightSlip: return lang::Tr("option", "RIGHT SLIP");
        case Movement::leftSlip: return lang::Tr("option", "LEFT SLIP");
    }
    return {};
}
// A separation's words by the first question's option, in the task's view.
lang::Text SenseWords(const Task& t, int sense) {
    if (OnMap(t)) {
        return sense == 1 ? lang::Tr("left separation") : sense == 2 ? lang::Tr("right separation") : lang::Tr("no separation");
    }
    return sense == 1 ? lang::Tr("normal separation") : sense == 2 ? lang::Tr("reverse separation") : lang::Tr("no separation");
}

Movement AskedMovement(const Task& t) {
    Task asked = t;
    asked.strikeSlip = t.askedStrikeSlip;
    asked.dipSlip = t.askedDipSlip;
    return MovementOf(asked);
}

}  // namespace

void GenerateSeparationSet(int set, TaskSet& tasks) {
    Generator g(static_cast<std::uint64_t>(set) * 0x9FB21C651E98DF25ULL + 0x5EEDBED5ULL);
    for (int i = 0; i < kTasks; ++i) {
        Task& t = tasks[static_cast<std::size_t>(i)];
        t = Task{};
        t.number = i + 1;
        t.kind = TaskKind::separation;
        t.view = i % 2 == 0 ? kMapView : kSectionView;
        t.dip = static_cast<int16>(g.Between(kMinDip, kMaxDip));
        // A bed and a movement whose separation the view shows (the first
        // draw nearly always does; the bound keeps the loop finite).
        for (int tries = 0; tries < 64; ++tries) {
            const Slips slips = SlipsOf(static_cast<Movement>(g.Between(0, kMovements - 1)), g.Between(kMinPart, kMaxPart));
            t.strikeSlip = slips.strike;
            t.dipSlip = slips.dip;
            t.marker = {true, static_cast<int16>(5 * g.Between(4, 12)), static_cast<int16>(15 * g.Between(0, 23))};
            if (ShownSense(t) != 3) break;
        }
        // Asked about: on the map a pure dip slip, in the section a pure
        // strike slip, the movements whose separation there surprises.
        const int amount = g.Between(kMinPart, kMaxPart);
        const Movement asked = OnMap(t) ? (g.Between(0, 1) == 0 ? Movement::normal : Movement::reverse)
                                        : (g.Between(0, 1) == 0 ? Movement::rightSlip : Movement::leftSlip);
        const Slips askedSlips = SlipsOf(asked, amount);
        t.askedStrikeSlip = askedSlips.strike;
        t.askedDipSlip = askedSlips.dip;
        // Offered: the movement and two of the other three, in a shuffled order.
        const auto own = static_cast<std::uint8_t>(MovementOf(t));
        int left = g.Between(0, kMovements - 2);  // which of the others stays out
        std::size_t n = 0;
        for (std::uint8_t m = 0; m < kMovements; ++m) {
            if (m == own) continue;
            if (left-- == 0) continue;
            t.offered[n++] = m;
        }
        t.offered[n] = own;
        for (std::size_t k = t.offered.size() - 1; k > 0; --k) {
            const auto j = static_cast<std::size_t>(g.Between(0, static_cast<int>(k)));
            const std::uint8_t swap = t.offered[k];
            t.offered[k] = t.offered[j];
            t.offered[j] = swap;
        }
    }
}

void FormQuestion(const Task& task, Question question, Text& out) {
    if (task.kind != TaskKind::separation) {
        out << QuestionText(question);
        return;
    }
    // TRANSLATORS: the digits are the keys that answer: keep them as they are.
    switch (question) {
        case Question::separation:
            out << (OnMap(task) ? lang::Tr("Which separation does the map show?  1 LEFT  2 RIGHT  3 NONE")
                                : lang::Tr("Which separation does the section show?  1 NORMAL  2 REVERSE  3 NONE"));
            return;
        case Question::couldBe:
            // The separation stands in the first question's mark, shown with this one.
            // TRANSLATORS: the movement asked about follows, as in "Could a pure normal slip make this separation?".
            out << lang::Tr("Could a pure ") << MovementWords(AskedMovement(task))
                << lang::Tr(" make this separation?  1 YES  2 NO");
            return;
        case Question::movement:
            out << lang::Tr("Which movement made it?");
            for (std::size_t i = 0; i < task.offered.size(); ++i) {
                out << "  " << static_cast<int>(i + 1) << " " << MovementOption(static_cast<Movement>(task.offered[i]));
            }
            return;
        case Question::hangingWall:
        case Question::kind:
        case Question::dipPart:
        case Question::strikePart: out << QuestionText(question); return;
    }
}

namespace words {

int SeparationRightAnswer(const Task& task, Question question) {
    switch (question) {
        case Question::separation: return ShownSense(task);
        case Question::couldBe: return SenseOf(task, task.askedStrikeSlip, task.askedDipSlip) == ShownSense(task) ? 1 : 2;
        case Question::movement:
            for (std::size_t i = 0; i < task.offered.size(); ++i) {
                if (task.offered[i] == static_cast<std::uint8_t>(MovementOf(task))) return static_cast<int>(i) + 1;
            }
            return 0;
        case Question::hangingWall:
        case Question::kind:
        case Question::dipPart:
        case Question::strikePart: return 0;
    }
    return 0;
}

void MarkSeparation(const Task& task, Question question, bool right, Text& out) {
    out << (right ? lang::Tr("Right: ") : lang::Tr("No: "));
    const Separations s = SeparationsOf(task.marker, task.dip, task.strikeSlip, task.dipSlip);
    switch (question) {
        case Question::separation: {
            const int sense = ShownSense(task);
            if (sense == 3) {  // the sets leave none such: the words of the option
                out << SenseWords(task, sense) << ".";
                return;
            }
            const int tenths = TenthsOf(fabs(OnMap(task) ? s.strike : s.dip));
            if (OnMap(task)) {
                // TRANSLATORS: a length with one decimal follows, then the way along the trace.
                out << lang::Tr("along the trace the right block's outcrop lies ") << tenths / 10 << lang::Tr(".") << tenths % 10
                    << (s.strike > Ext(0) ? lang::Tr(" units away from you") : lang::Tr(" units towards you"));
            } else {
                // TRANSLATORS: a length with one decimal follows, then lower or higher.
                out << lang::Tr("along the fault the hanging wall's bed lies ") << tenths / 10 << lang::Tr(".") << tenths % 10
                    << (sense == 1 ? lang::Tr(" units lower") : lang::Tr(" units higher"));
            }
            out << lang::Tr("separator", ": ") << SenseWords(task, sense) << ".";
            return;
        }
        case Question::couldBe:
            out << lang::Tr("a pure ") << MovementWords(AskedMovement(task)) << lang::Tr(" of this bed gives ")
                << SenseWords(task, SenseOf(task, task.askedStrikeSlip, task.askedDipSlip))
                << (OnMap(task) ? lang::Tr(" on the map.") : lang::Tr(" in the section."));
            return;
        case Question::movement:
            out << lang::Tr("the blocks moved by a ") << MovementWords(MovementOf(task))
                << (right ? lang::Tr("; the separation alone could not tell it.")
                          : lang::Tr(": the slip is how the blocks moved, not the separation."));
            return;
        case Question::hangingWall:
        case Question::kind:
        case Question::dipPart:
        case Question::strikePart: return;
    }
}

}  // namespace words

}  // namespace model::practice
