// Practice's answers for a learning platform: one message per question
// answered and one per task marked, in JSON, and the answers of the tasks
// done as a short text from which a set is taken up again.
#include <charconv>

#include "model/angles.hpp"
#include "model/block_geometry.hpp"
#include "model/classify.hpp"
#include "model/practice.hpp"
#include "model/practice_ball.hpp"
#include "model/practice_words.hpp"

namespace model::practice {

namespace {

// A movement's class as a short name: "dip-slip-normal", "strike-slip-left",
// "diagonal-slip-reverse-right", or "none" for no movement.
void FormClassName(int16 dip, int16 strikeSlip, int16 dipSlip, Text& out) {
    const Classes c = ClassesOf(dip, strikeSlip, dipSlip);
    constexpr std::array<std::string_view, 4> kGeometric = {"none", "dip-slip", "strike-slip", "diagonal-slip"};
    // An index past the table reads as "none", so an unexpected class can't run off the array.
    out << kGeometric[c.geometric < kGeometric.size() ? c.geometric : 0];
    // Pure strike slip gets no dip sense; its name goes straight to the side, as in
    // "strike-slip-left".
    if (c.geometric == kDipSlip || c.geometric == kDiagonalSlip) out << (c.genetic == kNormal ? "-normal" : "-reverse");
    switch (c.strikeSense) {
        case Sense::none: break;
        case Sense::right: out << "-right"; break;
        case Sense::left: out << "-left"; break;
    }
}

// Leaves the JSON object open: the caller adds the response and the correct answer, then
// FormAnswerTail closes it. Task 3's rake question gets the id "task-3-rake".
void FormAnswerHead(int set, const Task& task, std::string_view question, std::string_view type, Text& out) {
    out << "{\"type\": \"faultblock-answer\", \"set\": " << set << ", \"task\": " << task.number << ", \"id\": \"task-"
        << task.number << "-" << question << "\", \"interaction\": \"" << type << "\"";
}

void FormAnswerTail(bool right, int latencyMs, Text& out) {
    out << ", \"right\": " << (right ? "true" : "false") << ", \"latency\": " << latencyMs << "}";
}

// A whole number at the start of the text, which it then leaves; false when there is none.
bool TakeNumber(std::string_view& text, int& value) {
    // from_chars takes a leading minus but no plus sign or space, and reports a number too large
    // for an int as an error, so that also returns false.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end == text.data()) return false;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return true;
}

// Reads one digit per question, in the order of QuestionsOf, each counted from 1. A failure leaves
// the outcome as it was.
bool ParseNamed(const Task& task, std::string_view token, Outcome& outcome) {
    const Questions q = QuestionsOf(task);
    if (token.size() != static_cast<std::size_t>(q.count)) return false;
    std::array<int, 4> answers{};
    for (int i = 0; i < q.count; ++i) {
        const int digit = token[static_cast<std::size_t>(i)] - '0';
        // The upper limit differs by question. Characters below '0' come out negative and fail the
        // lower one.
        if (digit < 1 || digit > OptionCount(q.items[static_cast<std::size_t>(i)])) return false;
        answers[static_cast<std::size_t>(i)] = digit;
    }
    // The token holds answers but no mark, so the outcome is built again from the task. Only the
    // first q.count entries are passed, not the unused zeros.
    outcome = NameOutcome(task, std::span<const int>(answers).first(static_cast<std::size_t>(q.count)));
    return true;
}

// Four digits in the order of kBallQuestions, with limits 4, 5, 3 and 3: "1531" passes, "5131"
// fails on its first digit.
bool ParseBall(const Task& task, std::string_view token, Outcome& outcome) {
    if (token.size() != kBallQuestions.size()) return false;
    std::array<int, kBallQuestions.size()> answers{};
    for (std::size_t i = 0; i < kBallQuestions.size(); ++i) {
        const int digit = token[i] - '0';
        if (digit < 1 || digit > BallOptionCount(kBallQuestions[i])) return false;
        answers[i] = digit;
    }
    outcome = BallOutcome(task, answers);
    return true;
}

// Reads strike slip, a comma, then dip slip: "-3,12" gives -3 and 12. Anything after the second
// number is refused.
bool ParseMade(const Task& task, std::string_view token, Outcome& outcome) {
    int strikeSlip = 0, dipSlip = 0;
    if (!TakeNumber(token, strikeSlip) || token.empty() || token.front() != ',') return false;
    token.remove_prefix(1);
    if (!TakeNumber(token, dipSlip) || !token.empty()) return false;
    // Checked before the casts below, which would turn 65537 into 1.
    if (!WithinBound(strikeSlip) || !WithinBound(dipSlip)) return false;
    outcome = MakeOutcome(task, static_cast<int16>(strikeSlip), static_cast<int16>(dipSlip));
    return true;
}

}  // namespace

void FormNamedAnswerMessage(int set, const Task& task, Question question, int answer, int latencyMs, Text& out) {
    const int right = RightAnswer(task, question);
    FormAnswerHead(set, task, QuestionName(question), "choice", out);
    out << ", \"response\": \"" << answer << "\", \"correct\": \"" << right << "\"";
    FormAnswerTail(answer == right, latencyMs, out);
}

// Reports one movement in either of two ways: its rake as a number, or its class as a name.
void FormMadeAnswerMessage(int set, const Task& task, const Outcome& outcome, bool rake, int latencyMs, Text& out) {
    const int16 strikeSlip = outcome.madeStrikeSlip, dipSlip = outcome.madeDipSlip;
    if (rake) {
        FormAnswerHead(set, task, "rake", "numeric", out);
        out << ", \"response\": \"" << RakeOfNetSlip(strikeSlip, dipSlip) << "\", \"correct\": \"" << task.rake
            << "\", \"tolerance\": " << words::kRakeTolerance;
        // The mark is the outcome's own, not worked out here from the rake and tolerance just
        // written.
        FormAnswerTail(outcome.right, latencyMs, out);
        return;
    }
    FormAnswerHead(set, task, "kind", "choice", out);
    out << ", \"response\": \"";
    FormClassName(task.dip, strikeSlip, dipSlip, out);
    out << "\", \"correct\": \"";
    FormClassName(task.dip, task.strikeSlip, task.dipSlip, out);
    out << "\"";
    // Only the class is asked here, so a movement whose first mistake is the rake still counts as
    // right.
    switch (words::FirstMistake(task, strikeSlip, dipSlip)) {
        case words::Mistake::still:
        case words::Mistake::kind:
        case words::Mistake::dipPart:
        case words::Mistake::strikePart: FormAnswerTail(false, latencyMs, out); return;
        case words::Mistake::rake:
        case words::Mistake::none: FormAnswerTail(true, latencyMs, out); return;
    }
}

// Writes what ParseNamed, ParseMade and ParseBall read back, so a change of format has to be made
// on both sides.
void FormResumeToken(const Task& task, const Outcome& outcome, Text& out) {
    switch (task.kind) {
        case TaskKind::name:
        case TaskKind::separation: {
            const Questions q = QuestionsOf(task);
            // The digits run together without a separator, which works only while each answer is a
            // single digit.
            for (int i = 0; i < q.count; ++i) out << outcome.answers[static_cast<std::size_t>(i)];
            return;
        }
        case TaskKind::make: out << outcome.madeStrikeSlip << "," << outcome.madeDipSlip; return;
        case TaskKind::ball:
            for (std::size_t i = 0; i < kBallQuestions.size(); ++i) out << outcome.answers[i];
            return;
    }
}

void FormTaskDoneMessage(int set, const Task& task, const Outcome& outcome, Text& out) {
    out << "{\"type\": \"faultblock-task\", \"set\": " << set << ", \"task\": " << task.number
        << ", \"right\": " << (outcome.right ? "true" : "false") << ", \"answer\": \"";
    // A token is made of digits, minus signs and a comma, so it needs no escaping inside the JSON
    // string.
    FormResumeToken(task, outcome, out);
    out << "\"}";
}

// Reads tokens joined by ';', the first for the first task and so on. Returns how many tasks were
// taken up, 0 for an empty text, or -1 if any token is bad; in the last two cases the caller's
// outcomes stay untouched.
int ParseResume(const TaskSet& tasks, std::string_view text, Outcomes& outcomes) {
    if (text.empty()) return 0;
    // Filled apart from the caller's outcomes, so a bad third token can't leave the first two
    // behind.
    Outcomes parsed{};
    std::size_t count = 0;
    for (;;) {
        const std::size_t end = text.find(';');
        const std::string_view token = text.substr(0, end);
        // Must come before the indexing below: a text with more tokens than the set has tasks is
        // refused.
        if (count >= tasks.size()) return -1;
        const Task& task = tasks[count];
        bool ok = false;
        switch (task.kind) {
            case TaskKind::name:
            case TaskKind::separation: ok = ParseNamed(task, token, parsed[count]); break;
            case TaskKind::make: ok = ParseMade(task, token, parsed[count]); break;
            case TaskKind::ball: ok = ParseBall(task, token, parsed[count]); break;
        }
        if (!ok) return -1;
        ++count;
        if (end == std::string_view::npos) break;
        // After a closing ';' the text is empty but the loop runs once more, so the end of the
        // text counts as another token rather than being ignored.
        text.remove_prefix(end + 1);
    }
    // Replaces the whole array, so tasks past the last token go back to default outcomes.
    outcomes = parsed;
    return static_cast<int>(count);
}

}  // namespace model::practice
