#include "shell/scene.hpp"

namespace shell {

SceneState scene;

}  // namespace shell
