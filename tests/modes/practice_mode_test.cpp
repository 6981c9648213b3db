// What practice puts back of the scene when it ends.
#include <gtest/gtest.h>

#include "modes/modes.hpp"
#include "scene/scene.hpp"

namespace {

// A scene whose every field holds the seed, as its type takes it: two seeds
// give scenes that differ in every field.
scene::SceneState Filled(int seed) {
    scene::SceneState s;
    const auto n = static_cast<numbers::int16>(seed);
    const auto b = static_cast<numbers::byte>(seed);
    // True for an odd seed only, so two scenes differ in their flags only when their seeds differ
    // in parity: 1 gives true and 2 gives false, while 1 and 3 would give the same flags.
    const bool on = seed % 2 == 1;
    s.blockWidth = n, s.blockHeight = n, s.depthDx = n, s.depthDy = n;
    s.footwallX = n, s.footwallY = n, s.hangingWallX = n, s.hangingWallY = n, s.faultOffset = n;
    // Filled from index 1; element 0 keeps its default and so is equal in both scenes.
    for (int i = 1; i <= 8; ++i) {
        s.footwallOutline[i] = {n, n};
        s.hangingWallOutline[i] = {n, n};
    }
    for (int i = 1; i <= 5; ++i) s.beddingLayers[i] = {n, n, n};
    s.dipAngle = n;
    s.dipComplement = numbers::Real(n);
    s.strikeLineAngle = numbers::Real(n);
    s.strikeSlip = n, s.dipSlip = n, s.stepSize = b;
    s.strikeShiftX = n, s.strikeShiftY = n, s.dipShiftX = n, s.dipShiftY = n;
    s.rakeAngle = n, s.classGeometric = b, s.classGenetic = b;
    s.drawColor = n, s.backColor = n, s.panelColor = n;
    s.layerColors[2] = b, s.layerColors[3] = b;
    s.beddingPatternBase = n;
    s.showBedding = on, s.showHiddenLines = on, s.showLabels = on, s.showView = b;
    s.enterDipMode = on, s.quitRequested = on, s.lastKey = b, s.helpPage = b;
    s.helpFile = seed, s.helpFileOpen = on;
    for (int i = 1; i <= scene::kHelpPageSize; ++i) s.helpPageBuffer[i] = static_cast<char>(seed);
    s.graphMode = n;
    scene::SceneState::Assigned& a = s.assigned;
    // A flag or field left out of this function holds its default in both scenes, and the test
    // would then pass whichever scene it was taken from. One added to the scene needs its value
    // set here too.
    for (bool* flag : {&a.faultOffset, &a.footwallOutline, &a.hangingWallOutline, &a.beddingLayers,
                       &a.strikeLineAngle, &a.classGeometric, &a.classGenetic, &a.lastKey, &a.helpPage,
                       &a.helpPageBuffer, &a.helpFileOpen, &a.graphMode, &a.startValues, &a.backColor}) {
        *flag = on;
    }
    return s;
}

TEST(PracticeEnd, PutsBackTheWholeSceneButForItsKeysAndHelpPages) {
    const scene::SceneState before = Filled(1), after = Filled(2);
    const scene::SceneState kept = modes::KeptAfterPractice(before, after);

    // Starts as the scene before practice, then takes three values and their assigned flags from
    // the scene after it: lastKey becomes 2 with its flag false, while stepSize, for one, stays 1.
    scene::SceneState expected = before;
    expected.lastKey = after.lastKey;
    expected.helpPage = after.helpPage;
    expected.helpPageBuffer = after.helpPageBuffer;
    expected.assigned.lastKey = after.assigned.lastKey;
    expected.assigned.helpPage = after.assigned.helpPage;
    expected.assigned.helpPageBuffer = after.assigned.helpPageBuffer;
    // A failure here says only that the scenes differ, not in which field.
    EXPECT_TRUE(kept == expected);
}

}  // namespace
