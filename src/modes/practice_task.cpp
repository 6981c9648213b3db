// The screen of a practice task, drawn whole from what it shows.
#include "modes/practice_task.hpp"

#include <array>

#include "gfx/graph.hpp"
#include "lang/text.hpp"
#include "modes/shared.hpp"
#include "model/practice_ball.hpp"
#include "render/move_picture.hpp"
#include "render/view_panel.hpp"
#include "scene/view_table.hpp"
#include "screens/practice_screens.hpp"
#include "screens/report.hpp"

namespace modes {

namespace mp = model::practice;
using numbers::Ext;

namespace {

constexpr int16 kPracticeBlockSize = 90;  // the size the program starts with
constexpr int kLineSpacing = 20;
constexpr lang::Text kHint = lang::Tr("Move the right block: arrow keys, + and - for the step; Enter answers.");

// Counts how many rows the mark's text takes, capped at the two that the array has room for, so
// that a mark drawn above the report can be raised by its own height.
int MarkLines(const mp::Mark& mark) {
    std::array<std::string_view, 2> lines{};
    const int n = mp::SplitLines(mark.text.view(), mp::kLineWidth, lines);
    return n < 2 ? n : 2;
}

}  // namespace

// The order matters: the block size comes before the depth and rest position that follow from it,
// and the dip, size and rest place before the fault trace laid out from them.
void SetUpPracticeTask(const mp::Task& task, bool moved) {
    scene.blockWidth = kPracticeBlockSize;
    scene.blockHeight = kPracticeBlockSize;
    RecomputeDepth();
    scene.hangingWallY = scene.footwallY;
    scene.dipAngle = task.dip;
    // Kept in step with dipAngle by hand: a dip of 60 gives 30 here.
    scene.dipComplement = Real(static_cast<Ext>(90 - task.dip));
    MeasureStrikeLine();
    LayOutFaultTrace();
    scene.strikeSlip = moved ? task.strikeSlip : int16{0};
    scene.dipSlip = moved ? task.dipSlip : int16{0};
    // Must come after both slips are set, since the drawn shifts are projected from them; at rest
    // this also clears the shifts of an earlier movement.
    ProjectMovement();
    scene.showBedding = true;
    scene.showLabels = false;
    // Slip or separation: the bed, and the map or the section it asks about; other tasks without either.
    const bool separation = task.kind == mp::TaskKind::separation;
    // Other kinds get a default marker and no view, so nothing from a previous separation task
    // stays in the scene.
    scene.marker = separation ? task.marker : scene::MarkerSetting{};
    scene.showView = separation ? task.view : scene::NumberOf(scene::View::off);
}

void SetUpBallTask(const mp::Task& task) {
    SetUpPracticeTask(task, false);
    // Set after the shared set-up, which has just written showView itself.
    scene.showView = scene::NumberOf(scene::View::stereonet);
}

// The ball of a task's mechanism in the views' panel: plane 1 the fault;
// P, T, the pole and the slip only at the mark, as they answer.
void DrawBall(const mp::Task& task, bool atMark) {
    const model::FocalVectors v = mp::BallVectors(task);
    render::ViewFrame frame{task.strike, true, {v.normal, {}, v.slip, true}, !atMark, true};
    render::DrawViewPanel(render::kViewStereonet, task.dip, 0, 1, frame);
}

void DrawPracticeScreen(const PracticeScreen& s) {
    gfx::setcolor(15);
    screens::DrawPracticeLegend();
    gfx::clearviewport();
    if (s.ball) {
        DrawBall(*s.task, s.atMark);
    } else {
        screens::DrawDipReadout();
        // Uses the shifts that ProjectMovement left in the scene, so it has to run before the
        // picture is drawn.
        PlaceHangingWall();
        render::DrawMovePicture(kArrowArea);
    }
    screens::DrawPracticeHeading(s.set, *s.task, s.atMark);
    if (!s.line.view().empty()) {
        const std::array<std::string_view, 1> line = {s.line.view()};
        screens::DrawPracticeLines(kReportX, kReportY, line, screens::kPracticeQuestionColor);
    }
    if (s.hint) {
        const std::array<std::string_view, 1> hint = {kHint};
        screens::DrawPracticeLines(kReportX, kReportY + kLineSpacing, hint, screens::kPracticeTextColor);
    }
    if (s.readout) {
        mp::Text parts;
        // Reads the scene, not the task: these are the parts moved so far, not the answer.
        mp::FormPartsReadout(scene.strikeSlip, scene.dipSlip, scene.stepSize, parts);
        const std::array<std::string_view, 1> line = {parts.view()};
        screens::DrawPracticeLines(kReportX, kReportY + 2 * kLineSpacing, line, screens::kPracticeReadoutColor);
    }
    if (s.report) {
        // The mark goes above the report, which keeps its own place.
        screens::ShowFaultReport(kReportX, kReportY, screens::kPracticeQuestionColor);
        // A one-line mark starts at 350 - 20 = 330 and a two-line mark at 310, so its last row
        // ends where the report begins. Without a report the mark goes below the line instead, at
        // 370, the hint's row.
        if (s.hasMark) screens::DrawPracticeMark(kReportX, kReportY - kLineSpacing * MarkLines(s.mark), s.mark);
    } else if (s.hasMark) {
        screens::DrawPracticeMark(kReportX, kReportY + kLineSpacing, s.mark);
    }
}

void DrawSetPrompt(std::string_view digits) {
    gfx::setcolor(15);
    screens::DrawPracticeLegend();
    gfx::clearviewport();
    screens::DrawPracticeHeadingText(lang::Tr("PRACTICE    F1 Help  Esc Back"));
    mp::Text prompt;
    prompt << lang::Tr("Practice set number (Enter: a new set): ") << digits << "_";
    const std::array<std::string_view, 1> line = {prompt.view()};
    screens::DrawPracticeLines(kReportX, kReportY, line, screens::kPracticeQuestionColor);
}

void ShowPracticeViews() {
    scene.showLabels = true;
    scene.showView = scene::NumberOf(scene::View::faultPlane);
}

void EndPracticeScreen() {
    // clearviewport clears just the current viewport, so the drawing area has to be selected
    // first.
    gfx::setviewport(screens::kDrawingLeft, screens::kDrawingTop, screens::kDrawingRight, screens::kDrawingBottom,
                     true);
    gfx::clearviewport();
}

void DrawFirstQuestion(int set, const mp::Task& task) {
    mp::Task named = task;
    // Changed on a copy before both the set-up and the question are formed, so a make-it task is
    // asked as a name-it task. The screen keeps a pointer to this copy, which lives until the
    // drawing is done.
    if (named.kind == mp::TaskKind::make) named.kind = mp::TaskKind::name;
    SetUpPracticeTask(named, true);
    PracticeScreen s;
    s.set = set;
    s.task = &named;
    mp::FormQuestion(named, mp::QuestionsOf(named).items[0], s.line);
    DrawPracticeScreen(s);
}

}  // namespace modes
