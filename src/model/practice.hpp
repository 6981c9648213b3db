// Practice: numbered sets of ten tasks that the student answers, the marking
// of each answer with the reason drawn from the task's geometry, the score,
// and the trace records. Everything here is a pure function of its arguments;
// the scene state is not read.
#pragma once

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "lang/text.hpp"
#include "model/convention.hpp"
#include "scene/marker.hpp"

namespace model::practice {

inline constexpr int kFirstSet = 1, kLastSet = 99999;
inline constexpr int kTasks = 10;
// Reasons are written for lines of this many characters, at most two of them.
inline constexpr std::size_t kLineWidth = 75;

// A text assembled in place, without allocation; what does not fit is dropped.
template <std::size_t Capacity>
class BasicText {
public:
    static constexpr std::size_t kCapacity = Capacity;
    BasicText& operator<<(std::string_view part) {
        for (const char c : part) {
            if (length_ < chars_.size()) chars_[length_++] = c;
        }
        return *this;
    }
    BasicText& operator<<(int number) {
        std::array<char, 12> digits{};
        const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
        return *this << std::string_view(digits.data(), static_cast<std::size_t>(end - digits.data()));
    }
    std::string_view view() const { return {chars_.data(), length_}; }
    void clear() { length_ = 0; }
    void DropLast() {
        if (length_ > 0) --length_;
    }

private:
    std::array<char, Capacity> chars_{};
    std::size_t length_ = 0;
};
using Text = BasicText<400>;
using LongText = BasicText<4096>;

// The small generator that makes the sets: SplitMix64, and a mapping of its
// output to a range that every platform computes alike.
class Generator {
public:
    explicit Generator(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next();
    int Between(int low, int high);  // low..high inclusive

private:
    std::uint64_t state_;
};

// The kinds of task, one row each, in the order the tasks of a set take
// them in turn; where the kinds act apart, a switch over TaskKind with no
// default makes the compiler name a kind left out.
enum class TaskKind : std::uint8_t { name, make, separation, ball };
struct TaskKindRow {
    TaskKind kind;
    std::string_view traceName;  // the task record's "kind"
    lang::Text heading;          // after the task's number in the practice heading
    lang::Text scoreWord;        // after the task's number in the score
    bool mixed = true;           // taken in turn by the numbered sets; else in sets of its own
};
inline constexpr std::array<TaskKindRow, 4> kTaskKinds{{
    {TaskKind::name, "name", lang::Tr(": name it"), lang::Tr(" name ")},
    {TaskKind::make, "make", lang::Tr(": make it"), lang::Tr(" make ")},
    // In the sets of their own that --marker asks for.
    {TaskKind::separation, "separation", lang::Tr(": separation"), lang::Tr(" sep. "), false},
    // The stereonet of a mechanism alone (practice_ball.hpp), in sets of its own.
    {TaskKind::ball, "ball", lang::Tr(": the ball"), lang::Tr(" ball "), false},
}};
constexpr const TaskKindRow& RowOf(TaskKind kind) { return kTaskKinds[static_cast<std::size_t>(kind)]; }
static_assert([] {
    for (std::size_t i = 0; i < kTaskKinds.size(); ++i) {
        if (static_cast<std::size_t>(kTaskKinds[i].kind) != i) return false;
    }
    return true;
}(), "the rows stand in the order of TaskKind");

enum class Question : std::uint8_t { hangingWall, kind, dipPart, strikePart, separation, couldBe, movement };
enum class Sense : std::uint8_t { none, right, left };  // the strike-slip part's sense

struct Task {
    int number = 0;  // 1..10
    TaskKind kind = TaskKind::name;
    int16 dip = 0;
    // The movement: the one shown (name it), or the one that answers the task exactly (make it).
    int16 strikeSlip = 0, dipSlip = 0;
    int16 rake = 0;  // make it, diagonal slip: the rake asked for, a multiple of 5; read the ball: plane 1's rake; else 0
    int16 strike = 0;  // read the ball: plane 1's strike (its dip is dip)
    // Slip or separation: the marker bed, the view that shows it (the map or
    // the section, as scene::View numbers them), the pure movement the second
    // question asks about, and the movements the third offers (codes of Movement).
    scene::MarkerSetting marker{};
    std::uint8_t view = 0;
    int16 askedStrikeSlip = 0, askedDipSlip = 0;
    std::array<std::uint8_t, 3> offered{};
};
// The pure movements of the right block that slip-or-separation tasks show and offer.
enum class Movement : std::uint8_t { normal, reverse, rightSlip, leftSlip };
using TaskSet = std::array<Task, kTasks>;

// The ten tasks of a set (kFirstSet..kLastSet): odd tasks name it, even ones
// make it; dips 20..85 except exactly two overturned at 95..110; the kinds
// of slip mixed, both senses, 10..40 units per part.
void GenerateSet(int set, TaskSet& tasks);
// The ten slip-or-separation tasks of a set of the marker bed: the map on
// odd tasks, the section on even ones; dips 30..80; pure dip or strike
// slips, 15..40 units; a bed dipping 20..60 degrees whose separation shows.
void GenerateSeparationSet(int set, TaskSet& tasks);

// A set number for "a new set", from a clock reading in milliseconds.
int SetFromClock(std::uint64_t milliseconds);

// The classes of a movement at a dip, in the trace's codes (geometric 0..3,
// genetic 0..4), and the strike-slip part's sense for strike and diagonal slip.
struct Classes {
    byte geometric = 0, genetic = 0;
    Sense strikeSense = Sense::none;
};
Classes ClassesOf(int16 dip, int16 strikeSlip, int16 dipSlip);


// Name it: the questions the task asks, in order.
struct Questions {
    std::array<Question, 4> items{};
    int count = 0;
};
Questions QuestionsOf(const Task& task);
std::string_view QuestionText(Question question);
// The question as the task asks it: QuestionText, or for slip or separation
// the words of its view, its movement asked about and those it offers.
void FormQuestion(const Task& task, Question question, Text& out);
std::string_view QuestionName(Question question);  // as the trace names it
int OptionCount(Question question);                // the answer is a digit 1..OptionCount
int RightAnswer(const Task& task, Question question);

// Make it: the instruction, such as "Make a NORMAL dip-slip fault.".
void FormInstruction(const Task& task, Text& out);
// Make it: the parts of the movement made so far and the step, in units
// ("Strike slip: 12 units away from you   Dip slip: 1 unit down   Step: 2"),
// for counting the key presses; not the rake, which the task asks for.
void FormPartsReadout(int16 strikeSlip, int16 dipSlip, int step, Text& out);

// A mark: "Right: " or "No: " and the reason, worked out from the task's
// geometry; a right one on one line. A name-it mark never says what a
// question still to come in its task asks.
struct Mark {
    bool right = false;
    Text text;
};
void MarkAnswer(const Task& task, Question question, int answer, Mark& mark);
// The first mistake of the movement made for a make-it task.
void MarkMade(const Task& task, int16 strikeSlip, int16 dipSlip, Mark& mark);

// Splits a text at blanks into lines of at most `width` characters; the
// number of lines (more than lines.size() means it did not fit).
int SplitLines(std::string_view text, std::size_t width, std::span<std::string_view> lines);

// What the student gave for one task.
struct Outcome {
    bool answered = false;
    bool right = false;
    std::array<int, 4> answers{};  // name it: the digits, in the order of QuestionsOf
    int16 madeStrikeSlip = 0, madeDipSlip = 0;  // make it: the movement made
};
using Outcomes = std::array<Outcome, kTasks>;

// The outcome of a finished task, marked.
Outcome NameOutcome(const Task& task, std::span<const int> answers);
Outcome MakeOutcome(const Task& task, int16 strikeSlip, int16 dipSlip);

struct Score {
    int right = 0, answered = 0;
};
Score ScoreOf(const Outcomes& outcomes);

// The score screen: a title line, a column head and one line per task, each
// within the help box's 59 cells.
inline constexpr std::size_t kScoreWidth = 59;
void FormScoreTitle(int set, const Score& score, Text& out);
std::string_view ScoreHead();
void FormScoreLine(const Task& task, const Outcome& outcome, Text& out);

// The trace's records: one per answered task, one at the end. A task not
// answered is given by its number and kind alone.
void FormTaskRecord(int set, const Task& task, const Outcome& outcome, Text& out);
void FormEndRecord(int set, const Score& score, Text& out);

// The message for a page that embeds the program: {"type": "faultblock-practice",
// "set", "score", "of", "tasks": [the answered tasks' records' objects]}.
void FormScoreMessage(int set, const TaskSet& tasks, const Outcomes& outcomes, LongText& out);

// For a learning platform, each a JSON message: a name-it question answered
// ("faultblock-answer": its id "task-N-QUESTION", "choice", the response and
// the right one, whether it was right, the milliseconds it took), a make-it
// task's movement (its class as a "choice", or its rake as a "numeric" with
// the tolerance when the task asks for a rake), and a task marked
// ("faultblock-task", with its answer as FormResumeToken writes it).
void FormNamedAnswerMessage(int set, const Task& task, Question question, int answer, int latencyMs, Text& out);
void FormMadeAnswerMessage(int set, const Task& task, const Outcome& outcome, bool rake, int latencyMs, Text& out);
void FormTaskDoneMessage(int set, const Task& task, const Outcome& outcome, Text& out);

// A task's answer in short: a name-it task's digits ("122"), a make-it
// task's movement made ("14,-10"). The answers of the first tasks, joined by
// ";", take a set up again where it was left: ParseResume marks them into
// `outcomes` and returns how many tasks they answer, or -1 (and leaves
// `outcomes` alone) when the text does not answer the set's first tasks.
void FormResumeToken(const Task& task, const Outcome& outcome, Text& out);
int ParseResume(const TaskSet& tasks, std::string_view text, Outcomes& outcomes);

}  // namespace model::practice
