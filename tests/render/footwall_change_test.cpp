// Changing the footwall after dip-mode keys: the picture shown equals the one
// that erasing the old footwall whole and drawing the new one shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "default_scene.hpp"
#include "displayed_digest.hpp"
#include "gfx/graph.hpp"
#include "model/trace.hpp"
#include "render/blocks.hpp"
#include "render/footwall_change.hpp"
#include "render/view_panel.hpp"
#include "scene/scene.hpp"
#include "screens/dip_readout.hpp"

namespace {

using scene::scene;

constexpr int kDraw = 11;
// The dip readout's place, as the dip mode keeps it clear.
const render::FootwallBox kReadout = [] {
    const screens::ReadoutBox b = screens::DipReadoutBox();
    return render::FootwallBox{true, b.left, b.top, b.right, b.bottom};
}();
constexpr render::FootwallBox kEverywhere{true, -1000, -1000, 2000, 2000};

using testing_support::DisplayedDigest;

void SetDip(int dip) {
    scene.dipAngle = static_cast<numbers::int16>(dip);
    scene.dipComplement = numbers::Real(static_cast<numbers::Ext>(90 - dip));
}

// Up and Down from 45 to either end and back, with turns on the way.
std::vector<int> DipSequence() {
    std::vector<int> dips;
    int dip = 45;
    auto go = [&](int to) {
        while (dip != to) dips.push_back(dip += dip < to ? 1 : -1);
    };
    go(110);
    go(12);
    for (int k = 0; k < 6; ++k) go(k % 2 == 0 ? 20 : 19);
    go(90);
    go(91);
    go(89);
    return dips;
}

enum class Way { eraseAndDraw, change, changeNeverBoxed };

struct Case {
    int height;
    bool bedding, hidden;
    numbers::byte view;
};

// The displayed screen after each dip of the sequence, the footwall changed
// as `way` says, with the readout changed and the view drawn as the dip mode
// does between and after.
std::vector<std::uint64_t> ShownAtEveryDip(const Case& c, Way way) {
    testing_support::StartMainFrameGraphics();
    testing_support::SetSceneAtHeight(static_cast<numbers::int16>(c.height));
    scene.showBedding = c.bedding;
    scene.showHiddenLines = c.hidden;
    screens::DipReadout readout = screens::FormDipReadout(scene.dipAngle);
    gfx::setcolor(15);
    gfx::outtextxy(kReadout.left, kReadout.top, readout.data());
    render::DrawFootwall(kDraw);
    render::DrawViewPanel(c.view, scene.dipAngle, 0, 0);
    std::vector<std::uint64_t> shown;
    for (const int dip : DipSequence()) {
        const screens::DipReadout before = readout;
        const render::FootwallDrawn drawn = render::FootwallNow();
        // The reference takes the old footwall off whole, edges and bands.
        if (way == Way::eraseAndDraw) render::EraseFootwall();
        SetDip(dip);
        testing_support::LayOutTrace();
        render::FootwallBox box{};
        if (way != Way::eraseAndDraw) box = render::TakeOffFootwall(drawn, way == Way::change ? kReadout : kEverywhere);
        if (way == Way::changeNeverBoxed) {
            EXPECT_FALSE(box.boxed);
        }
        readout = screens::FormDipReadout(scene.dipAngle);
        screens::ChangeDipReadout(before, readout);
        render::DrawChangedFootwall(box, kDraw);
        render::DrawViewPanel(c.view, scene.dipAngle, 0, 0);
        shown.push_back(DisplayedDigest());
    }
    return shown;
}

TEST(FootwallChange, EveryDipShowsWhatErasingAndDrawingWholeShows) {
    const std::vector<Case> cases = {
        {10, true, false, render::kViewOff},  {11, true, true, render::kViewOff},
        {47, false, true, render::kViewOff},  {90, true, false, render::kViewOff},
        {90, true, true, render::kViewFaultPlane}, {90, false, false, render::kViewOff},
        {173, true, true, render::kViewOff},  {250, true, false, render::kViewFaultPlane},
        {250, true, true, render::kViewStereonet}, {250, false, true, render::kViewOff},
    };
    const std::vector<int> dips = DipSequence();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "height " << c.height << " bedding " << c.bedding << " hidden " << c.hidden
                                        << " view " << int{c.view});
        const std::vector<std::uint64_t> expected = ShownAtEveryDip(c, Way::eraseAndDraw);
        for (const Way way : {Way::change, Way::changeNeverBoxed}) {
            const std::vector<std::uint64_t> shown = ShownAtEveryDip(c, way);
            for (std::size_t k = 0; k < dips.size(); ++k)
                ASSERT_EQ(shown[k], expected[k]) << "way " << static_cast<int>(way) << ", step " << k << " to dip "
                                                 << dips[k];
        }
    }
}

// Only a change of dip with bedding is drawn in a box: a change of size is
// not, nor a footwall of lines alone, whose edges cost less to erase.
TEST(FootwallChange, ABoxOnlyWhenTheFaultSideAloneMovedUnderBedding) {
    testing_support::StartMainFrameGraphics();
    testing_support::SetSceneAtHeight(90);
    scene.showBedding = false;
    render::DrawFootwall(kDraw);
    render::FootwallDrawn lines = render::FootwallNow();
    SetDip(46);
    testing_support::LayOutTrace();
    EXPECT_FALSE(render::TakeOffFootwall(lines, kReadout).boxed);
    render::DrawChangedFootwall({}, kDraw);

    scene.showBedding = true;
    SetDip(45);
    testing_support::LayOutTrace();
    render::DrawFootwall(kDraw);
    render::FootwallDrawn drawn = render::FootwallNow();
    SetDip(46);
    testing_support::LayOutTrace();
    const render::FootwallBox box = render::TakeOffFootwall(drawn, kReadout);
    ASSERT_TRUE(box.boxed);
    // From the fault on: the trace's top is at the block's top right.
    EXPECT_LE(box.left, scene.footwallOutline[scene::frontTopRight].x);
    EXPECT_GT(box.left, scene.footwallOutline[scene::frontTopLeft].x);
    render::DrawChangedFootwall(box, kDraw);

    drawn = render::FootwallNow();
    testing_support::SetSceneAtHeight(91);
    SetDip(46);
    testing_support::LayOutTrace();
    EXPECT_FALSE(render::TakeOffFootwall(drawn, kReadout).boxed);
}

}  // namespace
