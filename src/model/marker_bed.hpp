// The marker bed: one bed of fixed thickness, of its own attitude, through a
// fixed point of the footwall (the middle of its fault face), cut by the
// fault; the right block carries its copy moved with the block.
//
// The blocks' frame: e to the right along the front face, n the depth offset
// (one unit is one pixel right and one pixel up on the screen, the receding
// edges at 45 degrees) and u up, in pixels from a block's front top left. The
// screen shows e and u at true size and the receding edges at their true
// length, so that the true northing of a point is n * sqrt 2 (a strike slip
// of s pixels moves the block s pixels along the receding edge). The
// geography is the views': the strike runs north, away from the viewer, and
// the right block lies to the east.
#pragma once

#include <array>
#include <span>

#include "model/convention.hpp"
#include "model/view_geometry.hpp"
#include "scene/block.hpp"
#include "scene/marker.hpp"

namespace model {

// The setting's bounds and steps.
inline constexpr int16 kMarkerMaxDip = 80, kMarkerDipStep = 5, kMarkerTurnStep = 15;

// The bed's upward unit normal (east, north, up) for its dip and dip direction.
Direction MarkerNormal(int16 dip, int16 dipDirection);

// A band of the bed on one face, as a closed polygon on the screen: a face of
// four corners cut by the bed's two planes has at most six, the first
// repeated at the end. No band (count 0) where the bed misses the face.
inline constexpr int kBandPoints = 7;
struct FaceBand {
    std::array<scene::ScreenPoint, kBandPoints> points{};
    int count = 0;
    std::span<const scene::ScreenPoint> Polygon() const { return std::span(points.data(), static_cast<std::size_t>(count)); }
    friend bool operator==(const FaceBand&, const FaceBand&) = default;
};

// The bands on a block's three visible faces: the top, the front and the
// right-hand face (the footwall's fault face, the hanging wall's outer end).
enum class Face : std::uint8_t { top, front, side };
inline constexpr int kVisibleFaces = 3;
using MarkerBands = std::array<FaceBand, kVisibleFaces>;

// A block's face corners in its frame (e, n, u), in drawing order.
struct FramePoint {
    Ext e, n, u;
};
using FaceCorners = std::array<FramePoint, 4>;
FaceCorners FootwallFace(Face face, scene::BlockDimensions dims, int16 faultOffset);
FaceCorners HangingWallFace(Face face, scene::BlockDimensions dims, int16 faultOffset);

// The bed's two planes in a block's frame: a point lies in the bed when
// lower <= level(point) <= upper, level = normal . (e, n sqrt 2, u).
struct BedPlanes {
    Direction normal;
    Ext lower, upper;
};
// Of the footwall, and of the hanging wall as it stood at rest (its front top
// left at the top of the trace): it moves with the block.
BedPlanes FootwallBed(const scene::MarkerSetting& marker, scene::BlockDimensions dims, int16 faultOffset);
BedPlanes HangingWallBed(const scene::MarkerSetting& marker, scene::BlockDimensions dims, int16 faultOffset);
Ext LevelOf(const BedPlanes& bed, FramePoint p);

// The face cut to the bed, in the frame: its corners (none repeated), and how many (under 3: none).
using FramePolygon = std::array<FramePoint, kBandPoints>;
int ClipToBed(const FaceCorners& face, const BedPlanes& bed, FramePolygon& out);

// The face cut to the bed and put on the screen with the block's front top left there.
FaceBand BandOnFace(const FaceCorners& face, const BedPlanes& bed, scene::ScreenPoint frontTopLeft);

// The bands of each block drawn with its front top left at the given place.
MarkerBands FootwallMarkerBands(const scene::MarkerSetting& marker, scene::BlockDimensions dims, int16 faultOffset,
                                scene::ScreenPoint frontTopLeft);
MarkerBands HangingWallMarkerBands(const scene::MarkerSetting& marker, scene::BlockDimensions dims, int16 faultOffset,
                                   scene::ScreenPoint frontTopLeft);

// What the movement does to the bed, in pixels of true length: the right
// block's copy against the left block's, along a line. On the map (a level
// surface) along the fault's strike, + north (away from the viewer: a left
// separation seen across the fault); in the section at right angles to the
// strike (the front face's plane) along the fault down its trace, + down, and
// vertically, + down. A separation along a line that the bed's trace runs
// parallel to does not exist (a level bed on the map).
struct Separations {
    bool onMap = false, alongDip = false;
    Ext strike{}, dip{}, vertical{};
};
Separations SeparationsOf(const scene::MarkerSetting& marker, int16 dipAngle, int16 strikeSlip, int16 dipSlip);

// The sense of a separation, as a geologist names it.
enum class MapSense : std::uint8_t { none, left, right };
enum class SectionSense : std::uint8_t { none, normal, reverse };
// Whole tenths below which a separation counts as none (it shows as 0.0).
MapSense MapSenseOf(const Separations& s);
// The hanging wall's copy down against the footwall's is normal; beyond 90
// degrees the hanging wall is the left block.
SectionSense SectionSenseOf(const Separations& s, int16 dipAngle);

// A length in whole tenths of a pixel, rounded (for the readouts).
int TenthsOf(Ext length);

}  // namespace model
