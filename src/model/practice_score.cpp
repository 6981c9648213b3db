// Practice's score, its title, the trace records and the score message posted
// to an embedding page, in JSON.
#include "model/practice.hpp"

#include "lang/text.hpp"
#include "model/angles.hpp"

namespace model::practice {

namespace {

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

// The movement the task's record shows: the one shown, or the one made.
struct Movement {
    int16 strikeSlip, dipSlip;
};
Movement RecordedMovement(const Task& task, const Outcome& outcome) {
    switch (task.kind) {
        case TaskKind::name: return {task.strikeSlip, task.dipSlip};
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
    }
    out << ", \"right\": " << (outcome.right ? "true" : "false") << "}";
}

}  // namespace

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
    // TRANSLATORS: the set's number, then the score: right answers of those answered.
    out << lang::Tr("Practice set ") << set << ": " << score.right << lang::Tr(" of ") << score.answered
        << lang::Tr(" right");
    if (score.answered < kTasks) out << lang::Tr(" (ended early)");
}

// TRANSLATORS: the score's columns: the task's number, its kind, the dip, what was asked (from column 14), the mark (from column 36).
std::string_view ScoreHead() { return lang::Tr(" # task  dip asked                 mark"); }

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
