// The scene record: its block dimensions and its reset to the start.
#include "scene/scene.hpp"

#include <gtest/gtest.h>

namespace scene {
namespace {

TEST(Scene, ResetBringsBackTheValuesOfTheStart) {
    // Each field gets a value other than its start value, so one that Reset skipped would show
    // below. A single element stands for each array.
    scene.blockWidth = 90;
    scene.depthDy = 36;
    scene.footwallX = 25;
    scene.layerColors[2] = 10;
    scene.helpPageBuffer[1] = 'x';
    scene.assigned.startValues = true;
    scene.quitRequested = true;
    Reset();
    EXPECT_EQ(scene.blockWidth, 0);
    EXPECT_EQ(scene.depthDy, 0);
    EXPECT_EQ(scene.footwallX, 0);
    EXPECT_EQ(scene.layerColors[2], 0);
    EXPECT_EQ(scene.helpPageBuffer[1], '\0');
    EXPECT_FALSE(scene.assigned.startValues);
    EXPECT_FALSE(scene.quitRequested);
    // The one start value checked here that is not zero, so clearing the record to zeros would not
    // pass.
    EXPECT_EQ(scene.helpFile, -1);
}

TEST(Scene, DimensionsAreTheFourFieldsInOrder) {
    Reset();
    scene.blockWidth = 1;
    scene.blockHeight = 2;
    scene.depthDx = 3;
    scene.depthDy = 4;
    const BlockDimensions d = scene.Dims();
    EXPECT_EQ(d.blockWidth, 1);
    EXPECT_EQ(d.blockHeight, 2);
    EXPECT_EQ(d.depthDx, 3);
    EXPECT_EQ(d.depthDy, 4);
    // The record outlives the test, so the values 1 to 4 are cleared again.
    Reset();
}

}  // namespace
}  // namespace scene
