// The table of layer boundaries across the blocks' front face.
#pragma once

#include "numbers/runtime.hpp"

namespace scene {

using numbers::IndexedArray;
using numbers::int16;

struct BeddingLayer {
    int16 traceOffset = 0;  // run of the fault trace from its top end down to this boundary, + to the right
    int16 anchorX = 0;      // hangingWallX + blockWidth at layout time
    int16 depth = 0;        // depth of the boundary below the top edge of the front face
    friend bool operator==(const BeddingLayer&, const BeddingLayer&) = default;
};

using BeddingTable = IndexedArray<BeddingLayer, 1, 5>;  // entries 1..4 used
inline constexpr int kLaidBeddingLayers = 4;

}  // namespace scene
