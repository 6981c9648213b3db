// The net-slip arrow of the teaching overlay: its shaft and its head, whose
// directions are worked out in fixed point.
#include "render/overlay.hpp"

#include <array>
#include <cstdint>
#include <span>

#include "base/intmath.hpp"
#include "gfx/graph.hpp"
#include "model/outlines.hpp"
#include "scene/scene.hpp"

namespace render {

namespace {

using scene::scene;
using enum scene::Vertex;

constexpr int kHeadLength = 6;

using base::DivRoundHalfAway;

constexpr std::uint64_t IntegerSqrt(std::uint64_t n) {  // the floor of the square root
    std::uint64_t root = 0;
    std::uint64_t bit = std::uint64_t{1} << 62;
    while (bit > n) bit >>= 2;
    for (; bit != 0; bit >>= 2) {
        if (n >= root + bit) {
            n -= root + bit;
            root = (root >> 1) + bit;
        } else {
            root >>= 1;
        }
    }
    return root;
}

// Fixed point with 12 fraction bits for the head's directions.
constexpr int kFractionBits = 12;
constexpr std::int64_t kCos30 = static_cast<std::int64_t>(IntegerSqrt(std::uint64_t{3} << (2 * kFractionBits - 2)));
constexpr std::int64_t kSin30 = std::int64_t{1} << (kFractionBits - 1);

}  // namespace

std::array<ScreenPoint, 2> ArrowHead(ScreenPoint tip, int dx, int dy) {
    const std::int64_t x = dx, y = dy;
    // The shaft's length and the head's directions, all in units of 2^-12 pixel.
    const auto length = static_cast<std::int64_t>(IntegerSqrt(static_cast<std::uint64_t>(x * x + y * y) << (2 * kFractionBits)));
    if (length == 0) return {tip, tip};
    // Back along the shaft, (-x, -y), turned by +30 and by -30 degrees.
    const std::int64_t backCos = -x * kCos30, backCosY = -y * kCos30;
    const std::int64_t backSin = -x * kSin30, backSinY = -y * kSin30;
    const auto end = [&](std::int64_t ex, std::int64_t ey) {
        return model::MakePoint(tip.x + static_cast<int>(DivRoundHalfAway(kHeadLength * ex, length)),
                                tip.y + static_cast<int>(DivRoundHalfAway(kHeadLength * ey, length)));
    };
    return {end(backCos - backSinY, backSin + backCosY), end(backCos + backSinY, backCosY - backSin)};
}

void DrawNetSlipArrow(int16 color, std::span<const ScreenBox> area) {
    if (!scene.showLabels) return;
    const ScreenPoint tip = scene.hangingWallOutline[frontTopLeft];
    const int dx = tip.x - scene.hangingWallX, dy = tip.y - scene.hangingWallY;
    if (dx == 0 && dy == 0) return;
    const std::array<ScreenPoint, 2> head = ArrowHead(tip, dx, dy);

    gfx::ViewPortType kept{};
    gfx::getviewsettings(kept);
    gfx::setcolor(color);
    for (const ScreenBox& box : area) {
        gfx::setviewport(box.left, box.top, box.right, box.bottom, true);
        // From the kept viewport's coordinates to this box's.
        const int ox = kept.left - box.left, oy = kept.top - box.top;
        gfx::line(scene.hangingWallX + ox, scene.hangingWallY + oy, tip.x + ox, tip.y + oy);
        for (const ScreenPoint& end : head) gfx::line(tip.x + ox, tip.y + oy, end.x + ox, end.y + oy);
    }
    gfx::setviewport(kept.left, kept.top, kept.right, kept.bottom, kept.clip);
}

}  // namespace render
