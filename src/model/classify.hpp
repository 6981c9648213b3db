// Naming the fault the user has made, and the report of it.
#pragma once

#include <string_view>

#include "model/convention.hpp"

namespace model {

inline constexpr byte kNoFaulting = 0;
inline constexpr byte kDipSlip = 1, kStrikeSlip = 2, kDiagonalSlip = 3;                  // geometric classes
inline constexpr byte kNormal = 1, kReverse = 2, kRightSlip = 3, kLeftSlip = 4;          // genetic classes

inline constexpr IndexedArray<std::string_view, 1, 3> geometricClassNames{{"DIP SLIP", "STRIKE SLIP", "DIAGONAL SLIP"}};
inline constexpr IndexedArray<std::string_view, 1, 4> geneticClassNames{
    {"NORMAL", "REVERSE", "RIGHT SLIP", "LEFT SLIP"}};

// True when the scene's dipAngle is beyond 90 degrees: the fault plane leans
// over the right-hand block, which is then the footwall. At exactly 90 the
// right-hand block is taken as the hanging wall, as at lower dips.
bool OverturnedFault();

// The names of the left-hand and right-hand blocks: footwall and hanging
// wall, the other way round beyond 90 degrees, and neutral names at exactly 90.
struct BlockNames {
    std::string_view left, right;
};
BlockNames NamesOfBlocks();

// The classes of the scene's strikeSlip and dipSlip: geometric 0..3, genetic
// 0..4. Normal and reverse follow which block is the hanging wall (see
// OverturnedFault); right and left slip do not depend on it.
void ClassifyFault(byte& geometric, byte& genetic);

// Draws the report of the scene's classGeometric, classGenetic and rakeAngle
// at (x, y) in colour: three lines 20 pixels apart, or the no-faulting line.
// Drawn again in colour 0 it covers exactly what it drew.
void ShowFaultReport(int16 x, int16 y, byte colour);

}  // namespace model
