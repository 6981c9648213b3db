#include "scene/scene.hpp"

namespace scene {

SceneState scene;

}  // namespace scene
