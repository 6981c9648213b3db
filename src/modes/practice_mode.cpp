// Practice: a numbered set of ten tasks, "name it" and "make it" in turn,
// each answered and marked at once, then the score. The pictures are the
// move mode's, at the default block size; the scene is put back afterwards.
#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

#include "gfx/graph.hpp"
#include "lang/text.hpp"
#include "model/practice.hpp"
#include "model/practice_ball.hpp"
#include "modes/modes.hpp"
#include "render/focal_marks.hpp"
#include "modes/practice_task.hpp"
#include "modes/shared.hpp"
#include "platform/backend.hpp"
#include "render/separation_panel.hpp"
#include "screens/help.hpp"
#include "screens/practice_screens.hpp"

namespace modes {

bool practiceAsked = false;

scene::SceneState KeptAfterPractice(const scene::SceneState& before, const scene::SceneState& after) {
    scene::SceneState kept = before;
    kept.lastKey = after.lastKey;
    kept.helpPage = after.helpPage;
    kept.helpPageBuffer = after.helpPageBuffer;
    kept.assigned.lastKey = after.assigned.lastKey;
    kept.assigned.helpPage = after.assigned.helpPage;
    kept.assigned.helpPageBuffer = after.assigned.helpPageBuffer;
    return kept;
}

namespace {

namespace mp = model::practice;
using numbers::Checked;

constexpr byte kPracticeHelpPage = 8;
constexpr std::size_t kMaxSetDigits = 5;

// How a task or the set-number prompt ended.
enum class Ending : std::uint8_t { answered, endPractice, quit };

byte ReadPracticeKey(input::Wait wait) {
    scene.lastKey = input::ReadModeKey(wait, true);
    scene.assigned.lastKey = true;
    return scene.lastKey;
}

// The PRACTICE help page, in the place the move mode shows its pages.
void ShowPracticeHelp() {
    gfx::setviewport(0, 0, gfx::getmaxx(), gfx::getmaxy(), true);
    scene.helpPage = kPracticeHelpPage;
    scene.assigned.helpPage = true;
    screens::ShowHelpPage(input::KeyCase::upperCased);
    gfx::setviewport(screens::kDrawingLeft, screens::kDrawingTop, screens::kDrawingRight, screens::kDrawingBottom,
                     true);
}

// F1, F10 and Esc act alike in every task. True when the key was one of them
// and the task goes on (the screen is to be drawn again); `ending` is set when
// it does not.
bool CommonKey(byte key, bool& stop, Ending& ending) {
    stop = false;
    switch (key) {
        case keys::F1:
            ShowPracticeHelp();
            return true;
        case keys::F10:
            ConfirmQuit();
            if (scene.quitRequested) {
                stop = true;
                ending = Ending::quit;
            }
            return true;
        case keys::Esc:
            if (ConfirmEndPractice()) {
                stop = true;
                ending = Ending::endPractice;
            }
            return true;
        default:
            return false;
    }
}

// At the mark: the labels and the arrow show why; F10 still asks to quit, any other key goes on.
Ending AwaitMark(PracticeScreen& s) {
    for (;;) {
        DrawPracticeScreen(s);
        if (ReadPracticeKey(input::Wait::mark) != keys::F10) return Ending::answered;
        ConfirmQuit();
        if (scene.quitRequested) return Ending::quit;
    }
}

void Record(int set, const mp::Task& task, const mp::Outcome& outcome) {
    mp::Text record;
    mp::FormTaskRecord(set, task, outcome, record);
    run_log::Record(record.view());
    // For a page in a learning platform: the task done, to be taken up after it.
    mp::Text done;
    mp::FormTaskDoneMessage(set, task, outcome, done);
    platform::Current().Announce(done.view());
}

// The milliseconds since `since`, for how long an answer took.
int Since(std::uint64_t since) {
    const std::uint64_t now = platform::Current().ClockMilliseconds();
    return now > since ? static_cast<int>(std::min<std::uint64_t>(now - since, 1u << 30)) : 0;
}

// The answers a set is taken up again with (--resume), until it starts.
mp::LongText resumeAnswers;
// While a slip-or-separation task asks, the panel's words would answer it.
struct HiddenSeparationWords {
    explicit HiddenSeparationWords(bool hide) { render::ShowSeparationWords(!hide); }
    ~HiddenSeparationWords() { render::ShowSeparationWords(true); }
    HiddenSeparationWords(const HiddenSeparationWords&) = delete;
    HiddenSeparationWords& operator=(const HiddenSeparationWords&) = delete;
};

// A digit from 1 to `options` for the question shown, the keys of the
// task's table taken, the others ignored; the keys every task takes (help,
// end, quit) act as everywhere. 0 when one of them ended the task, with
// `ending` saying how.
int AnswerDigit(PracticeScreen& s, const auto& keyTable, int options, Ending& ending) {
    bool draw = true;
    for (;;) {
        if (draw) DrawPracticeScreen(s);
        const byte key = ReadPracticeKey(input::Wait::question);
        if (!screens::Lists(keyTable, key)) {
            draw = false;
            continue;
        }
        const int digit = key - keys::Digit0;
        if (digit >= 1 && digit <= options) return digit;
        bool stop = false;
        draw = CommonKey(key, stop, ending);
        if (stop) return 0;
    }
}

// The line after a task's last mark: "Task 1: 3 of 3 answers right."
void FormTaskTally(int number, int right, int of, mp::Text& line) {
    line << lang::Tr("Task ") << number
         // TRANSLATORS: the colon after the task's number, as in "Task 1: 3 of 3 answers right."
         << lang::Tr("separator", ": ") << right << lang::Tr(" of ") << of << lang::Tr(" answers right.");
}

Ending NameTask(int set, const mp::Task& task, mp::Outcome& outcome) {
    SetUpPracticeTask(task, true);
    std::optional<HiddenSeparationWords> hidden;
    hidden.emplace(task.kind == mp::TaskKind::separation);
    PracticeScreen s;
    s.set = set;
    s.task = &task;
    const mp::Questions q = mp::QuestionsOf(task);
    std::array<int, 4> answers{};
    int right = 0;
    for (int i = 0; i < q.count; ++i) {
        const mp::Question question = q.items[static_cast<std::size_t>(i)];
        s.line.clear();
        mp::FormQuestion(task, question, s.line);
        const std::uint64_t asked = platform::Current().ClockMilliseconds();
        Ending ending = Ending::answered;
        const int digit = AnswerDigit(s, screens::kNameItKeys, mp::OptionCount(question), ending);
        if (digit == 0) return ending;
        answers[static_cast<std::size_t>(i)] = digit;
        mp::MarkAnswer(task, question, digit, s.mark);
        mp::Text answered;
        mp::FormNamedAnswerMessage(set, task, question, digit, Since(asked), answered);
        platform::Current().Announce(answered.view());
        s.hasMark = true;
        if (s.mark.right) ++right;
    }
    outcome = mp::NameOutcome(task, answers);
    Record(set, task, outcome);
    s.line.clear();
    FormTaskTally(task.number, right, q.count, s.line);
    s.atMark = true;
    hidden.reset();
    if (task.kind != mp::TaskKind::separation) ShowPracticeViews();
    return AwaitMark(s);
}

// The move mode's keys for making the fault: true when the picture changed.
bool MakeKey(byte key) {
    switch (key) {
        case keys::Right:
        case keys::Left:
        case keys::Up:
        case keys::Down:
        case keys::Home:
        case keys::Backspace:
            return MovementKey(key);
        case keys::Plus:
            ChangeStepSize(1);
            return false;
        case keys::Minus:
            ChangeStepSize(-1);
            return false;
        case keys::F2:
            scene.showHiddenLines = !scene.showHiddenLines;
            return true;
        case keys::F3:
            scene.showBedding = !scene.showBedding;
            return true;
        default:
            return false;
    }
}

// While a make-it task lasts, its keys in the legend; after it, name-it's again.
struct MakeItLegend {
    MakeItLegend() { screens::ChoosePracticeLegend(screens::PracticeKeys::makeIt); }
    ~MakeItLegend() { screens::ChoosePracticeLegend(screens::PracticeKeys::nameIt); }
    MakeItLegend(const MakeItLegend&) = delete;
    MakeItLegend& operator=(const MakeItLegend&) = delete;
};

Ending MakeTask(int set, const mp::Task& task, mp::Outcome& outcome) {
    SetUpPracticeTask(task, false);
    const MakeItLegend legend;
    ForgetMovement();
    PracticeScreen s;
    s.set = set;
    s.task = &task;
    mp::FormInstruction(task, s.line);
    s.hint = true;
    s.readout = true;
    const std::uint64_t asked = platform::Current().ClockMilliseconds();
    bool draw = true;
    for (;;) {
        if (draw) DrawPracticeScreen(s);
        const byte key = ReadPracticeKey(input::Wait::question);
        if (key == keys::Enter) break;
        if (!screens::Lists(screens::kMakeItKeys, key)) {
            draw = false;
            continue;
        }
        bool stop = false;
        Ending ending = Ending::answered;
        const byte step = scene.stepSize;
        // The readout follows the step too.
        draw = CommonKey(key, stop, ending) || MakeKey(key) || scene.stepSize != step;
        if (stop) return ending;
    }
    outcome = mp::MakeOutcome(task, scene.strikeSlip, scene.dipSlip);
    const int took = Since(asked);
    for (const bool rake : {false, true}) {
        if (rake && task.rake == 0) continue;
        mp::Text made;
        mp::FormMadeAnswerMessage(set, task, outcome, rake, took, made);
        platform::Current().Announce(made.view());
    }
    Record(set, task, outcome);
    mp::MarkMade(task, scene.strikeSlip, scene.dipSlip, s.mark);
    s.hasMark = true;
    s.hint = false;
    s.readout = false;
    s.line.clear();
    s.report = true;
    s.atMark = true;
    MeasureMovement();
    ShowPracticeViews();
    return AwaitMark(s);
}

// While a ball task lasts, its keys in the legend (five answers); after it, name-it's again.
struct BallLegend {
    BallLegend() { screens::ChoosePracticeLegend(screens::PracticeKeys::ball); }
    ~BallLegend() { screens::ChoosePracticeLegend(screens::PracticeKeys::nameIt); }
    BallLegend(const BallLegend&) = delete;
    BallLegend& operator=(const BallLegend&) = delete;
};

Ending BallTask(int set, const mp::Task& task, mp::Outcome& outcome) {
    SetUpBallTask(task);
    const BallLegend legend;
    PracticeScreen s;
    s.set = set;
    s.task = &task;
    s.ball = true;
    std::array<int, 4> answers{};
    int right = 0;
    for (std::size_t i = 0; i < mp::kBallQuestions.size(); ++i) {
        const mp::BallQuestion question = mp::kBallQuestions[i];
        s.line.clear();
        s.line << mp::BallQuestionText(question);
        Ending ending = Ending::answered;
        const int digit = AnswerDigit(s, screens::kBallKeys, mp::BallOptionCount(question), ending);
        if (digit == 0) return ending;
        answers[i] = digit;
        mp::MarkBallAnswer(task, question, digit, s.mark);
        s.hasMark = true;
        if (s.mark.right) ++right;
    }
    outcome = mp::BallOutcome(task, answers);
    Record(set, task, outcome);
    s.line.clear();
    FormTaskTally(task.number, right, static_cast<int>(mp::kBallQuestions.size()), s.line);
    s.atMark = true;
    return AwaitMark(s);
}

Ending RunTask(int set, const mp::Task& task, mp::Outcome& outcome) {
    switch (task.kind) {
        case mp::TaskKind::name:
        case mp::TaskKind::separation: return NameTask(set, task, outcome);
        case mp::TaskKind::make: return MakeTask(set, task, outcome);
        case mp::TaskKind::ball: return BallTask(set, task, outcome);
    }
    return Ending::answered;
}

// "Practice set number (Enter: a new set):" with the digits typed so far.
// The set chosen, or 0 when Esc gave up and -1 when a quit was confirmed.
int AskSetNumber() {
    mp::Text digits;
    bool draw = true;
    for (;;) {
        if (draw) DrawSetPrompt(digits.view());
        draw = true;
        const byte key = ReadPracticeKey(input::Wait::practiceSet);
        if (key >= keys::Digit0 && key <= keys::Digit9) {
            const char typed = static_cast<char>(key);
            if (digits.view().size() < kMaxSetDigits) digits << std::string_view(&typed, 1);
            else input::Beep();
        } else if (key == keys::Backspace) {
            if (digits.view().empty()) {
                input::Beep();
            } else {
                digits.DropLast();
            }
        } else if (key == keys::Enter) {
            if (digits.view().empty()) return mp::SetFromClock(platform::Current().ClockMilliseconds());
            int set = 0;
            std::from_chars(digits.view().data(), digits.view().data() + digits.view().size(), set);
            if (set >= mp::kFirstSet) return set;
            input::Beep();
            digits.clear();
        } else if (key == keys::Esc) {
            return 0;
        } else if (key == keys::F10) {
            ConfirmQuit();
            if (scene.quitRequested) return -1;
        } else if (key == keys::F1) {
            ShowPracticeHelp();
        } else {
            draw = false;
        }
    }
}

void ShowScore(int set, const mp::TaskSet& tasks, const mp::Outcomes& outcomes) {
    const mp::Score score = mp::ScoreOf(outcomes);
    mp::Text end;
    mp::FormEndRecord(set, score, end);
    run_log::Record(end.view());
    // Ended early too: the page and a learning platform record what was answered.
    mp::LongText message;
    mp::FormScoreMessage(set, tasks, outcomes, message);
    platform::Current().Announce(message.view());

    mp::Text title;
    mp::FormScoreTitle(set, score, title);
    std::array<mp::Text, mp::kTasks> taskLines;
    std::array<std::string_view, 15> lines{};
    std::size_t n = 0;
    lines[n++] = title.view();
    lines[n++] = "";
    lines[n++] = mp::ScoreHead();
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        mp::FormScoreLine(tasks[i], outcomes[i], taskLines[i]);
        lines[n++] = taskLines[i].view();
    }
    lines[n++] = "";
    lines[n++] = lang::Tr("Any key: back to setting the dip.");
    // In the place where the move mode shows its help pages.
    gfx::setviewport(0, 0, gfx::getmaxx(), gfx::getmaxy(), true);
    screens::ShowTextBox(std::span(lines).first(n), input::Wait::score);
}

}  // namespace

void ResumePractice(std::string_view answers) {
    resumeAnswers.clear();
    resumeAnswers << answers;
}

namespace {

void RunPractice(int set, bool marker, bool ball) {
    const scene::SceneState saved = scene;
    scene.focal = {};  // practice's blocks have the frame's own strike
    render::ForgetNorthArrow();  // its screens are cleared
    if (set == 0) set = AskSetNumber();
    if (set < 0) return;  // quit confirmed: the program ends with the picture as it is
    if (set > 0) {
        mp::TaskSet tasks;
        if (marker) mp::GenerateSeparationSet(set, tasks);
        else if (ball) mp::GenerateBallSet(set, tasks);
        else mp::GenerateSet(set, tasks);
        mp::Outcomes outcomes{};
        // A set taken up again starts after the tasks its answers answer.
        const int resumed = std::max(mp::ParseResume(tasks, resumeAnswers.view(), outcomes), 0);
        resumeAnswers.clear();
        Ending ending = Ending::answered;
        for (std::size_t i = static_cast<std::size_t>(resumed); i < tasks.size() && ending == Ending::answered; ++i) {
            ending = RunTask(set, tasks[i], outcomes[i]);
        }
        if (ending == Ending::quit) return;
        ShowScore(set, tasks, outcomes);
    }
    scene = KeptAfterPractice(saved, scene);
    EndPracticeScreen();
}

}  // namespace

void Practice(int set, bool marker) { RunPractice(set, marker, false); }
void PracticeBall(int set) { RunPractice(set, false, true); }

}  // namespace modes
