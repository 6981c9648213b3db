// Naming the fault the user has made, and the report of it.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "lang/text.hpp"
#include "model/convention.hpp"
#include "scene/scene.hpp"

namespace model {

inline constexpr byte kNoFaulting = 0;
inline constexpr byte kDipSlip = 1, kStrikeSlip = 2, kDiagonalSlip = 3;                  // geometric classes
inline constexpr byte kNormal = 1, kReverse = 2, kRightSlip = 3, kLeftSlip = 4;          // genetic classes

inline constexpr IndexedArray<lang::Text, 1, 3> geometricClassNames{
    {lang::Tr("DIP SLIP"), lang::Tr("STRIKE SLIP"), lang::Tr("DIAGONAL SLIP")}};
inline constexpr IndexedArray<lang::Text, 1, 4> geneticClassNames{
    {lang::Tr("NORMAL"), lang::Tr("REVERSE"), lang::Tr("RIGHT SLIP"), lang::Tr("LEFT SLIP")}};

// True when the dip is beyond 90 degrees: the fault plane leans over the
// right-hand block, which is then the footwall. At exactly 90 the right-hand
// block is taken as the hanging wall, as at lower dips.
constexpr bool OverturnedFault(int16 dip) { return dip > 90; }

// The names of the left-hand and right-hand blocks: footwall and hanging
// wall up to 90 degrees inclusive (at 90 the right-hand block is taken as the
// hanging wall, as the report and the legend take it), the other way round beyond.
struct BlockNames {
    std::string_view left, right;
};
BlockNames NamesOfBlocks(int16 dip);

// Whether the hanging wall goes down the plane: Down (a positive dip slip)
// moves the right-hand block down, and beyond 90 degrees that block is the
// footwall, so the hanging wall goes up relative to it.
constexpr bool HangingWallGoesDown(int16 dip, int16 dipSlip) { return (dipSlip > 0) != OverturnedFault(dip); }

// The classes of a movement: geometric 0..3, genetic 0..4, as NameMovement
// gives them. Normal and reverse follow which block is the hanging wall;
// right and left slip do not depend on it.
scene::FaultClasses ClassifyFault(int16 dip, int16 strikeSlip, int16 dipSlip);

// One line of the report, in fixed storage (code page 437).
struct ReportLine {
    std::array<char, 96> chars{};
    std::size_t length = 0;
    std::string_view text() const { return {chars.data(), length}; }
};

// The report of a fault: the rake, the geometric and the genetic name (three
// lines), or the one no-faulting line.
struct FaultReport {
    std::array<ReportLine, 3> lines{};
    int count = 0;
};
inline constexpr int kReportLineSpacing = 20;  // pixels between the lines' rows

struct MovementName;  // model/naming.hpp

// The report of a movement, as NameMovement names it: the rake, the
// geometric class, and the genetic class with both senses for a diagonal
// slip. A class outside the name tables is run-time error 201.
FaultReport ReportLines(const MovementName& name);

}  // namespace model
