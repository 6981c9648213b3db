// Block outline records: a pixel position, a block's eight vertices, and the
// block size record handed to the outline computations.
#pragma once

#include <source_location>

#include "gfx/graph.hpp"
#include "model/runtime.hpp"

namespace render {

using model::int16;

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

using BlockOutline = model::IndexedArray<ScreenPoint, 1, 8>;

// A point from int sums, each coordinate range-checked into int16 (error 201).
inline ScreenPoint MakePoint(int x, int y, std::source_location where = std::source_location::current()) {
    return ScreenPoint{model::Checked<int16>(x, where), model::Checked<int16>(y, where)};
}

struct BlockDimensions {
    int16 blockWidth = 0;
    int16 blockHeight = 0;
    int16 depthDx = 0;
    int16 depthDy = 0;
};

}  // namespace render
