// A task's blocks drawn for paper: the scene of its practice screen as an SVG
// picture in black on white, from the same outlines and bedding bands the
// screen draws, cropped to the blocks, with a scale bar in the movement's
// units (screen pixels).
#pragma once

#include <array>
#include <string>

#include "model/separation_views.hpp"
#include "render/blocks.hpp"
#include "scene/block.hpp"

namespace worksheets {

// SVG units to a screen pixel, and the picture's printed width: the blocks
// of a task with a long movement are drawn smaller, the scale bar with them.
inline constexpr int kPrintScale = 4;
inline constexpr int kPrintWidthMm = 120;
// The crop is at least this wide (in screen pixels) and has this margin
// round the blocks; the scale bar is this long, in units.
inline constexpr int kMinPrintWidth = 240;
inline constexpr int kPrintMargin = 12;
inline constexpr int kScaleBarUnits = 50;

// What the printed picture draws, in the drawing viewport's coordinates as
// the scene holds them, and where that viewport stands on the screen.
struct PrintScene {
    scene::BlockOutline footwall{};
    scene::BlockOutline hangingWall{};
    std::array<render::LayerBands, 2> footwallBands{};  // bedding layers 2 and 3
    std::array<render::LayerBands, 2> hangingWallBands{};
    bool bedding = false;
    bool hidden = false;
    bool marker = false;  // the marker bed's bands, cross-hatched
    model::MarkerBands footwallMarker{}, hangingWallMarker{};
    int originX = 0, originY = 0;  // screen place of the viewport's (0, 0)
};

// The scene as it stands (after the practice task's set-up and the hanging
// wall placed), its viewport at (originX, originY) on the screen.
PrintScene PrintSceneNow(int originX, int originY);

// The crop of the picture on the screen, in screen pixels.
struct PrintBox {
    int left = 0, top = 0, width = 0, height = 0;
};
PrintBox PrintCrop(const PrintScene& s);

// The <svg> element: `id` makes its patterns' names unique in the document,
// `label` is its accessible name. A screen pixel
// (x, y) is drawn at ((x - left) * 4 + 2, (y - top) * 4 + 2) of the crop's
// box, which the element carries in data-screen-box.
std::string PrintPicture(const PrintScene& s, int id, const std::string& label);

// The line under the picture: how the view is drawn, in the chosen language.
std::string PrintCaption();

// The map or the section of a slip-or-separation task for paper: the
// blocks' outlines, the fault heavier, the bed cross-hatched and the map's
// dip ticks, from the panel's geometry (a panel pixel 4 SVG units); without
// the arrows and words of the screen, which would answer the questions.
std::string PrintSeparationView(const model::SeparationView& view, bool map, int id, const std::string& label);

}  // namespace worksheets
