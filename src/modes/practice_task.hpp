// The screen of a practice task, drawn whole from what it shows, so that the
// same task gives the same picture in practice and on a worksheet.
#pragma once

#include <string_view>

#include "model/practice.hpp"

namespace modes {

struct PracticeScreen {
    int set = 0;
    const model::practice::Task* task = nullptr;
    model::practice::Text line;  // in the report's place, in yellow: the question, the instruction, the result
    bool hint = false;           // make it: how to move the block, under the instruction
    bool readout = false;        // make it: the parts moved so far and the step, under the hint
    bool hasMark = false;
    model::practice::Mark mark;
    bool report = false;  // make it, at the mark: the report of the movement made, in the report's place
    bool atMark = false;  // the heading says that any key goes on
    bool ball = false;    // read the ball: the stereonet alone, its axes shown at the mark
};

// Puts the task into the scene: the default block size, the task's dip, and
// the blocks moved by the task's movement or at rest. The labels are off.
void SetUpPracticeTask(const model::practice::Task& task, bool moved);

// A read-the-ball task: its plane 1's dip in the scene, no blocks moved.
void SetUpBallTask(const model::practice::Task& task);

// Clears the drawing area and draws the task's screen: the legend, the dip
// readout, the blocks as the move mode draws them, the heading and the lines.
void DrawPracticeScreen(const PracticeScreen& screen);

// The prompt for a set number, with the digits typed so far.
void DrawSetPrompt(std::string_view digits);

// At the mark of a task: what shows why, the labels and the net-slip arrow
// and the views' fault-plane panel. Practice puts both back when it ends.
void ShowPracticeViews();

// Leaves the drawing area clear for the dip mode that follows practice.
void EndPracticeScreen();

// The screen of a name-it task at its first question, as practice shows it:
// the picture of the worksheets. A make-it task is drawn with the movement that answers it.
void DrawFirstQuestion(int set, const model::practice::Task& task);

}  // namespace modes
