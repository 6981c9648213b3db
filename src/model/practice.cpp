// Practice sets: the generator, the questions and marks, the make-it check, the score and the records.
#include "model/practice.hpp"

#include "model/angles.hpp"
#include "model/classify.hpp"

namespace model::practice {

namespace {

constexpr std::string_view kDegree = "\xF8";  // code page 437, as the report writes it
constexpr int kMinDip = 20, kMaxDip = 85, kMinOverturned = 95, kMaxOverturned = 110;
constexpr int kMinPart = 10, kMaxPart = 40;
constexpr int kRakeStep = 5;       // asked rakes are multiples of this
constexpr int kRakeTolerance = 5;  // a made rake this close to the asked one is right
constexpr int kVertical = 90;

enum class Slip : std::uint8_t { dip, strike, diagonal };
// The kinds of slip of a set, shuffled over its tasks: each kind comes at least three times.
constexpr std::array<Slip, kTasks> kSlipMix = {Slip::dip,    Slip::dip,    Slip::dip,      Slip::strike,
                                               Slip::strike, Slip::strike, Slip::diagonal, Slip::diagonal,
                                               Slip::diagonal, Slip::diagonal};

// The words the reasons are made of, from the task's geometry.
struct Geometry {
    bool overturned;  // the plane leans over the right block, which is then the footwall
    int16 dip, strikeSlip, dipSlip;
};
Geometry GeometryOf(int16 dip, int16 strikeSlip, int16 dipSlip) { return {dip > kVertical, dip, strikeSlip, dipSlip}; }

std::string_view AlongDip(const Geometry& g) { return g.dipSlip > 0 ? "down the plane" : "up the plane"; }
std::string_view AlongStrike(const Geometry& g) { return g.strikeSlip > 0 ? "away from you" : "towards you"; }
std::string_view RightBlockIs(const Geometry& g) { return g.overturned ? "footwall" : "hanging wall"; }
bool HangingWallDown(const Geometry& g) { return (g.dipSlip > 0) != g.overturned; }
std::string_view DipName(bool hangingWallDown) { return hangingWallDown ? "NORMAL" : "REVERSE"; }
// Standing on the left block and facing the fault, "towards you" lies to the right.
std::string_view StrikeSide(const Geometry& g) { return g.strikeSlip < 0 ? "right" : "left"; }
std::string_view StrikeName(const Geometry& g) { return g.strikeSlip < 0 ? "RIGHT SLIP" : "LEFT SLIP"; }
std::string_view StrikeName(Sense sense) { return sense == Sense::right ? "RIGHT SLIP" : "LEFT SLIP"; }

Slip SlipOf(const Task& task) {
    if (task.dipSlip == 0) return Slip::strike;
    if (task.strikeSlip == 0) return Slip::dip;
    return Slip::diagonal;
}
bool HasDipPart(const Task& task) { return task.dipSlip != 0; }
bool HasStrikePart(const Task& task) { return task.strikeSlip != 0; }

void HangingWallReason(const Geometry& g, Text& out) {
    out << "No: the hanging wall is the block above the fault plane. Here the plane ";
    if (g.overturned) {
        out << "leans over the right block, so the left block is the hanging wall.";
    } else if (g.dip == kVertical) {
        out << "is vertical, and the program takes the right block as the hanging wall.";
    } else {
        out << "dips under the right block, so the right block is the hanging wall.";
    }
}

void KindReason(const Geometry& g, int answer, Text& out) {
    const auto said = static_cast<byte>(answer);
    if (g.dipSlip != 0 && g.strikeSlip != 0) {
        if (said == kDipSlip) {
            out << "No: the right block also moved along the strike (" << AlongStrike(g) << "), not only "
                << AlongDip(g) << ": with both parts it is DIAGONAL SLIP.";
        } else {
            out << "No: the right block also moved " << AlongDip(g)
                << ", not only along the strike: with both parts it is DIAGONAL SLIP.";
        }
    } else if (g.strikeSlip != 0) {
        if (said == kDipSlip) {
            out << "No: the right block moved level, along the strike (" << AlongStrike(g)
                << "); the beds only look lower on the front face: STRIKE SLIP.";
        } else {
            out << "No: the right block moved only along the strike (" << AlongStrike(g)
                << "), with no part up or down the plane: STRIKE SLIP.";
        }
    } else {
        if (said == kStrikeSlip) {
            out << "No: the right block moved " << AlongDip(g)
                << ", at right angles to the strike, not along it: DIP SLIP.";
        } else {
            out << "No: the right block moved only " << AlongDip(g) << ", with no part along the strike: DIP SLIP.";
        }
    }
}

void DipPartReason(const Geometry& g, Text& out) {
    const bool down = HangingWallDown(g);
    out << "No: the right block went " << AlongDip(g) << ", and it is the " << RightBlockIs(g)
        << ": the hanging wall went " << (down ? "down" : "up") << ", so the dip-slip part is " << DipName(down)
        << ".";
}

void StrikePartReason(const Geometry& g, Text& out) {
    out << "No: seen from the left block, the right block moved to the " << StrikeSide(g) << " ("
        << AlongStrike(g) << "): " << StrikeName(g) << ". From the right block, the left one went " << StrikeSide(g)
        << " too.";
}

std::string_view KindName(byte geometric) { return geometricClassNames[geometric]; }

void MadeKindReason(const Geometry& made, byte asked, Text& out) {
    out << "No: you moved the right block ";
    if (made.dipSlip != 0 && made.strikeSlip != 0) {
        out << "along the strike and the dip";
    } else if (made.strikeSlip != 0) {
        out << "only along the strike";
    } else {
        out << "only up or down the plane";
    }
    out << ": that is " << KindName(ClassesOf(made.dip, made.strikeSlip, made.dipSlip).geometric) << ", not "
        << KindName(asked) << ".";
    if (asked == kDipSlip) out << " Dip slip: Up and Down only.";
    if (asked == kStrikeSlip) out << " Strike slip: Left and Right only.";
    if (asked == kDiagonalSlip) out << " Diagonal slip has both parts.";
}

void MadeDipReason(const Geometry& made, Text& out) {
    out << "No: you moved the right block " << AlongDip(made) << ". Here it is the " << RightBlockIs(made)
        << ", so that makes a " << DipName(HangingWallDown(made)) << " fault.";
}

void MadeStrikeReason(const Geometry& made, Text& out) {
    out << "No: you moved the right block " << AlongStrike(made) << ": seen from the left block it went to the "
        << StrikeSide(made) << ", so that makes " << StrikeName(made) << ".";
}

void MadeRakeReason(int16 made, int16 asked, Text& out) {
    out << "No: the rake is " << made << kDegree << ", more than " << kRakeTolerance << kDegree << " from " << asked
        << kDegree << ": the slip is too ";
    if (made > asked) {
        out << "steep; make the strike-slip part larger or the dip-slip part smaller.";
    } else {
        out << "flat; make the dip-slip part larger or the strike-slip part smaller.";
    }
}

// The fault a task asks for or shows, in short: "REVERSE LEFT SLIP 30*".
void FormFault(const Task& task, Text& out) {
    const Classes c = ClassesOf(task.dip, task.strikeSlip, task.dipSlip);
    if (HasDipPart(task)) out << geneticClassNames[c.genetic];
    if (HasDipPart(task) && HasStrikePart(task)) out << " ";
    if (HasStrikePart(task)) out << StrikeName(c.strikeSense);
    if (task.kind == TaskKind::make && task.rake != 0) out << " " << task.rake << kDegree;
}

// The first mistake of a make-it answer, in a word or two for the score.
enum class Mistake : std::uint8_t { none, still, kind, dipPart, strikePart, rake };

Mistake FirstMistake(const Task& task, int16 strikeSlip, int16 dipSlip) {
    const Classes asked = ClassesOf(task.dip, task.strikeSlip, task.dipSlip);
    const Classes made = ClassesOf(task.dip, strikeSlip, dipSlip);
    if (made.geometric == kNoFaulting) return Mistake::still;
    if (made.geometric != asked.geometric) return Mistake::kind;
    if (HasDipPart(task) && made.genetic != asked.genetic) return Mistake::dipPart;
    if (made.strikeSense != asked.strikeSense) return Mistake::strikePart;
    if (task.rake != 0) {
        const int off = ShownRake(strikeSlip, dipSlip) - task.rake;
        if (off > kRakeTolerance || off < -kRakeTolerance) return Mistake::rake;
    }
    return Mistake::none;
}

std::string_view SenseJson(Sense sense) {
    if (sense == Sense::none) return "null";
    return sense == Sense::right ? "\"right\"" : "\"left\"";
}

template <std::size_t N>
void FormClassesJson(const Classes& c, bool withRake, int16 rake, BasicText<N>& out) {
    out << "{\"geometric\": " << c.geometric << ", \"genetic\": " << c.genetic
        << ", \"strikeSense\": " << SenseJson(c.strikeSense) << ", \"rake\": ";
    if (withRake) {
        out << rake;
    } else {
        out << "null";
    }
    out << "}";
}

void Pad(Text& out, std::size_t from, std::size_t width) {
    while (out.view().size() < from + width) out << " ";
}

template <std::size_t N>
void FormTaskObject(int set, const Task& task, const Outcome& outcome, BasicText<N>& out) {
    const bool name = task.kind == TaskKind::name;
    const int16 strikeSlip = name ? task.strikeSlip : outcome.madeStrikeSlip;
    const int16 dipSlip = name ? task.dipSlip : outcome.madeDipSlip;
    out << "{\"set\": " << set << ", \"task\": " << task.number << ", \"kind\": \""
        << (name ? "name" : "make") << "\", \"dip\": " << task.dip << ", \"strikeSlip\": " << strikeSlip
        << ", \"dipSlip\": " << dipSlip << ", \"asked\": ";
    if (name) {
        const Questions q = QuestionsOf(task);
        out << "[";
        for (int i = 0; i < q.count; ++i) {
            out << (i == 0 ? "\"" : ", \"") << QuestionName(q.items[static_cast<std::size_t>(i)]) << "\"";
        }
        out << "], \"answers\": [";
        for (int i = 0; i < q.count; ++i) out << (i == 0 ? "" : ", ") << outcome.answers[static_cast<std::size_t>(i)];
        out << "]";
    } else {
        const bool withRake = task.rake != 0;
        FormClassesJson(ClassesOf(task.dip, task.strikeSlip, task.dipSlip), withRake, task.rake, out);
        out << ", \"answers\": ";
        FormClassesJson(ClassesOf(task.dip, strikeSlip, dipSlip), withRake, ShownRake(strikeSlip, dipSlip), out);
    }
    out << ", \"right\": " << (outcome.right ? "true" : "false") << "}";
}

}  // namespace

std::uint64_t Generator::Next() {
    state_ += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

int Generator::Between(int low, int high) {
    // The top 32 bits scaled to the range's size: no division, the same on every platform.
    const auto size = static_cast<std::uint64_t>(high - low + 1);
    return low + static_cast<int>(((Next() >> 32) * size) >> 32);
}

void GenerateSet(int set, TaskSet& tasks) {
    Generator g(static_cast<std::uint64_t>(set) * 0xD1B54A32D192ED03ULL + 0x5EEDFA017ULL);
    const int firstOverturned = g.Between(0, kTasks - 1);
    int secondOverturned = g.Between(0, kTasks - 2);
    if (secondOverturned >= firstOverturned) ++secondOverturned;

    std::array<Slip, kTasks> slips = kSlipMix;
    for (int i = kTasks - 1; i > 0; --i) {
        const int j = g.Between(0, i);
        const Slip t = slips[static_cast<std::size_t>(i)];
        slips[static_cast<std::size_t>(i)] = slips[static_cast<std::size_t>(j)];
        slips[static_cast<std::size_t>(j)] = t;
    }

    for (int i = 0; i < kTasks; ++i) {
        Task& t = tasks[static_cast<std::size_t>(i)];
        t = Task{};
        t.number = i + 1;
        t.kind = i % 2 == 0 ? TaskKind::name : TaskKind::make;
        const bool overturned = i == firstOverturned || i == secondOverturned;
        t.dip = static_cast<int16>(overturned ? g.Between(kMinOverturned, kMaxOverturned) : g.Between(kMinDip, kMaxDip));
        const Slip slip = slips[static_cast<std::size_t>(i)];
        const int strike = g.Between(kMinPart, kMaxPart) * (g.Between(0, 1) == 0 ? 1 : -1);
        const int dip = g.Between(kMinPart, kMaxPart) * (g.Between(0, 1) == 0 ? 1 : -1);
        t.strikeSlip = static_cast<int16>(slip == Slip::dip ? 0 : strike);
        t.dipSlip = static_cast<int16>(slip == Slip::strike ? 0 : dip);
        if (t.kind == TaskKind::make && slip == Slip::diagonal) {
            const int shown = ShownRake(t.strikeSlip, t.dipSlip);
            t.rake = static_cast<int16>((shown + kRakeStep / 2) / kRakeStep * kRakeStep);
        }
    }
}

int SetFromClock(std::uint64_t milliseconds) {
    Generator g(milliseconds);
    return g.Between(kFirstSet, kLastSet);
}

Classes ClassesOf(int16 dip, int16 strikeSlip, int16 dipSlip) {
    Classes c;
    if (strikeSlip != 0) c.strikeSense = strikeSlip < 0 ? Sense::right : Sense::left;
    if (strikeSlip == 0 && dipSlip == 0) return c;
    if (dipSlip == 0) {
        c.geometric = kStrikeSlip;
        c.genetic = strikeSlip < 0 ? kRightSlip : kLeftSlip;
        return c;
    }
    c.geometric = strikeSlip == 0 ? kDipSlip : kDiagonalSlip;
    c.genetic = HangingWallDown(GeometryOf(dip, strikeSlip, dipSlip)) ? kNormal : kReverse;
    return c;
}

int16 ShownRake(int16 strikeSlip, int16 dipSlip) {
    const int16 rake = RakeOfNetSlip(strikeSlip, dipSlip);
    if (strikeSlip == 0 || dipSlip == 0) return rake;
    if (rake < 1) return 1;
    if (rake > 89) return 89;
    return rake;
}

Questions QuestionsOf(const Task& task) {
    Questions q;
    q.items[static_cast<std::size_t>(q.count++)] = Question::hangingWall;
    q.items[static_cast<std::size_t>(q.count++)] = Question::kind;
    if (HasDipPart(task)) q.items[static_cast<std::size_t>(q.count++)] = Question::dipPart;
    if (HasStrikePart(task)) q.items[static_cast<std::size_t>(q.count++)] = Question::strikePart;
    return q;
}

std::string_view QuestionText(Question question) {
    switch (question) {
        case Question::hangingWall: return "Which block is the hanging wall?  1 LEFT  2 RIGHT";
        case Question::kind: return "What kind of slip?  1 DIP SLIP  2 STRIKE SLIP  3 DIAGONAL SLIP";
        case Question::dipPart: return "Dip-slip part?  1 NORMAL  2 REVERSE";
        case Question::strikePart: return "Strike-slip part?  1 RIGHT SLIP  2 LEFT SLIP";
    }
    return {};
}

std::string_view QuestionName(Question question) {
    switch (question) {
        case Question::hangingWall: return "hangingWall";
        case Question::kind: return "kind";
        case Question::dipPart: return "dipPart";
        case Question::strikePart: return "strikePart";
    }
    return {};
}

int OptionCount(Question question) { return question == Question::kind ? 3 : 2; }

int RightAnswer(const Task& task, Question question) {
    const Geometry g = GeometryOf(task.dip, task.strikeSlip, task.dipSlip);
    switch (question) {
        case Question::hangingWall: return g.overturned ? 1 : 2;
        case Question::kind: return ClassesOf(task.dip, task.strikeSlip, task.dipSlip).geometric;
        case Question::dipPart: return HangingWallDown(g) ? 1 : 2;
        case Question::strikePart: return task.strikeSlip < 0 ? 1 : 2;
    }
    return 0;
}

void FormInstruction(const Task& task, Text& out) {
    const Classes c = ClassesOf(task.dip, task.strikeSlip, task.dipSlip);
    out << "Make a ";
    switch (SlipOf(task)) {
        case Slip::dip: out << geneticClassNames[c.genetic] << " dip-slip fault."; break;
        case Slip::strike: out << StrikeName(c.strikeSense) << " strike-slip fault."; break;
        case Slip::diagonal:
            out << geneticClassNames[c.genetic] << " fault with " << StrikeName(c.strikeSense)
                << " and a rake of about " << task.rake << kDegree << ".";
            break;
    }
}

void MarkAnswer(const Task& task, Question question, int answer, Mark& mark) {
    mark.text.clear();
    mark.right = answer == RightAnswer(task, question);
    if (mark.right) {
        mark.text << "Right.";
        return;
    }
    const Geometry g = GeometryOf(task.dip, task.strikeSlip, task.dipSlip);
    switch (question) {
        case Question::hangingWall: HangingWallReason(g, mark.text); break;
        case Question::kind: KindReason(g, answer, mark.text); break;
        case Question::dipPart: DipPartReason(g, mark.text); break;
        case Question::strikePart: StrikePartReason(g, mark.text); break;
    }
}

void MarkMade(const Task& task, int16 strikeSlip, int16 dipSlip, Mark& mark) {
    mark.text.clear();
    const Mistake mistake = FirstMistake(task, strikeSlip, dipSlip);
    mark.right = mistake == Mistake::none;
    const Geometry made = GeometryOf(task.dip, strikeSlip, dipSlip);
    switch (mistake) {
        case Mistake::none: mark.text << "Right."; break;
        case Mistake::still: mark.text << "No: you did not move the block. Move it with the arrow keys, then Enter."; break;
        case Mistake::kind:
            MadeKindReason(made, ClassesOf(task.dip, task.strikeSlip, task.dipSlip).geometric, mark.text);
            break;
        case Mistake::dipPart: MadeDipReason(made, mark.text); break;
        case Mistake::strikePart: MadeStrikeReason(made, mark.text); break;
        case Mistake::rake: MadeRakeReason(ShownRake(strikeSlip, dipSlip), task.rake, mark.text); break;
    }
}

int SplitLines(std::string_view text, std::size_t width, std::span<std::string_view> lines) {
    int count = 0;
    while (!text.empty()) {
        std::size_t cut = text.size();
        if (cut > width) {
            cut = text.rfind(' ', width);
            if (cut == std::string_view::npos || cut == 0) cut = width;
        }
        if (static_cast<std::size_t>(count) < lines.size()) lines[static_cast<std::size_t>(count)] = text.substr(0, cut);
        ++count;
        text.remove_prefix(cut);
        while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    }
    return count;
}

Outcome NameOutcome(const Task& task, std::span<const int> answers) {
    Outcome o;
    o.answered = true;
    o.right = true;
    const Questions q = QuestionsOf(task);
    for (int i = 0; i < q.count; ++i) {
        const int given = i < static_cast<int>(answers.size()) ? answers[static_cast<std::size_t>(i)] : 0;
        o.answers[static_cast<std::size_t>(i)] = given;
        if (given != RightAnswer(task, q.items[static_cast<std::size_t>(i)])) o.right = false;
    }
    return o;
}

Outcome MakeOutcome(const Task& task, int16 strikeSlip, int16 dipSlip) {
    Outcome o;
    o.answered = true;
    o.madeStrikeSlip = strikeSlip;
    o.madeDipSlip = dipSlip;
    o.right = FirstMistake(task, strikeSlip, dipSlip) == Mistake::none;
    return o;
}

Score ScoreOf(const Outcomes& outcomes) {
    Score s;
    for (const Outcome& o : outcomes) {
        if (!o.answered) continue;
        ++s.answered;
        if (o.right) ++s.right;
    }
    return s;
}

void FormScoreTitle(int set, const Score& score, Text& out) {
    out << "Practice set " << set << ": " << score.right << " of " << score.answered << " right";
    if (score.answered < kTasks) out << " (ended early)";
}

std::string_view ScoreHead() { return " # task  dip asked                 mark"; }

void FormScoreLine(const Task& task, const Outcome& outcome, Text& out) {
    const std::size_t start = out.view().size();
    if (task.number < 10) out << " ";
    out << task.number << (task.kind == TaskKind::name ? " name " : " make ");
    if (task.dip < 100) out << " ";
    out << task.dip << kDegree << " ";
    FormFault(task, out);
    out << " ";
    Pad(out, start, 35);
    if (!outcome.answered) {
        out << "not answered";
    } else if (outcome.right) {
        out << "right";
    } else if (task.kind == TaskKind::name) {
        out << "No:";
        const Questions q = QuestionsOf(task);
        constexpr std::array<std::string_view, 4> kShort = {" wall", " kind", " dip", " strike"};
        for (int i = 0; i < q.count; ++i) {
            const Question question = q.items[static_cast<std::size_t>(i)];
            if (outcome.answers[static_cast<std::size_t>(i)] != RightAnswer(task, question)) {
                out << kShort[static_cast<std::size_t>(question)];
            }
        }
    } else {
        switch (FirstMistake(task, outcome.madeStrikeSlip, outcome.madeDipSlip)) {
            case Mistake::still: out << "No: no movement"; break;
            case Mistake::kind: out << "No: kind"; break;
            case Mistake::dipPart: out << "No: dip part"; break;
            case Mistake::strikePart: out << "No: strike part"; break;
            case Mistake::rake: out << "No: rake " << ShownRake(outcome.madeStrikeSlip, outcome.madeDipSlip) << kDegree; break;
            case Mistake::none: out << "right"; break;
        }
    }
}

void FormTaskRecord(int set, const Task& task, const Outcome& outcome, Text& out) {
    out << "{\"practice\": ";
    FormTaskObject(set, task, outcome, out);
    out << "}";
}

void FormEndRecord(int set, const Score& score, Text& out) {
    out << "{\"practice\": {\"set\": " << set << ", \"score\": " << score.right << ", \"of\": " << score.answered
        << "}}";
}

void FormScoreMessage(int set, const TaskSet& tasks, const Outcomes& outcomes, LongText& out) {
    const Score score = ScoreOf(outcomes);
    out << "{\"type\": \"faultblock-practice\", \"set\": " << set << ", \"score\": " << score.right
        << ", \"of\": " << score.answered << ", \"tasks\": [";
    bool first = true;
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        if (!outcomes[i].answered) continue;
        if (!first) out << ", ";
        first = false;
        FormTaskObject(set, tasks[i], outcomes[i], out);
    }
    out << "]}";
}

}  // namespace model::practice
