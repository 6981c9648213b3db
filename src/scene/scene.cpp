// The one scene state that every layer above works on.
#include "scene/scene.hpp"

namespace scene {

SceneState scene;

void Reset() { scene = SceneState{}; }

void SceneState::Store(const TraceLayout& layout) {
    faultOffset = layout.faultOffset;
    // The layout fills entries 1..4; the last stays as it was.
    for (int i = 1; i <= kLaidBeddingLayers; ++i) beddingLayers[i] = layout.beddingLayers[i];
    footwallOutline = layout.footwallOutline;
    assigned.faultOffset = assigned.beddingLayers = assigned.footwallOutline = true;
}

void SceneState::StoreHangingWall(const BlockOutline& outline) {
    hangingWallOutline = outline;
    assigned.hangingWallOutline = true;
}

void SceneState::Store(FaultClasses classes) {
    classGeometric = classes.geometric;
    classGenetic = classes.genetic;
    assigned.classGeometric = assigned.classGenetic = true;
}

}  // namespace scene
