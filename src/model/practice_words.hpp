// Practice's internals that its questions and outcomes (practice.cpp), its
// marks (practice_marks.cpp) and its score (practice_score.cpp) share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "model/naming.hpp"
#include "model/practice.hpp"

namespace model::practice::words {

inline constexpr std::string_view kDegree = "\xF8";  // code page 437, as the report writes it
inline constexpr int kRakeTolerance = 5;  // a made rake this close to the asked one is right
inline constexpr int kVertical = 90;

enum class Slip : std::uint8_t { dip, strike, diagonal };

// The words the reasons are made of, from the task's geometry.
struct Geometry {
    bool overturned;  // the plane leans over the right block, which is then the footwall
    int16 dip, strikeSlip, dipSlip;
};
// In practice.cpp: the geometry of a task or of a movement made, its name, and the hanging wall's sense.
Geometry GeometryOf(int16 dip, int16 strikeSlip, int16 dipSlip);
MovementName NameOf(const Geometry& g);
bool HangingWallDown(const Geometry& g);

// In practice.cpp: the kind of slip of a movement and of a task, and the parts a task has.
Slip SlipOf(int16 strikeSlip, int16 dipSlip);
Slip SlipOf(const Task& task);
bool HasDipPart(const Task& task);
bool HasStrikePart(const Task& task);

// The first mistake of a make-it answer, in a word or two for the score.
enum class Mistake : std::uint8_t { none, still, kind, dipPart, strikePart, rake };
// In practice.cpp.
Mistake FirstMistake(const Task& task, int16 strikeSlip, int16 dipSlip);

// In practice_separation.cpp: a slip-or-separation question's right
// answer, and its mark's reason after "Right: " or "No: ".
int SeparationRightAnswer(const Task& task, Question question);
void MarkSeparation(const Task& task, Question question, bool right, Text& out);

// In practice.cpp: the columns a text takes.
std::size_t Columns(std::string_view text);

}  // namespace model::practice::words
