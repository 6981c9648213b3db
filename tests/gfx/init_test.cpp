// Graphics mode: the state after initgraph, the display hooks, the palette,
// the not-initialized error path, and drawing without heap allocation.
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "gfx_fixture.hpp"

// Counts every heap allocation of this test program.
namespace {
std::atomic<long> allocations{0};
}
// This replaces the global operator new, so allocations by the graphics layer, the standard
// library and the test framework that go through it all raise the same counter. A request for 0
// bytes asks malloc for 1, because malloc(0) may return null and would then look like a failure.
void* operator new(std::size_t n) {
    ++allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Memory from the operator new above comes from malloc, so both forms of delete have to hand it
// back with free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using gfxtest::BoundsOf;
using gfxtest::CountOf;
using gfxtest::Px;

class Mode : public gfxtest::Gfx {};

// The settings made first all differ from the defaults, so a value that survives the second
// initgraph shows up in the checks.
TEST_F(Mode, InitgraphLeavesTheDocumentedDefaults) {
    // Dirty everything, then enter graphics mode again.
    gfx::setcolor(3);
    gfx::setbkcolor(5);
    gfx::setlinestyle(gfx::kDottedLine, 0, gfx::kThickWidth);
    gfx::setfillstyle(gfx::kCloseDotFill, 4);
    gfx::settextstyle(gfx::kSmallFont, gfx::kHorizDir, 5);
    gfx::settextjustify(gfx::kCenterText, gfx::kBottomText);
    gfx::setviewport(10, 10, 20, 20, true);
    // This leaves pixels in the frame, without which the blank-screen check below would prove
    // nothing.
    gfx::bar(0, 0, 5, 5);
    gfx::moveto(3, 4);
    int driver = gfx::kDetect;
    int mode = 0;
    gfx::initgraph(driver, mode, FAULTBLOCK_DEFAULT_GRAPHICS_DIR);
    // Both arguments are passed by reference: the request to detect is replaced by the driver and
    // mode that were chosen.
    EXPECT_EQ(driver, gfx::kDriverVga);
    EXPECT_EQ(mode, gfx::kModeVgaHi);
    EXPECT_EQ(gfx::graphresult(), gfx::kGrOk);
    EXPECT_TRUE(gfx::graphicsActive());
    EXPECT_EQ(BoundsOf().count, 0);  // screen blank
    EXPECT_EQ(gfx::getcolor(), 15);
    EXPECT_EQ(gfx::getbkcolor(), 0);
    EXPECT_EQ(gfx::getmaxx(), 639);
    EXPECT_EQ(gfx::getmaxy(), 479);
    // The position is read before Blank() runs, because setviewport also puts it at (0, 0) and
    // would hide a stale value.
    EXPECT_EQ(gfx::getx(), 0);
    EXPECT_EQ(gfx::gety(), 0);
    // text: 8x8 font, size 1, left/top
    EXPECT_EQ(gfx::textwidth("ABC"), 24);
    EXPECT_EQ(gfx::textheight("ABC"), 8);
    // Code 219 is a solid 8x8 block, so the first set column and row are the corner of the text
    // box itself.
    gfx::outtextxy(10, 10, "\xDB");
    EXPECT_EQ(BoundsOf(15).x1, 10);
    EXPECT_EQ(BoundsOf(15).y1, 10);
    // line: solid, 1 pixel
    Blank();
    // Columns 0 to 99 give 100 pixels; the dotted style set earlier would give about half, the
    // thick one several rows.
    gfx::line(0, 100, 99, 100);
    EXPECT_EQ(CountOf(15), 100);
    // fill: solid 15; viewport: the full screen
    Blank();
    // Blank() sets the viewport and clears it but selects no fill, so this bar is drawn with the
    // fill that initgraph left. A dot pattern would not reach 307200 pixels of colour 15.
    gfx::bar(-10, -10, 1000, 1000);
    EXPECT_EQ(CountOf(15), 640 * 480);
}

TEST_F(Mode, DetectgraphReportsVgaHigh) {
    // The start values are no valid driver or mode, so an argument left unwritten is noticed.
    int driver = -5;
    int mode = -5;
    gfx::detectgraph(driver, mode);
    EXPECT_EQ(driver, 9);
    EXPECT_EQ(mode, 2);
    // SetUp has registered both already; registering again has to be accepted without an error.
    gfx::registerdriver();
    EXPECT_EQ(gfx::graphresult(), gfx::kGrOk);
    gfx::registerfont();
    EXPECT_EQ(gfx::graphresult(), gfx::kGrOk);
}

// Pixels hold colour indices. Changing the background rewrites only palette entry 0, so pixels of
// index 0 change their look while the frame stays as it is.
TEST_F(Mode, BackgroundColourIsWhatIndexZeroShows) {
    gfx::setcolor(14);
    gfx::putpixel(5, 5, 14);
    EXPECT_EQ(gfx::displaypalette(), gfx::kEgaPalette);
    EXPECT_EQ(gfx::displayedcolor(0, 0), 0x000000u);
    gfx::setbkcolor(1);
    EXPECT_EQ(gfx::displaypalette()[0], 0x0000AAu);
    EXPECT_EQ(gfx::displayedcolor(0, 0), 0x0000AAu);
    EXPECT_EQ(gfx::displayedcolor(5, 5), 0xFFFF55u);
    gfx::setbkcolor(8);
    EXPECT_EQ(gfx::displayedcolor(0, 0), 0x555555u);
    for (int i = 1; i < 16; ++i) EXPECT_EQ(gfx::displaypalette()[static_cast<std::size_t>(i)], gfx::kEgaPalette[static_cast<std::size_t>(i)]);
    // drawing in 0 erases to the background
    gfx::setcolor(0);
    // A line from a point to itself sets one pixel, here the one drawn in 14 above. It becomes
    // index 0 and therefore shows background colour 8.
    gfx::line(5, 5, 5, 5);
    EXPECT_EQ(gfx::displayedcolor(5, 5), 0x555555u);
    // The valid colours are 0 to 15, so 16 is refused and the background stays 8.
    gfx::setbkcolor(16);
    EXPECT_EQ(gfx::graphresult(), gfx::kGrError);
    EXPECT_EQ(gfx::getbkcolor(), 8);
}

// The display hooks below count their calls here. The counters outlive a test, so each test sets a
// counter to 0 before relying on it.
int opens = 0;
int closes = 0;
bool OpenOk(std::string&) {
    ++opens;
    return true;
}
// A false result means that no display was opened; the text put into reason is what later drawing
// calls carry in their exception.
bool OpenFails(std::string& reason) {
    ++opens;
    reason = "no display: test back end";
    return false;
}
void CountClose() { ++closes; }

TEST_F(Mode, InitgraphOpensTheDisplayAndClosegraphClosesIt) {
    // SetUp entered graphics mode without hooks, so that session is ended before the counting
    // hooks go in.
    gfx::closegraph();
    opens = closes = 0;
    gfx::setdisplayhooks({OpenOk, CountClose});
    int driver = gfx::kDetect;
    int mode = 0;
    gfx::initgraph(driver, mode, "");
    EXPECT_EQ(opens, 1);
    EXPECT_TRUE(gfx::graphicsActive());
    gfx::restorecrtmode();
    // After restorecrtmode and closegraph together the display has been closed once, not twice.
    gfx::closegraph();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(gfx::graphicsActive());
    gfx::closegraph();
    EXPECT_EQ(closes, 1);
    // The hooks are global state. They are removed here so that the closegraph in TearDown cannot
    // reach the test's functions.
    gfx::setdisplayhooks({});
}

// Runs one call and returns the reason carried by GraphicsNotInitialized, or a marker text when
// nothing was thrown. Any other exception passes through and fails the test.
template <class F>
std::string ReasonOf(F&& drawingCall) {
    try {
        drawingCall();
    } catch (const gfx::GraphicsNotInitialized& e) {
        return e.reason;
    }
    return "(nothing raised)";
}

TEST_F(Mode, FailedOpenLeavesGraphicsOffAndTheFirstDrawingCallRaises) {
    gfx::closegraph();
    opens = 0;
    gfx::setdisplayhooks({OpenFails, CountClose});
    int driver = gfx::kDetect;
    int mode = 0;
    gfx::initgraph(driver, mode, FAULTBLOCK_DEFAULT_GRAPHICS_DIR);
    EXPECT_EQ(opens, 1);
    EXPECT_FALSE(gfx::graphicsActive());
    EXPECT_EQ(gfx::graphresult(), gfx::kGrNotDetected);
    // queries answer, without raising
    EXPECT_EQ(gfx::getmaxx(), 639);
    EXPECT_EQ(gfx::getmaxy(), 479);
    // This has to match the text set by OpenFails, since the comparisons below show that the
    // reason travels unchanged from the hook to the caller.
    const std::string why = "no display: test back end";
    EXPECT_EQ(ReasonOf([] { gfx::setbkcolor(1); }), why);
    EXPECT_EQ(ReasonOf([] { gfx::outtextxy(10, 10, "X"); }), why);
    EXPECT_EQ(ReasonOf([] { gfx::line(0, 0, 10, 10); }), why);
    EXPECT_EQ(ReasonOf([] { gfx::bar(0, 0, 10, 10); }), why);
    EXPECT_EQ(ReasonOf([] { gfx::rectangle(0, 0, 10, 10); }), why);
    EXPECT_EQ(ReasonOf([] { gfx::clearviewport(); }), why);
    EXPECT_EQ(ReasonOf([] { gfx::setcolor(15); }), why);
    EXPECT_EQ(ReasonOf([] { gfx::setlinestyle(0, 0, 1); }), why);
    EXPECT_EQ(ReasonOf([] { gfx::settextstyle(1, 0, 4); }), why);
    EXPECT_EQ(ReasonOf([] { gfx::settextjustify(gfx::kCenterText, gfx::kCenterVertText); }), why);
    EXPECT_EQ(ReasonOf([] { gfx::setviewport(0, 0, 639, 479, true); }), why);
    EXPECT_EQ(ReasonOf([] {
                  const gfx::Point p[] = {{0, 0}, {5, 0}, {5, 5}};
                  gfx::fillpoly(p);
              }),
              why);
    // The frame can still be read with graphics off, and none of the refused calls has left a
    // pixel in it.
    EXPECT_EQ(BoundsOf().count, 0);
    // closegraph does not close what was never opened
    closes = 0;
    gfx::closegraph();
    EXPECT_EQ(closes, 0);
    gfx::setdisplayhooks({});
}

TEST_F(Mode, DrawingAfterClosegraphRaises) {
    gfx::closegraph();
    // Only the raising is checked; the wording of the reason after a normal close is left open.
    EXPECT_NE(ReasonOf([] { gfx::line(0, 0, 5, 5); }), "(nothing raised)");
}

TEST_F(Mode, DrawingAllocatesNothing) {
    // Load every font first (the triplex file is read once, on first use).
    gfx::settextstyle(gfx::kTriplexFont, gfx::kHorizDir, 4);
    gfx::settextstyle(gfx::kSmallFont, gfx::kHorizDir, 6);
    const gfx::Point sil[] = {{115, 150}, {151, 114}, {331, 114}, {331, 204}, {295, 240}, {115, 240}};
    const gfx::Point band[] = {{25, 180}, {145, 180}, {175, 210}, {25, 210}, {25, 180}};
    // The count is taken after the fonts are loaded and the arrays are built, so only the drawing
    // calls lie between the two readings.
    const long before = allocations.load();
    // Nothing was drawn during the warm-up, so a buffer created by the first pass would be counted
    // as well as one created by every pass.
    for (int pass = 0; pass < 3; ++pass) {
        gfx::setviewport(0, 0, 639, 479, true);
        gfx::setbkcolor(8);
        gfx::setcolor(11);
        gfx::setlinestyle(gfx::kSolidLine, 0, gfx::kThickWidth);
        gfx::rectangle(169, 169, 469, 249);
        gfx::line(172, 189, 466, 189);
        gfx::setlinestyle(gfx::kDottedLine, 0, gfx::kNormWidth);
        gfx::moveto(10, 10);
        gfx::lineto(100, 50);
        gfx::setlinestyle(gfx::kSolidLine, 0, gfx::kNormWidth);
        gfx::setfillstyle(gfx::kSolidFill, 1);
        gfx::bar(4, 439, 635, 475);
        gfx::setviewport(5, 35, 635, 438, true);
        gfx::setfillstyle(gfx::kSolidFill, 0);
        gfx::fillpoly(sil);
        gfx::drawpoly(band);
        gfx::setfillstyle(gfx::kWideDotFill, 10);
        gfx::fillpoly(band);
        gfx::settextstyle(gfx::kDefaultFont, gfx::kHorizDir, 1);
        gfx::settextjustify(gfx::kLeftText, gfx::kCenterVertText);
        gfx::outtextxy(12, 451, "\x18\x19  Change amount of dip");
        gfx::settextstyle(gfx::kTriplexFont, gfx::kHorizDir, 3);
        gfx::settextjustify(gfx::kCenterText, gfx::kCenterVertText);
        gfx::outtextxy(319, 20, " T Y P E S  O F  F A U L T S ");
        gfx::settextstyle(gfx::kSmallFont, gfx::kHorizDir, 6);
        gfx::outtextxy(319, 130, " Jan. 1999 ");
        (void)gfx::textwidth("abc");
        gfx::clearviewport();
    }
    // The loop holds no test macros, and the counter is read before EXPECT_EQ, so allocations made
    // by the test framework cannot enter the difference.
    const long after = allocations.load();
    EXPECT_EQ(after - before, 0);
}

}  // namespace
