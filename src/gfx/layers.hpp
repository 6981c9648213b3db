// Drawing kept apart from the screen: a layer is a frame-sized buffer that
// drawing can be sent to instead of the screen, with what it wrote recorded.
// A layer starts unwritten. Its pixels can be put back on the screen over a
// figure's footprint, which takes the figure off without drawing again what
// lay under it, or stamped onto the screen elsewhere, which draws a figure
// again by copying.
#pragma once

#include <cstdint>
#include <span>

#include "gfx/changed.hpp"
#include "gfx/graph.hpp"

namespace gfx {

// A buffer of the screen's size that drawing can go to. Unwritten pixels
// hold kUnwritten; written ones a colour index.
inline constexpr std::uint8_t kUnwritten = 0x10;
// After EndLayer, `written` holds on each row the first and the last written
// pixel, and `gapped` whether unwritten ones lie between them. The pixels are
// set to kUnwritten only when the layer is first drawn into or cleared: a
// layer never used costs neither the time nor the memory (the program keeps
// several, most of them unused in a run). Until then nothing is written.
struct Layer {
    Frame pixels;  // meaningful only once `ready`
    ChangedRows written;
    std::array<bool, kScreenHeight> gapped{};
    bool ready = false;
};

// Sets every written pixel of the layer back to unwritten.
void ClearLayer(Layer& layer);
// The drawing between the two calls goes into the layer, with the same
// settings, clipping and patterns as on the screen, and leaves the screen as
// it is. Not nested.
void BeginLayer(Layer& layer);
void EndLayer();

// Puts the layer on the screen over every pixel that clearpolys would blank
// for these polygons: the layer's colour where it was written, colour 0 where not.
void RestorePolys(std::span<const std::span<const Point>> polygons, const Layer& layer);
// Puts the layer's written pixels on the screen within `where` (screen
// coordinates, not clipped), leaving the others as they are.
void RestoreWritten(const Layer& layer, const ChangedRows& where);

// Puts the layer's written pixels on the screen moved by (dx, dy), clipped
// to the clip rectangle.
void StampLayer(const Layer& stamp, int dx, int dy);
// Over the screen pixels that StampLayer(stamp, dx, dy) writes, puts
// `under`: its colour where it was written, colour 0 where not.
void RestoreUnderStamp(const Layer& stamp, int dx, int dy, const Layer& under);
// RestoreUnderStamp(from, fromDx, fromDy, under), then StampLayer(to, toDx,
// toDy), writing on each row only what the second leaves to the first.
void MoveStamp(const Layer& from, int fromDx, int fromDy, const Layer& to, int toDx, int toDy, const Layer& under);

}  // namespace gfx
