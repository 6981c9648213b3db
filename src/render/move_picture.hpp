// The move mode's picture: both blocks, the overlay when it is on, and the
// views' panel, drawn whole, or after an arrow key with only the hanging wall
// moved over what lies under it.
#pragma once

#include <span>

#include "render/overlay.hpp"

namespace render {

// The colour of the overlay's names and arrow.
inline constexpr int16 kOverlayColor = 15;

// Both blocks, the footwall first, and the overlay: the left block's name
// goes under the opaque hanging wall wherever that covers it. Last the views'
// panel, which covers whatever lies under it. The arrow keeps to `arrowArea`.
void DrawMovePicture(std::span<const ScreenBox> arrowArea);

// The same picture, with the footwall and the left name drawn into a kept
// layer of what lies under the hanging wall, for MoveHangingWallPicture.
void DrawLayeredMovePicture(std::span<const ScreenBox> arrowArea);

// After an arrow key that moved the hanging wall (the outline already
// placed anew): the footwall and the left name stand as they are, the wall
// moves over them.
void MoveHangingWallPicture(std::span<const ScreenBox> arrowArea);

// Before an arrow key moves the hanging wall: the right block's name and the
// arrow erased, with what lay under them put back from the layer.
void EraseArrowOverLayer(std::span<const ScreenBox> arrowArea);

// Before anything that the overlay depends on changes: the names and the arrow erased.
void EraseOverlay(std::span<const ScreenBox> arrowArea);

}  // namespace render
