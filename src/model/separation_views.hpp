// The geometry of the two views of the marker bed's separations, as whole
// pixels of the views' panel: the map, the level surface at the lower of the
// two blocks' tops (the ground after erosion of what stands above it) seen
// from above with north up; and the section, the vertical plane at right
// angles to the strike through the front face, seen as on the front face.
// Both blocks are prisms along the strike, so that the section cuts both
// wherever the right block went along it. The fault plane's view gains the
// bed's two cut-off lines.
#pragma once

#include <array>

#include "model/marker_bed.hpp"
#include "model/view_geometry.hpp"

namespace model {

// Where the views may draw (panel coordinates): their pictures fit in this box.
struct PanelRoom {
    int left, top, right, bottom;
};
inline constexpr PanelRoom kSeparationRoom{14, 26, 217, 170};

struct PanelPolygon {
    std::array<NetPoint, kBandPoints> points{};
    int count = 0;  // with the first repeated at the end; 0 for none
};

struct PanelSegment {
    NetPoint from{}, to{};
};

// What a separation view shows. The separations are those of SeparationsOf.
struct SeparationView {
    PanelPolygon footwall{}, hangingWall{};        // the blocks' outlines in the view
    PanelPolygon footwallGround{}, hangingWallGround{};  // the map: each block's ground over the map's length
    PanelPolygon footwallBed{}, hangingWallBed{};  // the marker's outcrop (map) or trace (section) in each
    PanelSegment fault{};                          // the fault trace (map) or the fault's line (section)
    std::array<PanelSegment, 2> ticks{};           // the map's dip ticks on the hanging wall's side
    int tickCount = 0;
    bool marker = false;                           // the marker bed is on
    bool measured = false;                         // the separation along the fault exists
    PanelSegment along{};                          // its arrow: the left block's cut-off to the right block's
    bool vertical = false;
    PanelSegment down{};                           // the section's vertical separation, the left block's bed to the right block's
    Separations separations{};
};

SeparationView MapView(const scene::MarkerSetting& marker, scene::BlockDimensions dims, int16 faultOffset, int16 dipAngle,
                       int16 strikeSlip, int16 dipSlip);
SeparationView SectionView(const scene::MarkerSetting& marker, scene::BlockDimensions dims, int16 faultOffset,
                           int16 dipAngle, int16 strikeSlip, int16 dipSlip);

// The bed's cut-off lines on the fault plane as the fault-plane view draws
// it (x along the strike "away", y down the dip, from the slip arrow's start,
// scaled as the arrow): the footwall's through the start, the hanging wall's
// through the arrow's tip, each clipped to the box (relative to the start).
// False when the bed has no cut-off line to draw (it lies in the plane).
struct CutOffs {
    PanelSegment left{}, right{};
};
bool CutOffLines(const scene::MarkerSetting& marker, int16 dipAngle, NetPoint tip, PanelRoom box, CutOffs& lines);

}  // namespace model
