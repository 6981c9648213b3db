// The worksheet and answers of a read-the-ball set: each task's stereonet
// for paper (SVG: the shaded quadrants grey, plane 1 heavier, plane 2
// dashed), its four questions with their choices, and in the answers the
// right choices with their reasons and both nodal planes.
#pragma once

#include <string>

#include "model/practice.hpp"

namespace worksheets {

std::string BallPicture(const model::practice::Task& task);
std::string BallWorksheetHtml(int set, const model::practice::TaskSet& tasks);
std::string BallAnswersHtml(int set, const model::practice::TaskSet& tasks);

}  // namespace worksheets
