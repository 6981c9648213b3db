#include "model/classify.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "gfx/graph.hpp"
#include "scene/scene.hpp"

namespace model {
namespace {

TEST(ClassifyFault, OutcomeBySigns) {
    struct Case {
        int16 strikeSlip, dipSlip;
        byte geometric, genetic;
    };
    const Case cases[] = {
        {0, 0, kNoFaulting, kNoFaulting},
        {-2, 0, kStrikeSlip, kRightSlip},       {-32768, 0, kStrikeSlip, kRightSlip},
        {2, 0, kStrikeSlip, kLeftSlip},         {32767, 0, kStrikeSlip, kLeftSlip},
        {0, 2, kDipSlip, kNormal},              {0, -2, kDipSlip, kReverse},
        {1, 32767, kDiagonalSlip, kNormal},     {-32768, 1, kDiagonalSlip, kNormal},
        {32767, -1, kDiagonalSlip, kReverse},   {-1, -32768, kDiagonalSlip, kReverse},
    };
    for (const Case& c : cases) {
        scene::scene.strikeSlip = c.strikeSlip;
        scene::scene.dipSlip = c.dipSlip;
        byte geometric = 99;
        byte genetic = 99;
        ClassifyFault(geometric, genetic);
        EXPECT_EQ(geometric, c.geometric) << c.strikeSlip << "/" << c.dipSlip;
        EXPECT_EQ(genetic, c.genetic) << c.strikeSlip << "/" << c.dipSlip;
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
        gfx::settextjustify(gfx::kLeftText, 1);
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
