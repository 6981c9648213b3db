// The one scene state of the running program.
#include "scene/scene.hpp"

namespace scene {

SceneState scene;

}  // namespace scene
