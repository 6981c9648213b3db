// The one scene state that every layer above works on.
#include "scene/scene.hpp"

namespace scene {

SceneState scene;

void Reset() { scene = SceneState{}; }

}  // namespace scene
