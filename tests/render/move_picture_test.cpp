// The move mode's picture after an arrow key, with the labels on: moving the
// hanging wall over the kept layer (the right name and the arrow erased
// first) shows what erasing the overlay and the wall and drawing the whole
// picture again shows, wherever the right name stands (on the wall's faces
// or beside it, with its leader) and with the views' panel on or off; and a
// back end that copies only the pixels marked changed shows the same.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "default_scene.hpp"
#include "displayed_digest.hpp"
#include "gfx/changed.hpp"
#include "gfx/graph.hpp"
#include "modes/shared.hpp"
#include "render/blocks.hpp"
#include "render/move_picture.hpp"
#include "render/view_panel.hpp"
#include "scene/scene.hpp"

namespace {

using scene::scene;

using testing_support::DisplayedDigest;

struct Case {
    int height, dip;
    numbers::byte view;
};

// Arrow keys of a step of 8: out and back, across the left block, far off.
std::vector<std::array<int, 2>> Steps() {
    std::vector<std::array<int, 2>> steps;
    const auto run = [&](int strike, int dip, int times) {
        for (int i = 0; i < times; ++i) steps.push_back({strike, dip});
    };
    run(0, 8, 6);
    run(-8, 0, 5);
    run(0, -8, 14);
    run(8, 0, 12);
    run(0, 8, 20);
    run(-8, 0, 30);
    return steps;
}

void Place(int strikeSlip, int dipSlip) {
    scene.strikeSlip = static_cast<numbers::int16>(strikeSlip);
    scene.dipSlip = static_cast<numbers::int16>(dipSlip);
    modes::ProjectMovement();
    modes::PlaceHangingWall();
}

// What a back end shows: the marked pixels of the screen copied over what it
// showed before; the marks are then forgotten, as a present does.
void ShowMarked(gfx::Frame& shown) {
    const gfx::ChangedRows& changed = gfx::Changed();
    for (int y = changed.first; y <= changed.last; ++y) {
        const auto r = static_cast<std::size_t>(y);
        for (int x = changed.lo[r]; x <= changed.hi[r]; ++x) {
            const auto at = r * gfx::kScreenWidth + static_cast<std::size_t>(x);
            shown[at] = gfx::screen()[at];
        }
    }
    gfx::ForgetChanged();
}

std::vector<std::uint64_t> ShownAfterEveryStep(const Case& c, bool fast) {
    testing_support::StartMainFrameGraphics();
    testing_support::SetSceneAtHeight(static_cast<numbers::int16>(c.height));
    scene.dipAngle = static_cast<numbers::int16>(c.dip);
    scene.dipComplement = numbers::Real(static_cast<numbers::Ext>(90 - c.dip));
    testing_support::LayOutTrace();
    scene.showLabels = true;
    scene.showBedding = true;
    scene.showView = c.view;
    Place(0, 0);
    render::DrawLayeredMovePicture(modes::kArrowArea);
    gfx::Frame marked{};
    ShowMarked(marked);
    std::vector<std::uint64_t> shown;
    int strike = 0, dip = 0;
    for (const auto& [byStrike, byDip] : Steps()) {
        if (fast) {
            render::EraseArrowOverLayer(modes::kArrowArea);
        } else {
            render::EraseOverlay(modes::kArrowArea);
            render::DrawHangingWall(scene.backColor);
        }
        strike += byStrike;
        dip += byDip;
        Place(strike, dip);
        if (fast) {
            render::MoveHangingWallPicture(modes::kArrowArea);
        } else {
            render::DrawLayeredMovePicture(modes::kArrowArea);
        }
        shown.push_back(DisplayedDigest());
        ShowMarked(marked);
        EXPECT_TRUE(marked == gfx::screen()) << "a change left unmarked at step " << shown.size();
    }
    return shown;
}

TEST(MovePicture, MovingOverTheLayerShowsTheWholePicture) {
    const Case cases[] = {
        {10, 45, render::kViewOff},   {10, 110, render::kViewOff},  {90, 105, render::kViewOff},
        {90, 110, render::kViewOff},  {90, 110, render::kViewFaultPlane}, {90, 12, render::kViewStereonet},
        {250, 110, render::kViewOff}, {250, 30, render::kViewFaultPlane},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "height " << c.height << " dip " << c.dip << " view " << int{c.view});
        const std::vector<std::uint64_t> expected = ShownAfterEveryStep(c, false);
        const std::vector<std::uint64_t> shown = ShownAfterEveryStep(c, true);
        ASSERT_EQ(shown.size(), expected.size());
        for (std::size_t k = 0; k < shown.size(); ++k) ASSERT_EQ(shown[k], expected[k]) << "step " << k;
    }
}

}  // namespace
