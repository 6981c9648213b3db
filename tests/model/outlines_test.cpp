// The eight-vertex outlines of the footwall and the hanging wall.
#include <gtest/gtest.h>

#include <array>

#include "model/outlines.hpp"

namespace {

using scene::BlockDimensions;
using scene::BlockOutline;
using scene::ScreenPoint;

constexpr BlockDimensions kDefaultDims{90, 90, 36, 36};

std::array<ScreenPoint, 8> Vertices(const BlockOutline& o) {
    std::array<ScreenPoint, 8> v{};
    for (int i = 1; i <= 8; ++i) v[static_cast<std::size_t>(i - 1)] = o[i];
    return v;
}

TEST(ModelOutline, DefaultSceneBothBlocks) {
    const BlockOutline fw = model::FootwallOutline(25, 150, kDefaultDims, 90);
    const BlockOutline hw = model::HangingWallOutline(115, 150, kDefaultDims, 90);
    const std::array<ScreenPoint, 8> footwall = {{{25, 150}, {61, 114}, {151, 114}, {115, 150},
                                                  {205, 240}, {25, 240}, {61, 204}, {241, 204}}};
    const std::array<ScreenPoint, 8> hangingWall = {{{115, 150}, {151, 114}, {331, 114}, {295, 150},
                                                     {295, 240}, {205, 240}, {241, 204}, {331, 204}}};
    EXPECT_EQ(Vertices(fw), footwall);
    EXPECT_EQ(Vertices(hw), hangingWall);
}

// At rest the two blocks share the fault face: hanging wall 1, 2, 6, 7 are
// footwall 4, 3, 5, 8, whatever the lean of the fault.
TEST(ModelOutline, HangingWallAtRestSharesTheFaultFace) {
    for (const int f : {90, 0, -33, 415}) {
        SCOPED_TRACE(f);
        const BlockOutline fw = model::FootwallOutline(25, 150, kDefaultDims, static_cast<numbers::int16>(f));
        const BlockOutline hw = model::HangingWallOutline(115, 150, kDefaultDims, static_cast<numbers::int16>(f));
        EXPECT_EQ(hw[scene::frontTopLeft], fw[scene::frontTopRight]);
        EXPECT_EQ(hw[scene::backTopLeft], fw[scene::backTopRight]);
        EXPECT_EQ(hw[scene::frontBottomLeft], fw[scene::frontBottomRight]);
        EXPECT_EQ(hw[scene::backBottomLeft], fw[scene::backBottomRight]);
        // Together 2w + f wide at the top and at the bottom.
        EXPECT_EQ(hw[scene::frontTopRight].x - fw[scene::frontTopLeft].x, 180 + f);
        EXPECT_EQ(hw[scene::frontBottomRight].x - fw[scene::frontBottomLeft].x, 180 + f);
    }
}

// Vertical and left-leaning fault traces use the same formulas; a hanging
// wall that lies f to the left at the bottom has the shorter top edge.
TEST(ModelOutline, VerticalAndNegativeFaultOffset) {
    const BlockDimensions dims{60, 60, 24, 24};
    const BlockOutline fw = model::FootwallOutline(10, 100, dims, -23);
    const BlockOutline hw = model::HangingWallOutline(70, 100, dims, -23);
    const std::array<ScreenPoint, 8> footwall = {{{10, 100}, {34, 76}, {94, 76}, {70, 100},
                                                  {47, 160}, {10, 160}, {34, 136}, {71, 136}}};
    const std::array<ScreenPoint, 8> hangingWall = {{{70, 100}, {94, 76}, {131, 76}, {107, 100},
                                                     {107, 160}, {47, 160}, {71, 136}, {131, 136}}};
    EXPECT_EQ(Vertices(fw), footwall);
    EXPECT_EQ(Vertices(hw), hangingWall);

    const BlockOutline fw0 = model::FootwallOutline(10, 100, dims, 0);
    const BlockOutline hw0 = model::HangingWallOutline(70, 100, dims, 0);
    for (int i = 1; i <= 8; ++i) {
        EXPECT_EQ(hw0[i].x, fw0[i].x + 60) << i;
        EXPECT_EQ(hw0[i].y, fw0[i].y) << i;
    }
}

TEST(ModelOutline, MovingTheHangingWallShiftsEveryVertex) {
    const BlockOutline rest = model::HangingWallOutline(115, 150, kDefaultDims, 90);
    const BlockOutline moved = model::HangingWallOutline(115 + 7, 150 - 12, kDefaultDims, 90);
    for (int i = 1; i <= 8; ++i) {
        EXPECT_EQ(moved[i], (ScreenPoint{static_cast<numbers::int16>(rest[i].x + 7),
                                                            static_cast<numbers::int16>(rest[i].y - 12)}))
            << i;
    }
}

// A vertex beyond the int16 range is the range-check error, not a wrapped value.
TEST(ModelOutline, VertexOutOfRangeIsRunError201) {
    const auto expect201 = [](auto compute) {
        try {
            compute();
            ADD_FAILURE() << "no run-time error";
        } catch (const numbers::RuntimeError& e) {
            EXPECT_EQ(e.code, numbers::kErrorRangeCheck);
        }
    };
    expect201([] { model::FootwallOutline(32700, 150, kDefaultDims, 90); });
    expect201([] { model::HangingWallOutline(115, -32750, kDefaultDims, 90); });
    expect201([] { model::HangingWallOutline(115, 150, kDefaultDims, 32700); });
}

}  // namespace
