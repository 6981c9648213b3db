// Practice's score, its title and its lines with what was wrong, the trace
// records and the score message posted to an embedding page, in JSON.
#include "model/practice.hpp"
#include "model/practice_ball.hpp"

#include "lang/text.hpp"
#include "model/angles.hpp"
#include "model/classify.hpp"
#include "model/practice_words.hpp"

namespace model::practice {

namespace {

// Counts the marks of a practice set and writes them out, as words for the score screen and as
// JSON for the trace and an embedding page. A task's record and the message for the whole set use
// one object writer, so a task reads the same in both. The writers append to the text they are
// given without clearing it, and that text drops what exceeds its capacity, so an overlong record
// would lose its closing braces.
std::string_view SenseJson(Sense sense) {
    if (sense == Sense::none) return "null";
    return sense == Sense::right ? "\"right\"" : "\"left\"";
}

// The rake's key is written in either case, with null where no rake applies, so a reader finds the
// same four keys in each object.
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

// A name-it task's questions and the answers given.
template <std::size_t N>
void FormNamedAnswers(const Task& task, const Outcome& outcome, BasicText<N>& out) {
    const Questions q = QuestionsOf(task);
    out << "[";
    for (int i = 0; i < q.count; ++i) {
        out << (i == 0 ? "\"" : ", \"") << QuestionName(q.items[static_cast<std::size_t>(i)]) << "\"";
    }
    out << "], \"answers\": [";
    for (int i = 0; i < q.count; ++i) out << (i == 0 ? "" : ", ") << outcome.answers[static_cast<std::size_t>(i)];
    out << "]";
}

// A make-it task's classes asked for and those of the movement made.
template <std::size_t N>
void FormMadeAnswers(const Task& task, int16 strikeSlip, int16 dipSlip, BasicText<N>& out) {
    const bool withRake = task.rake != 0;
    FormClassesJson(ClassesOf(task.dip, task.strikeSlip, task.dipSlip), withRake, task.rake, out);
    out << ", \"answers\": ";
    FormClassesJson(ClassesOf(task.dip, strikeSlip, dipSlip), withRake, RakeOfNetSlip(strikeSlip, dipSlip), out);
}

// A ball task's mechanism (plane 1), its questions and the answers given.
template <std::size_t N>
void FormBallAnswers(const Task& task, const Outcome& outcome, BasicText<N>& out) {
    out << "[";
    for (std::size_t i = 0; i < kBallQuestions.size(); ++i) out << (i == 0 ? "\"" : ", \"") << BallQuestionName(kBallQuestions[i]) << "\"";
    out << "], \"mechanism\": [" << task.strike << ", " << task.dip << ", " << task.rake << "], \"answers\": [";
    for (std::size_t i = 0; i < kBallQuestions.size(); ++i) out << (i == 0 ? "" : ", ") << outcome.answers[i];
    out << "]";
}

// The movement the task's record shows: the one shown, or the one made.
struct Movement {
    int16 strikeSlip, dipSlip;
};
Movement RecordedMovement(const Task& task, const Outcome& outcome) {
    switch (task.kind) {
        case TaskKind::name:
        case TaskKind::separation:
        case TaskKind::ball: return {task.strikeSlip, task.dipSlip};
        case TaskKind::make: return {outcome.madeStrikeSlip, outcome.madeDipSlip};
    }
    return {};
}

template <std::size_t N>
void FormTaskObject(int set, const Task& task, const Outcome& outcome, BasicText<N>& out) {
    out << "{\"set\": " << set << ", \"task\": " << task.number << ", \"kind\": \"" << RowOf(task.kind).traceName << "\"";
    if (!outcome.answered) {
        out << ", \"answered\": false}";  // nothing of what it asks
        return;
    }
    const Movement m = RecordedMovement(task, outcome);
    out << ", \"dip\": " << task.dip << ", \"strikeSlip\": " << m.strikeSlip
        << ", \"dipSlip\": " << m.dipSlip << ", \"asked\": ";
    switch (task.kind) {
        case TaskKind::name: FormNamedAnswers(task, outcome, out); break;
        case TaskKind::make: FormMadeAnswers(task, m.strikeSlip, m.dipSlip, out); break;
        case TaskKind::separation:
            FormNamedAnswers(task, outcome, out);
            out << ", \"marker\": [" << task.marker.dip << ", " << task.marker.dipDirection << "], \"view\": \""
                << (task.view == 3 ? "map" : "section") << "\"";
            break;
        case TaskKind::ball: FormBallAnswers(task, outcome, out); break;
    }
    out << ", \"right\": " << (outcome.right ? "true" : "false") << "}";
}

}  // namespace

Score ScoreOf(const Outcomes& outcomes) {
    Score s;
    for (const Outcome& o : outcomes) {
        // An unanswered task counts neither as right nor as wrong: seven right of nine answered
        // scores 7 of 9, not 7 of 10.
        if (!o.answered) continue;
        ++s.answered;
        if (o.right) ++s.right;
    }
    return s;
}

void FormScoreTitle(int set, const Score& score, Text& out) {
    // TRANSLATORS: the set's number, then the score: right answers of those answered.
    out << lang::Tr("Practice set ") << set
        // TRANSLATORS: the colon after the set's number, as in "Practice set 42: 7 of 10 right".
        << lang::Tr("separator", ": ") << score.right << lang::Tr(" of ") << score.answered
        << lang::Tr(" right");
    if (score.answered < kTasks) out << lang::Tr(" (ended early)");
}

// TRANSLATORS: the score's columns: the task's number, its kind, the dip, what was asked (from column 14), the mark (from column 36).
std::string_view ScoreHead() { return lang::Tr(" # task  dip asked                 mark"); }

namespace {

using words::Columns;
using words::FirstMistake;
using words::HasDipPart;
using words::HasStrikePart;
using words::kDegree;
using words::Mistake;

constexpr std::size_t kScoreMarkColumn = 35;  // where the score's mark begins

// The fault a task asks for or shows, in short: "REVERSE LEFT SLIP 30*". A
// name with both parts is one text, so that each language can word it whole.
void FormFault(const Task& task, Text& out) {
    const Classes c = ClassesOf(task.dip, task.strikeSlip, task.dipSlip);
    // TRANSLATORS: short names, for the score's column of what was asked (room for 17 characters and the rake).
    const bool normal = c.genetic == kNormal, right = c.strikeSense == Sense::right;
    if (HasDipPart(task) && HasStrikePart(task)) {
        if (normal) out << (right ? lang::Tr("short", "NORMAL RIGHT SLIP") : lang::Tr("short", "NORMAL LEFT SLIP"));
        else out << (right ? lang::Tr("short", "REVERSE RIGHT SLIP") : lang::Tr("short", "REVERSE LEFT SLIP"));
    } else if (HasDipPart(task)) {
        out << (normal ? lang::Tr("short", "NORMAL") : lang::Tr("short", "REVERSE"));
    } else if (HasStrikePart(task)) {
        out << (right ? lang::Tr("short", "RIGHT SLIP") : lang::Tr("short", "LEFT SLIP"));
    }
    if (task.rake != 0) out << " " << task.rake << kDegree;  // only a make-it task asks for a rake
}

void Pad(Text& out, std::size_t from, std::size_t width) {
    while (Columns(out.view().substr(from)) < width && out.view().size() < Text::kCapacity) out << " ";
}

// What a task's answer got wrong, for the score: the answers that were
// wrong of a name-it task, the first mistake of a make-it one.
void FormWhatWasWrong(const Task& task, const Outcome& outcome, Text& out) {
    switch (task.kind) {
        case TaskKind::name:
        case TaskKind::separation: {
            out << lang::Tr("No:");
            const Questions q = QuestionsOf(task);
            constexpr std::array<lang::Text, 7> kShort = {lang::Tr(" wall"), lang::Tr(" kind"), lang::Tr(" dip"),
                                                          lang::Tr(" strike"), lang::Tr(" sep."), lang::Tr(" could"),
                                                          lang::Tr(" slip")};
            for (int i = 0; i < q.count; ++i) {
                const Question question = q.items[static_cast<std::size_t>(i)];
                if (outcome.answers[static_cast<std::size_t>(i)] != RightAnswer(task, question)) {
                    out << kShort[static_cast<std::size_t>(question)];
                }
            }
            return;
        }
        case TaskKind::ball: {
            out << lang::Tr("No:");
            constexpr std::array<lang::Text, 4> kShort = {lang::Tr(" kind"), lang::Tr(" T"), lang::Tr(" on 1"),
                                                          lang::Tr(" on 2")};
            for (std::size_t i = 0; i < kBallQuestions.size(); ++i) {
                if (outcome.answers[i] != BallRightAnswer(task, kBallQuestions[i])) out << kShort[i];
            }
            return;
        }
        case TaskKind::make:
            switch (FirstMistake(task, outcome.madeStrikeSlip, outcome.madeDipSlip)) {
                case Mistake::still: out << lang::Tr("No: no movement"); break;
                case Mistake::kind: out << lang::Tr("No: kind"); break;
                case Mistake::dipPart: out << lang::Tr("No: dip part"); break;
                case Mistake::strikePart: out << lang::Tr("No: strike part"); break;
                case Mistake::rake:
                    out << lang::Tr("No: rake ") << RakeOfNetSlip(outcome.madeStrikeSlip, outcome.madeDipSlip)
                        << kDegree;
                    break;
                case Mistake::none: out << lang::Tr("right"); break;
            }
            return;
    }
}

}  // namespace

void FormScoreLine(const Task& task, const Outcome& outcome, Text& out) {
    const std::size_t start = out.view().size();
    if (task.number < 10) out << " ";
    out << task.number << RowOf(task.kind).scoreWord;
    if (!outcome.answered) {
        // Nothing of what it asks: set again, the task is still to be answered.
        Pad(out, start, kScoreMarkColumn);
        out << lang::Tr("not answered");
        return;
    }
    if (task.kind == TaskKind::ball) {
        out << " " << task.strike << "/" << task.dip << "/" << task.rake;  // the mechanism, strike/dip/rake
    } else {
        if (task.dip < 100) out << " ";
        out << task.dip << kDegree << " ";
        FormFault(task, out);
    }
    out << " ";
    Pad(out, start, kScoreMarkColumn);
    if (outcome.right) {
        out << lang::Tr("right");
    } else {
        FormWhatWasWrong(task, outcome, out);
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
    // The index cannot place the commas, since the first tasks may be unanswered and skipped.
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
