// The eight vertices of the footwall and of the hanging wall.
#include "model/outlines.hpp"

namespace model {

using enum scene::Vertex;

BlockOutline FootwallOutline(int16 x, int16 y, BlockDimensions dims, int16 faultOffset) {
    const int w = dims.blockWidth, h = dims.blockHeight, dx = dims.depthDx, dy = dims.depthDy, f = faultOffset;
    BlockOutline o;
    // Only the right-hand side runs along the fault, so f enters vertices 5 and 8 alone.
    o[frontTopLeft] = MakePoint(x, y);
    o[backTopLeft] = MakePoint(x + dx, y - dy);
    o[backTopRight] = MakePoint(x + w + dx, y - dy);
    o[frontTopRight] = MakePoint(x + w, y);
    o[frontBottomRight] = MakePoint(x + w + f, y + h);
    o[frontBottomLeft] = MakePoint(x, y + h);
    o[backBottomLeft] = MakePoint(x + dx, y + h - dy);
    o[backBottomRight] = MakePoint(x + w + f + dx, y + h - dy);
    return o;
}

BlockOutline HangingWallOutline(int16 x, int16 y, BlockDimensions dims, int16 faultOffset) {
    const int w = dims.blockWidth, h = dims.blockHeight, dx = dims.depthDx, dy = dims.depthDy, f = faultOffset;
    BlockOutline o;
    // (x, y) is the top end of the fault trace; every vertex but 1 and 2 lies f further right.
    o[frontTopLeft] = MakePoint(x, y);
    o[backTopLeft] = MakePoint(x + dx, y - dy);
    o[backTopRight] = MakePoint(x + w + f + dx, y - dy);
    o[frontTopRight] = MakePoint(x + w + f, y);
    o[frontBottomRight] = MakePoint(x + w + f, y + h);
    o[frontBottomLeft] = MakePoint(x + f, y + h);
    o[backBottomLeft] = MakePoint(x + f + dx, y + h - dy);
    o[backBottomRight] = MakePoint(x + w + f + dx, y + h - dy);
    return o;
}

}  // namespace model
