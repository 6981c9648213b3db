// The panel of the two linked views of the fault: the fault plane seen
// square on, and the lower-hemisphere equal-area net with the focal
// mechanism. A framed box filled with the background colour, drawn over
// whatever lies under it.
#pragma once

#include "model/view_geometry.hpp"
#include "numbers/runtime.hpp"
#include "render/overlay.hpp"
#include "scene/view_table.hpp"

namespace render {

using numbers::byte;

// The panel's box on the screen: the top right of the drawing area, under the dip readout.
inline constexpr ScreenBox kViewPanel{398, 72, 629, 291};

// Which view the panel shows, as the scene's showView holds it.
inline constexpr byte kViewOff = scene::NumberOf(scene::View::off);
inline constexpr byte kViewFaultPlane = scene::NumberOf(scene::View::faultPlane);
inline constexpr byte kViewStereonet = scene::NumberOf(scene::View::stereonet);
inline constexpr byte kViewMap = scene::NumberOf(scene::View::map);
inline constexpr byte kViewSection = scene::NumberOf(scene::View::section);

// Colours of the panel.
inline constexpr int kPanelText = 15, kPanelLines = 11, kPanelCompression = 12, kPanelAxes = 14;

// Where the views lie in the panel (panel coordinates, from its top left).
inline constexpr int kPanelWidth = kViewPanel.right - kViewPanel.left + 1;
inline constexpr int kPanelHeight = kViewPanel.bottom - kViewPanel.top + 1;
inline constexpr int kNetCentreX = 116, kNetCentreY = 118;    // the stereonet's centre
inline constexpr int kPlaneOriginX = 116, kPlaneOriginY = 116;  // the slip arrow's start, on the strike line

// How the stereonet is turned: the true strike of the frame's "north" (000
// without a mechanism), and while the scene stands as a mechanism set it, the
// mechanism's own directions in their true orientation, drawn in place of
// the scene's whole degrees and units.
struct ViewFrame {
    int16 strike = 0;
    bool exact = false;
    model::FaultDirections fault{};
    bool bare = false;      // the planes and the shading alone: no P, T, pole nor slip (a ball to be read)
    bool numbered = false;  // the planes' legend as plane 1 and plane 2, the fault's not told
};

// Draws the view (a row of scene::kViews; nothing for off) of a plane at dipAngle
// with the right block moved by the two amounts (0 and 0: the plane alone).
// Its geometry is worked out again only when the view, the dip, the
// movement or the frame changed. The viewport and the colour are kept; it leaves the line
// style solid and thin and the fill style solid in colour 0.
void DrawViewPanel(byte view, int16 dipAngle, int16 strikeSlip, int16 dipSlip, const ViewFrame& frame = {});

// The cells of the fault-plane view's rake value for this movement (panel
// coordinates), in the chosen language's layout; empty (right < left) without a movement.
ScreenBox RakeValueCells(int16 strikeSlip, int16 dipSlip);

// Blanks the panel's box to colour 0, the background; the viewport is kept.
void ClearViewPanel();

}  // namespace render
