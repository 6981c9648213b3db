// Practice's "read the ball" tasks: the stereonet of a focal mechanism alone,
// without the blocks, and four questions read from it: the kind of fault, the
// place of the T axis, and the strike-slip sense if the fault is plane 1
// (drawn heavier), then if it is plane 2. The two senses differ wherever
// there is a strike-slip part: the ball alone cannot tell which plane slipped.
// Sets of their own, ten such tasks each, numbered as the other sets.
#pragma once

#include "model/mechanism.hpp"
#include "model/practice.hpp"

namespace model::practice {

enum class BallQuestion : std::uint8_t { kind, tension, firstSense, secondSense };
inline constexpr std::array<BallQuestion, 4> kBallQuestions = {BallQuestion::kind, BallQuestion::tension,
                                                              BallQuestion::firstSense, BallQuestion::secondSense};

// The ten tasks of a ball set (kFirstSet..kLastSet): normal, reverse, strike
// slip and oblique mechanisms mixed, at strikes all round, each far enough
// from the classes' edges that its answers are plain on the ball.
void GenerateBallSet(int set, TaskSet& tasks);

// The task's mechanism: plane 1, its strike, dip and rake.
Mechanism BallPlane(const Task& task);
FocalVectors BallVectors(const Task& task);

std::string_view BallQuestionText(BallQuestion question);
std::string_view BallQuestionName(BallQuestion question);  // as the trace names it
int BallOptionCount(BallQuestion question);
int BallRightAnswer(const Task& task, BallQuestion question);
void MarkBallAnswer(const Task& task, BallQuestion question, int answer, Mark& mark);
Outcome BallOutcome(const Task& task, std::span<const int> answers);

}  // namespace model::practice
