// The marker bed's bands on the blocks' faces and its separations, in the
// model's numbers and integers.
#include "model/marker_bed.hpp"

#include <algorithm>

#include "model/outlines.hpp"

namespace model {

namespace {

// Sine and cosine of whole degrees, exact at the quarter turns.
void SinCos(int degrees, Ext& s, Ext& c) {
    switch (((degrees % 360) + 360) % 360) {
        case 0: s = 0, c = 1; return;
        case 90: s = 1, c = 0; return;
        case 180: s = 0, c = -1; return;
        case 270: s = -1, c = 0; return;
        default: break;
    }
    const Ext radians = Ext(degrees) * kPi / k180;
    s = sin(radians);
    c = cos(radians);
}

Ext RootTwo() {
    static const Ext value = sqrt(Ext(2));
    return value;
}

Ext Dot(Direction a, Direction b) { return a.east * b.east + a.north * b.north + a.up * b.up; }

FramePoint Between(FramePoint a, FramePoint b, Ext t) {
    return {a.e + (b.e - a.e) * t, a.n + (b.n - a.n) * t, a.u + (b.u - a.u) * t};
}

// A convex polygon of frame points, clipped to the side of one plane.
struct Clipped {
    std::array<FramePoint, kBandPoints> points{};
    int count = 0;
};

// Keeps the part of `in` where sign * (level - bound) >= 0.
Clipped ClipTo(const Clipped& in, const BedPlanes& bed, Ext bound, bool keepAbove) {
    Clipped out;
    const auto inside = [&](Ext level) { return keepAbove ? level >= bound : level <= bound; };
    for (int i = 0; i < in.count; ++i) {
        const FramePoint a = in.points[static_cast<std::size_t>(i)];
        const FramePoint b = in.points[static_cast<std::size_t>((i + 1) % in.count)];
        const Ext la = LevelOf(bed, a), lb = LevelOf(bed, b);
        const bool ia = inside(la), ib = inside(lb);
        if (ia) out.points[static_cast<std::size_t>(out.count++)] = a;
        if (ia != ib) out.points[static_cast<std::size_t>(out.count++)] = Between(a, b, (bound - la) / (lb - la));
    }
    return out;
}

scene::ScreenPoint OnScreen(FramePoint p, scene::ScreenPoint corner) {
    return {RoundToInt16(Ext(corner.x) + p.e + p.n), RoundToInt16(Ext(corner.y) - p.u - p.n)};
}

FramePoint At(int e, int n, int u) { return {Ext(e), Ext(n), Ext(u)}; }

}  // namespace

Direction MarkerNormal(int16 dip, int16 dipDirection) {
    Ext sd, cd, sa, ca;
    SinCos(dip, sd, cd);
    SinCos(dipDirection, sa, ca);
    return {sd * sa, sd * ca, cd};
}

FaceCorners FootwallFace(Face face, scene::BlockDimensions dims, int16 faultOffset) {
    const int w = dims.blockWidth, h = dims.blockHeight, d = dims.depthDx, f = faultOffset;
    switch (face) {
        case Face::top: return {At(0, 0, 0), At(w, 0, 0), At(w, d, 0), At(0, d, 0)};
        case Face::front: return {At(0, 0, 0), At(w, 0, 0), At(w + f, 0, -h), At(0, 0, -h)};
        case Face::side: return {At(w, 0, 0), At(w, d, 0), At(w + f, d, -h), At(w + f, 0, -h)};
    }
    return {};
}

FaceCorners HangingWallFace(Face face, scene::BlockDimensions dims, int16 faultOffset) {
    const int w = dims.blockWidth, h = dims.blockHeight, d = dims.depthDx, f = faultOffset;
    switch (face) {
        case Face::top: return {At(0, 0, 0), At(w + f, 0, 0), At(w + f, d, 0), At(0, d, 0)};
        case Face::front: return {At(0, 0, 0), At(w + f, 0, 0), At(w + f, 0, -h), At(f, 0, -h)};
        case Face::side: return {At(w + f, 0, 0), At(w + f, d, 0), At(w + f, d, -h), At(w + f, 0, -h)};
    }
    return {};
}

Ext LevelOf(const BedPlanes& bed, FramePoint p) {
    return bed.normal.east * p.e + bed.normal.north * (p.n * RootTwo()) + bed.normal.up * p.u;
}

BedPlanes FootwallBed(const scene::MarkerSetting& marker, scene::BlockDimensions dims, int16 faultOffset) {
    BedPlanes bed{MarkerNormal(marker.dip, marker.dipDirection), {}, {}};
    // Through the middle of the footwall's fault face, some a sixteenth of the block's height either side.
    const int h = dims.blockHeight;
    const FramePoint centre{Ext(2 * dims.blockWidth + faultOffset) / Ext(2), Ext(dims.depthDx) / Ext(2), Ext(-h) / Ext(2)};
    const Ext middle = LevelOf(bed, centre), half = Ext(std::max(3, h / 16));
    bed.lower = middle - half;
    bed.upper = middle + half;
    return bed;
}

BedPlanes HangingWallBed(const scene::MarkerSetting& marker, scene::BlockDimensions dims, int16 faultOffset) {
    // The hanging wall's frame starts where the footwall's frontTopRight is.
    BedPlanes bed = FootwallBed(marker, dims, faultOffset);
    const Ext shift = bed.normal.east * Ext(dims.blockWidth);
    bed.lower -= shift;
    bed.upper -= shift;
    return bed;
}

int ClipToBed(const FaceCorners& face, const BedPlanes& bed, FramePolygon& out) {
    Clipped polygon;
    for (const FramePoint& p : face) polygon.points[static_cast<std::size_t>(polygon.count++)] = p;
    polygon = ClipTo(ClipTo(polygon, bed, bed.lower, true), bed, bed.upper, false);
    out = polygon.points;
    return polygon.count;
}

FaceBand BandOnFace(const FaceCorners& face, const BedPlanes& bed, scene::ScreenPoint frontTopLeft) {
    Clipped polygon;
    polygon.count = ClipToBed(face, bed, polygon.points);
    FaceBand band;
    if (polygon.count < 3) return band;
    for (int i = 0; i < polygon.count; ++i) {
        band.points[static_cast<std::size_t>(i)] = OnScreen(polygon.points[static_cast<std::size_t>(i)], frontTopLeft);
    }
    band.points[static_cast<std::size_t>(polygon.count)] = band.points[0];
    band.count = polygon.count + 1;
    return band;
}

MarkerBands FootwallMarkerBands(const scene::MarkerSetting& marker, scene::BlockDimensions dims, int16 faultOffset,
                                scene::ScreenPoint frontTopLeft) {
    const BedPlanes bed = FootwallBed(marker, dims, faultOffset);
    MarkerBands bands{};
    for (const Face face : {Face::top, Face::front, Face::side}) {
        bands[static_cast<std::size_t>(face)] = BandOnFace(FootwallFace(face, dims, faultOffset), bed, frontTopLeft);
    }
    return bands;
}

MarkerBands HangingWallMarkerBands(const scene::MarkerSetting& marker, scene::BlockDimensions dims, int16 faultOffset,
                                   scene::ScreenPoint frontTopLeft) {
    const BedPlanes bed = HangingWallBed(marker, dims, faultOffset);
    MarkerBands bands{};
    for (const Face face : {Face::top, Face::front, Face::side}) {
        bands[static_cast<std::size_t>(face)] = BandOnFace(HangingWallFace(face, dims, faultOffset), bed, frontTopLeft);
    }
    return bands;
}

Separations SeparationsOf(const scene::MarkerSetting& marker, int16 dipAngle, int16 strikeSlip, int16 dipSlip) {
    // The right block's copy of the bed is the left block's moved by the
    // slip S: along a line of direction x from where the left block's copy
    // crosses it, the right block's crosses it (normal . S) / (normal . x) further on.
    const Direction normal = MarkerNormal(marker.dip, marker.dipDirection);
    Ext sf, cf;
    SinCos(dipAngle, sf, cf);
    const Direction strike{0, 1, 0}, downTrace{cf, 0, -sf}, down{0, 0, -1};
    const Direction slip{downTrace.east * Ext(dipSlip), Ext(strikeSlip), downTrace.up * Ext(dipSlip)};
    const Ext moved = Dot(normal, slip);
    Separations s;
    const Ext alongStrike = Dot(normal, strike), alongDip = Dot(normal, downTrace);
    // A bed's trace parallel to the line within the model's rounding (a level
    // bed's normal has a north part of about 1e-19, not 0).
    const Ext parallel = Ext::Scaled(1, -40);
    s.onMap = fabs(alongStrike) > parallel;
    if (s.onMap) s.strike = moved / alongStrike;
    s.alongDip = fabs(alongDip) > parallel;
    if (s.alongDip) s.dip = moved / alongDip;
    s.vertical = moved / Dot(normal, down);  // the bed dips 80 degrees at most
    return s;
}

int TenthsOf(Ext length) { return static_cast<int>(numbers::RoundToInt64(length * Ext(10))); }

MapSense MapSenseOf(const Separations& s) {
    if (!s.onMap) return MapSense::none;
    const int tenths = TenthsOf(s.strike);
    return tenths > 0 ? MapSense::left : tenths < 0 ? MapSense::right : MapSense::none;
}

SectionSense SectionSenseOf(const Separations& s, int16 dipAngle) {
    if (!s.alongDip) return SectionSense::none;
    const int tenths = TenthsOf(s.dip);
    if (tenths == 0) return SectionSense::none;
    const bool rightBlockDown = tenths > 0;
    const bool rightIsHangingWall = dipAngle <= 90;
    return rightBlockDown == rightIsHangingWall ? SectionSense::normal : SectionSense::reverse;
}

}  // namespace model
