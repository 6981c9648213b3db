// The shell works directly on the one scene state, in the program's number
// convention.
#pragma once

#include "numbers/numbers.hpp"
#include "scene/scene.hpp"

namespace shell {

using numbers::byte;
using numbers::int16;
using numbers::Real;
using scene::scene;

}  // namespace shell
