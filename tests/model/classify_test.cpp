#include "model/classify.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "gfx/graph.hpp"
#include "model/angles.hpp"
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
        // The extremes of the amounts: only the signs name the fault.
        {12, -32768, 0, 0, kStrikeSlip, kRightSlip}, {12, 32767, 0, 0, kStrikeSlip, kLeftSlip},
        {45, 1, 32767, 90, kDiagonalSlip, kNormal},  {45, -32768, 1, 0, kDiagonalSlip, kNormal},
        {45, 32767, -1, 0, kDiagonalSlip, kReverse}, {45, -1, -32768, 90, kDiagonalSlip, kReverse},
    };
    for (const Case& c : cases) {
        auto& s = scene::scene;
        s.dipAngle = c.dipAngle;
        s.strikeSlip = c.strikeSlip;
        s.dipSlip = c.dipSlip;
        byte geometric = 99;
        byte genetic = 99;
        ClassifyFault(geometric, genetic);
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
                          {90, "BLOCK A", "BLOCK B"},        {91, "HANGING WALL", "FOOTWALL"},
                          {110, "HANGING WALL", "FOOTWALL"}};
    for (const Case& c : cases) {
        scene::scene.dipAngle = c.dipAngle;
        EXPECT_EQ(NamesOfBlocks().left, c.left) << c.dipAngle;
        EXPECT_EQ(NamesOfBlocks().right, c.right) << c.dipAngle;
    }
}

class FaultReportTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        int driver = gfx::kDetect;
        int mode = 0;
        gfx::initgraph(driver, mode, "");
        ASSERT_TRUE(gfx::graphicsActive());
    }

    void SetUp() override {
        gfx::setviewport(0, 0, gfx::getmaxx(), gfx::getmaxy(), true);
        gfx::settextstyle(gfx::kDefaultFont, gfx::kHorizDir, 1);
        gfx::settextjustify(gfx::kLeftText, gfx::kCenterVertText);
        gfx::clearviewport();
    }

    static long CountColour(int colour) {
        const gfx::Frame& frame = gfx::screen();
        return std::count(frame.begin(), frame.end(), static_cast<std::uint8_t>(colour));
    }

    // The frame that the given lines, 20 pixels apart from (x, y), make in colour 14.
    static gfx::Frame Expected(int x, int y, std::initializer_list<std::string> lines) {
        gfx::clearviewport();
        gfx::setcolor(14);
        int row = y;
        for (const std::string& line : lines) {
            gfx::outtextxy(x, row, line);
            row += 20;
        }
        gfx::Frame frame = gfx::screen();
        gfx::clearviewport();
        return frame;
    }
};

TEST_F(FaultReportTest, TextsOfEachClassAndTheirErasure) {
    const std::string deg = "\xF8";
    const std::string geo = "According to geometrical classification  Fault is ";
    const std::string gen = "According to genetic classification  Fault is ";
    struct Case {
        byte geometric, genetic;
        int16 rake;
        std::initializer_list<std::string> lines;
    };
    const Case cases[] = {
        {kNoFaulting, kNoFaulting, 45, {"There is No FAULTING in this case !"}},
        {kDipSlip, kNormal, 90, {"Rake Of Net Slip - 90" + deg, geo + "DIP SLIP", gen + "NORMAL Fault"}},
        {kDipSlip, kReverse, 90, {"Rake Of Net Slip - 90" + deg, geo + "DIP SLIP", gen + "REVERSE Fault"}},
        {kStrikeSlip, kRightSlip, 0, {"Rake Of Net Slip - 0" + deg, geo + "STRIKE SLIP", gen + "RIGHT SLIP Fault"}},
        {kStrikeSlip, kLeftSlip, 0, {"Rake Of Net Slip - 0" + deg, geo + "STRIKE SLIP", gen + "LEFT SLIP Fault"}},
        {kDiagonalSlip, kNormal, 27, {"Rake Of Net Slip - 27" + deg, geo + "DIAGONAL SLIP", gen + "NORMAL Fault"}},
        {kDiagonalSlip, kReverse, -7, {"Rake Of Net Slip - -7" + deg, geo + "DIAGONAL SLIP", gen + "REVERSE Fault"}},
    };
    for (const Case& c : cases) {
        auto& s = scene::scene;
        s.classGeometric = c.geometric;
        s.classGenetic = c.genetic;
        s.rakeAngle = c.rake;
        const std::string label = std::to_string(c.geometric) + "/" + std::to_string(c.genetic);
        const gfx::Frame expected = Expected(20, 350, c.lines);

        ShowFaultReport(20, 350, 14);
        EXPECT_TRUE(gfx::screen() == expected) << label;
        EXPECT_GT(CountColour(14), 0) << label;

        ShowFaultReport(20, 350, 0);
        EXPECT_EQ(CountColour(14), 0) << label;
        EXPECT_EQ(CountColour(0), static_cast<long>(gfx::screen().size())) << label;
    }
}

TEST_F(FaultReportTest, ClassOutsideTheNameTablesIsError201) {
    auto& s = scene::scene;
    s.rakeAngle = 0;
    const std::pair<byte, byte> bad[] = {{4, 1}, {1, 0}, {3, 5}};
    for (const auto& [geometric, genetic] : bad) {
        s.classGeometric = geometric;
        s.classGenetic = genetic;
        try {
            ShowFaultReport(20, 350, 14);
            ADD_FAILURE() << "no range check for " << int{geometric} << "/" << int{genetic};
        } catch (const numbers::RuntimeError& e) {
            EXPECT_EQ(e.code, numbers::kErrorRangeCheck);
        }
    }
}

}  // namespace
}  // namespace model
