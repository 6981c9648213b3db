// The fault report as drawn: its lines 20 pixels apart, and drawn again in
// colour 0, nothing left of it.
#include "screens/report.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>

#include "gfx/graph.hpp"
#include "model/classify.hpp"
#include "scene/scene.hpp"

namespace {

// Every test starts on a blank screen, in a viewport as large as the screen, so that viewport and
// screen coordinates agree and clearviewport reaches every pixel.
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
        // Cleared before, so the frame holds these lines alone, and again after the copy is taken,
        // so the report is then drawn on a blank screen.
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
    const std::string rake = "Rake of net slip: ";
    const std::string geo = "According to geometrical classification  Fault is ";
    const std::string gen = "According to genetic classification  Fault is ";
    // The scene's movement, named as the model names it.
    struct Case {
        numbers::int16 dip, strikeSlip, dipSlip;
        // The list only refers to its strings, which live as long as the cases array; a Case
        // copied out must not outlive it.
        std::initializer_list<std::string> lines;
    };
    // The rake is the angle of the slip from the strike, signs dropped, in whole degrees: 8 along
    // and 4 down give atan(4/8) = 26.6, shown as 27; 40 and -1 give 1.4, shown as 1. The same dip
    // slip of 8 is normal at dip 60 and reverse at 100, past the vertical.
    const Case cases[] = {
        {45, 0, 0, {"There is No FAULTING in this case !"}},
        {60, 0, 8, {rake + "90" + deg, geo + "DIP SLIP", gen + "NORMAL Fault"}},
        {100, 0, 8, {rake + "90" + deg, geo + "DIP SLIP", gen + "REVERSE Fault"}},
        {45, -8, 0, {rake + "0" + deg, geo + "STRIKE SLIP", gen + "RIGHT SLIP Fault"}},
        {45, 8, 0, {rake + "0" + deg, geo + "STRIKE SLIP", gen + "LEFT SLIP Fault"}},
        {45, 8, 4, {rake + "27" + deg, geo + "DIAGONAL SLIP", gen + "LEFT SLIP with a NORMAL part"}},
        {60, 40, -1, {rake + "1" + deg, geo + "DIAGONAL SLIP", gen + "LEFT SLIP, small REVERSE part"}},
    };
    for (const Case& c : cases) {
        // The report takes its movement from this shared scene, not from arguments.
        auto& s = scene::scene;
        s.dipAngle = c.dip;
        s.strikeSlip = c.strikeSlip;
        s.dipSlip = c.dipSlip;
        const std::string label = std::to_string(c.strikeSlip) + "/" + std::to_string(c.dipSlip) + " at " + std::to_string(c.dip);
        // Formed before the report is drawn, because Expected clears the screen.
        const gfx::Frame expected = Expected(20, 350, c.lines);

        screens::ShowFaultReport(20, 350, 14);
        EXPECT_TRUE(gfx::screen() == expected) << label;
        // Two blank frames would also be equal; this proves that something was drawn.
        EXPECT_GT(CountColour(14), 0) << label;

        // The scene is unchanged, so the same glyphs are drawn over themselves.
        screens::ShowFaultReport(20, 350, 0);
        EXPECT_EQ(CountColour(14), 0) << label;
        // Catches leftovers in any other colour too.
        EXPECT_EQ(CountColour(0), static_cast<long>(gfx::screen().size())) << label;
    }
}

}  // namespace
