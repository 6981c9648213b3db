#include "model/classify.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/angles.hpp"
#include "model/naming.hpp"
#include "scene/scene.hpp"

namespace model {
namespace {

// The rake of net slip and the two names, for movements made in the move
// mode: both depend on the amounts alone, the genetic name on the dip too.
TEST(RakeAndClassification, ByMovementAndDip) {
    constexpr byte none = kNoFaulting;
    struct Case {
        int16 dipAngle, strikeSlip, dipSlip, rake;
        byte geometric, genetic;
    };
    const Case cases[] = {
        // Movements that the picture-reading measurement got wrong.
        {30, 8, 8, 45, kDiagonalSlip, kNormal},   {60, 8, 8, 45, kDiagonalSlip, kNormal},
        {60, 16, 4, 14, kDiagonalSlip, kNormal},  {90, 0, 8, 90, kDipSlip, kNormal},
        {95, 0, 8, 90, kDipSlip, kReverse},       {110, 4, 16, 76, kDiagonalSlip, kReverse},
        // At 45 degrees, as before.
        {45, 4, 0, 0, kStrikeSlip, kLeftSlip},    {45, -4, 0, 0, kStrikeSlip, kRightSlip},
        {45, 0, 4, 90, kDipSlip, kNormal},        {45, 0, -4, 90, kDipSlip, kReverse},
        {45, 4, 4, 45, kDiagonalSlip, kNormal},   {45, 8, 4, 27, kDiagonalSlip, kNormal},
        {45, 4, 8, 63, kDiagonalSlip, kNormal},   {45, -8, 8, 45, kDiagonalSlip, kNormal},
        // No movement: rake 0 and no names.
        {45, 0, 0, 0, none, none},                {110, 0, 0, 0, none, none},
        // Vertical: the right block is taken as the hanging wall.
        {90, 0, -8, 90, kDipSlip, kReverse},      {90, 8, 4, 27, kDiagonalSlip, kNormal},
        // Overturned: the right block is the footwall; strike-slip names stay.
        {91, 2, -2, 45, kDiagonalSlip, kNormal},  {100, -8, 4, 27, kDiagonalSlip, kReverse},
        {110, 0, -8, 90, kDipSlip, kNormal},      {110, -4, 0, 0, kStrikeSlip, kRightSlip},
        {110, 4, 0, 0, kStrikeSlip, kLeftSlip},
        // The extremes of the amounts: only the signs name the fault, and a
        // diagonal slip's rake is held within 1..89.
        {12, -32768, 0, 0, kStrikeSlip, kRightSlip}, {12, 32767, 0, 0, kStrikeSlip, kLeftSlip},
        {45, 1, 32767, 89, kDiagonalSlip, kNormal},  {45, -32768, 1, 1, kDiagonalSlip, kNormal},
        {45, 32767, -1, 1, kDiagonalSlip, kReverse}, {45, -1, -32768, 89, kDiagonalSlip, kReverse},
        {45, -120, 1, 1, kDiagonalSlip, kNormal},    {45, -1, 120, 89, kDiagonalSlip, kNormal},
        {45, -115, 1, 1, kDiagonalSlip, kNormal},    {45, -114, 1, 1, kDiagonalSlip, kNormal},
        {45, -57, 1, 1, kDiagonalSlip, kNormal},     {45, -1, 57, 89, kDiagonalSlip, kNormal},
        {45, -38, 1, 2, kDiagonalSlip, kNormal},     {45, -1, 38, 88, kDiagonalSlip, kNormal},
    };
    for (const Case& c : cases) {
        const auto [geometric, genetic] = ClassifyFault(c.dipAngle, c.strikeSlip, c.dipSlip);
        const std::string label = std::to_string(c.strikeSlip) + "/" + std::to_string(c.dipSlip) + " at " +
                                  std::to_string(c.dipAngle);
        EXPECT_EQ(RakeOfNetSlip(c.strikeSlip, c.dipSlip), c.rake) << label;
        EXPECT_EQ(geometric, c.geometric) << label;
        EXPECT_EQ(genetic, c.genetic) << label;
    }
}

TEST(RakeAndClassification, NamesOfTheBlocksFollowTheDip) {
    struct Case {
        int16 dipAngle;
        std::string_view left, right;
    };
    const Case cases[] = {{12, "FOOTWALL", "HANGING WALL"}, {89, "FOOTWALL", "HANGING WALL"},
                          {90, "FOOTWALL", "HANGING WALL"},  {91, "HANGING WALL", "FOOTWALL"},
                          {110, "HANGING WALL", "FOOTWALL"}};
    for (const Case& c : cases) {
        EXPECT_EQ(NamesOfBlocks(c.dipAngle).left, c.left) << c.dipAngle;
        EXPECT_EQ(NamesOfBlocks(c.dipAngle).right, c.right) << c.dipAngle;
    }
}

// The report's lines, as text, for movements of each class: a diagonal
// slip's genetic line names both senses, the larger part first, and says
// when the other is small (within 10 degrees of the rake's ends).
TEST(FaultReport, LinesOfEachClass) {
    const std::string deg = "\xF8";
    const std::string rake = "Rake of net slip: ";
    const std::string geo = "According to geometrical classification  Fault is ";
    const std::string gen = "According to genetic classification  Fault is ";
    struct Case {
        int16 dip, strikeSlip, dipSlip;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {45, 0, 0, {"There is No FAULTING in this case !"}},
        {110, 0, 0, {"There is No FAULTING in this case !"}},
        {60, 0, 8, {rake + "90" + deg, geo + "DIP SLIP", gen + "NORMAL Fault"}},
        {100, 0, 8, {rake + "90" + deg, geo + "DIP SLIP", gen + "REVERSE Fault"}},
        {60, -8, 0, {rake + "0" + deg, geo + "STRIKE SLIP", gen + "RIGHT SLIP Fault"}},
        {110, 8, 0, {rake + "0" + deg, geo + "STRIKE SLIP", gen + "LEFT SLIP Fault"}},
        {45, 8, 4, {rake + "27" + deg, geo + "DIAGONAL SLIP", gen + "LEFT SLIP with a NORMAL part"}},
        {45, -4, -8, {rake + "63" + deg, geo + "DIAGONAL SLIP", gen + "REVERSE with a RIGHT SLIP part"}},
        {100, 8, 8, {rake + "45" + deg, geo + "DIAGONAL SLIP", gen + "REVERSE with a LEFT SLIP part"}},
        {60, -100, 18, {rake + "10" + deg, geo + "DIAGONAL SLIP", gen + "RIGHT SLIP, small NORMAL part"}},
        {60, -100, 19, {rake + "11" + deg, geo + "DIAGONAL SLIP", gen + "RIGHT SLIP with a NORMAL part"}},
        {60, 40, -1, {rake + "1" + deg, geo + "DIAGONAL SLIP", gen + "LEFT SLIP, small REVERSE part"}},
        {60, -10, 51, {rake + "79" + deg, geo + "DIAGONAL SLIP", gen + "NORMAL with a RIGHT SLIP part"}},
        {60, 10, -57, {rake + "80" + deg, geo + "DIAGONAL SLIP", gen + "REVERSE, small LEFT SLIP part"}},
    };
    for (const Case& c : cases) {
        const FaultReport report = ReportLines(NameMovement(c.dip, c.strikeSlip, c.dipSlip));
        std::vector<std::string> lines;
        for (int i = 0; i < report.count; ++i) lines.emplace_back(report.lines[static_cast<std::size_t>(i)].text());
        EXPECT_EQ(lines, c.lines) << c.strikeSlip << "/" << c.dipSlip << " at " << c.dip;
    }
}

TEST(FaultReport, ClassOutsideTheNameTablesIsError201) {
    const std::pair<byte, byte> bad[] = {{4, 1}, {1, 0}, {3, 5}};
    for (const auto& [geometric, genetic] : bad) {
        MovementName name;
        name.geometric = geometric;
        name.genetic = genetic;
        try {
            ReportLines(name);
            ADD_FAILURE() << "no range check for " << int{geometric} << "/" << int{genetic};
        } catch (const numbers::RuntimeError& e) {
            EXPECT_EQ(e.code, numbers::kErrorRangeCheck);
        }
    }
}

}  // namespace
}  // namespace model
