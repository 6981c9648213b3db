// The move mode's picture, whole or with the hanging wall moved over a kept layer.
#include "render/move_picture.hpp"

#include "gfx/layers.hpp"
#include "render/blocks.hpp"
#include "render/focal_marks.hpp"
#include "render/view_panel.hpp"
#include "scene/scene.hpp"

namespace render {

namespace {

using scene::scene;

// What lies under the hanging wall: the footwall and the left block's name,
// drawn into a layer of their own with every whole picture. An arrow key that
// moves the hanging wall puts the layer back over the wall's footprint, where
// the wall used to be erased and the footwall drawn again.
gfx::Layer underHangingWall;
gfx::ChangedRows arrowPixels;  // where the erased right name and net-slip arrow were

void DrawViews() {
    DrawViewPanel(scene.showView, scene.dipAngle, scene.strikeSlip, scene.dipSlip,
                  FrameOfScene(scene.strikeSlip, scene.dipSlip));
}

}  // namespace

void DrawMovePicture(std::span<const ScreenBox> arrowArea) {
    DrawFootwall(scene.drawColor);
    DrawLeftBlockName(kOverlayColor);
    DrawHangingWall(scene.drawColor);
    DrawRightBlockName(kOverlayColor);
    DrawNetSlipArrow(kOverlayColor, arrowArea);
    DrawNorthArrow();
    DrawViews();
}

// The footwall and the name reach the screen through the layer: its written
// pixels are those drawing them on the screen writes.
void DrawLayeredMovePicture(std::span<const ScreenBox> arrowArea) {
    gfx::ClearLayer(underHangingWall);
    gfx::BeginLayer(underHangingWall);
    DrawFootwall(scene.drawColor);
    DrawLeftBlockName(kOverlayColor);
    gfx::EndLayer();
    gfx::RestoreWritten(underHangingWall, underHangingWall.written);
    StampHangingWall(scene.drawColor);
    DrawRightBlockName(kOverlayColor);
    DrawNetSlipArrow(kOverlayColor, arrowArea);
    DrawNorthArrow();
    DrawViews();
}

void MoveHangingWallPicture(std::span<const ScreenBox> arrowArea) {
    MoveHangingWall(scene.drawColor, underHangingWall);
    DrawRightBlockName(kOverlayColor);
    DrawNetSlipArrow(kOverlayColor, arrowArea);
    DrawViews();
}

// What erasing the overlay and then drawing the footwall and the left name
// would leave outside the hanging wall, for a hanging wall about to move: the
// right block's name (which may stand beside the wall, with its leader) and
// the arrow are erased as before and the layer put back where they were.
// Inside the wall's silhouette, moving the wall takes care of the rest.
void EraseArrowOverLayer(std::span<const ScreenBox> arrowArea) {
    arrowPixels.Clear();
    gfx::BeginCapture(arrowPixels);
    DrawRightBlockName(scene.backColor);
    DrawNetSlipArrow(scene.backColor, arrowArea);
    gfx::EndCapture();
    gfx::RestoreWritten(underHangingWall, arrowPixels);
}

void EraseOverlay(std::span<const ScreenBox> arrowArea) {
    DrawLeftBlockName(scene.backColor);
    DrawRightBlockName(scene.backColor);
    DrawNetSlipArrow(scene.backColor, arrowArea);
}

}  // namespace render
