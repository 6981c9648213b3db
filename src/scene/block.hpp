// Block outline records: a pixel position, a block's eight vertices, and the
// block size record.
#pragma once

#include "gfx/graph.hpp"
#include "numbers/runtime.hpp"

namespace scene {

using numbers::int16;

// Same layout as the vertex arrays of drawpoly and fillpoly.
using ScreenPoint = gfx::Point;

// Vertex indexes 1..8.
enum Vertex : int {
    frontTopLeft = 1,
    backTopLeft = 2,
    backTopRight = 3,
    frontTopRight = 4,
    frontBottomRight = 5,
    frontBottomLeft = 6,
    backBottomLeft = 7,
    backBottomRight = 8,
};

using BlockOutline = numbers::IndexedArray<ScreenPoint, 1, 8>;

struct BlockDimensions {
    int16 blockWidth = 0;
    int16 blockHeight = 0;
    int16 depthDx = 0;
    int16 depthDy = 0;
};

}  // namespace scene
