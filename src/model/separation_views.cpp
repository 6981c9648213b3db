// The map, the section and the cut-off lines, from the marker bed's planes
// and the blocks' frame, in the model's numbers.
#include "model/separation_views.hpp"

#include <algorithm>

namespace model {

namespace {

Ext RootTwo() {
    static const Ext value = sqrt(Ext(2));
    return value;
}

void SinCos(int degrees, Ext& s, Ext& c) {
    if (degrees == 90) {
        s = 1, c = 0;
        return;
    }
    const Ext radians = Ext(degrees) * kPi / k180;
    s = sin(radians);
    c = cos(radians);
}

// A point of a view before it is fitted: x to the right, y up.
struct Flat {
    Ext x, y;
};

// The points of a view, fitted into the room at one scale (at most 1: a
// pixel of the view is a pixel of the blocks), their box centred in it.
class Fitter {
public:
    void Take(Flat p) {
        if (!any_) {
            low_ = high_ = p;
            any_ = true;
            return;
        }
        low_ = {std::min(low_.x, p.x), std::min(low_.y, p.y)};
        high_ = {std::max(high_.x, p.x), std::max(high_.y, p.y)};
    }
    void Fit(PanelRoom room) {
        room_ = room;
        scale_ = Ext(1);
        const Ext width = high_.x - low_.x, height = high_.y - low_.y;
        const Ext roomWidth = Ext(room.right - room.left), roomHeight = Ext(room.bottom - room.top);
        if (width > roomWidth) scale_ = roomWidth / width;
        if (height * scale_ > roomHeight) scale_ = roomHeight / height;
    }
    NetPoint Of(Flat p) const {
        const Ext cx = Ext(room_.left + room_.right) / Ext(2), cy = Ext(room_.top + room_.bottom) / Ext(2);
        const Ext mx = (low_.x + high_.x) / Ext(2), my = (low_.y + high_.y) / Ext(2);
        return {RoundToInt16(cx + (p.x - mx) * scale_), RoundToInt16(cy - (p.y - my) * scale_)};
    }

private:
    bool any_ = false;
    Flat low_{}, high_{};
    PanelRoom room_{};
    Ext scale_{};
};

// A polygon of view points, and its corners as the fitter places them.
struct FlatPolygon {
    std::array<Flat, kBandPoints> points{};
    int count = 0;
};

PanelPolygon Placed(const FlatPolygon& flat, const Fitter& fit) {
    PanelPolygon p;
    if (flat.count < 3) return p;
    for (int i = 0; i < flat.count; ++i) p.points[static_cast<std::size_t>(i)] = fit.Of(flat.points[static_cast<std::size_t>(i)]);
    p.points[static_cast<std::size_t>(flat.count)] = p.points[0];
    p.count = flat.count + 1;
    return p;
}

FramePoint At(Ext e, Ext n, Ext u) { return {e, n, u}; }

// The movement of the right block in its frame: east, depth offset, up.
struct FrameShift {
    Ext e, n, u;
};
FrameShift ShiftOf(int16 dipAngle, int16 strikeSlip, int16 dipSlip) {
    Ext s, c;
    SinCos(dipAngle, s, c);
    return {c * Ext(dipSlip), Ext(strikeSlip) / RootTwo(), -(s * Ext(dipSlip))};
}

// The frame polygon cut to the bed (or whole), as view points by `to`.
template <typename To>
FlatPolygon Cut(const FaceCorners& face, const BedPlanes* bed, To to) {
    FlatPolygon flat;
    if (bed == nullptr) {
        for (const FramePoint& p : face) flat.points[static_cast<std::size_t>(flat.count++)] = to(p);
        return flat;
    }
    FramePolygon clipped{};
    const int count = ClipToBed(face, *bed, clipped);
    if (count < 3) return flat;
    for (int i = 0; i < count; ++i) flat.points[static_cast<std::size_t>(flat.count++)] = to(clipped[static_cast<std::size_t>(i)]);
    return flat;
}

void TakeAll(Fitter& fit, const FlatPolygon& p) {
    for (int i = 0; i < p.count; ++i) fit.Take(p.points[static_cast<std::size_t>(i)]);
}

Ext Middle(const BedPlanes& bed) { return (bed.lower + bed.upper) / Ext(2); }

}  // namespace

SeparationView MapView(const scene::MarkerSetting& marker, scene::BlockDimensions dims, int16 faultOffset, int16 dipAngle,
                       int16 strikeSlip, int16 dipSlip) {
    SeparationView v;
    v.marker = marker.on;
    v.separations = SeparationsOf(marker, dipAngle, strikeSlip, dipSlip);
    const FrameShift shift = ShiftOf(dipAngle, strikeSlip, dipSlip);
    const Ext w = Ext(dims.blockWidth), h = Ext(dims.blockHeight), d = Ext(dims.depthDx), f = Ext(faultOffset);
    const Ext level = shift.u < Ext(0) ? shift.u : Ext(0);  // the lower top, in the footwall's frame
    const Ext trace = w + f * (-level) / h;                // the trace's east at that level
    // The hanging wall's frame, at rest: the level and its trace there.
    const Ext hwLevel = level - shift.u, hwTrace = f * (-hwLevel) / h;
    const auto fromFootwall = [](FramePoint p) { return Flat{p.e, p.n * RootTwo()}; };
    const auto fromHangingWall = [&](FramePoint p) { return Flat{w + p.e + shift.e, (p.n + shift.n) * RootTwo()}; };
    const FaceCorners fwFace{At(0, 0, level), At(trace, 0, level), At(trace, d, level), At(0, d, level)};
    const FaceCorners hwFace{At(hwTrace, 0, hwLevel), At(w + f, 0, hwLevel), At(w + f, d, hwLevel), At(hwTrace, d, hwLevel)};
    const FlatPolygon fw = Cut(fwFace, nullptr, fromFootwall), hw = Cut(hwFace, nullptr, fromHangingWall);
    const BedPlanes fwPlanes = FootwallBed(marker, dims, faultOffset), hwPlanes = HangingWallBed(marker, dims, faultOffset);
    // The trace from the south end of either block to the north end of either.
    Ext south = std::min(Ext(0), shift.n * RootTwo()), north = std::max(d, d + shift.n) * RootTwo();
    // Where each copy of the bed's middle meets the trace: the map reaches
    // that far along the strike (three block widths beyond its ends at
    // most), the beds' outcrops drawn across it as the prisms along the
    // strike that the blocks stand for.
    Flat fwCut{}, hwCut{};
    v.measured = marker.on && v.separations.onMap;
    if (v.measured) {
        const Direction n = fwPlanes.normal;
        const Ext reach = Ext(3 * dims.blockWidth);
        const auto within = [&](Ext y) { return std::max(south - reach, std::min(north + reach, y)); };
        const Ext northing = (Middle(fwPlanes) - n.east * trace - n.up * level) / n.north;
        fwCut = {trace, within(northing)};
        hwCut = {trace, within(northing + v.separations.strike)};
        south = std::min({south, fwCut.y, hwCut.y}) - Ext(4);
        north = std::max({north, fwCut.y, hwCut.y}) + Ext(4);
    }
    FlatPolygon fwBed, hwBed;
    const Ext s0 = south / RootTwo(), n0 = north / RootTwo();
    const FaceCorners fwGround{At(0, s0, level), At(trace, s0, level), At(trace, n0, level), At(0, n0, level)};
    const Ext hs = s0 - shift.n, hn = n0 - shift.n;
    const FaceCorners hwGround{At(hwTrace, hs, hwLevel), At(w + f, hs, hwLevel), At(w + f, hn, hwLevel), At(hwTrace, hn, hwLevel)};
    if (marker.on) {
        fwBed = Cut(fwGround, &fwPlanes, fromFootwall);
        hwBed = Cut(hwGround, &hwPlanes, fromHangingWall);
    }
    Fitter fit;
    TakeAll(fit, fw);
    TakeAll(fit, hw);
    fit.Take({trace, south});
    fit.Take({trace, north});
    fit.Fit(kSeparationRoom);
    v.footwall = Placed(fw, fit);
    v.hangingWall = Placed(hw, fit);
    v.footwallGround = Placed(Cut(fwGround, nullptr, fromFootwall), fit);
    v.hangingWallGround = Placed(Cut(hwGround, nullptr, fromHangingWall), fit);
    v.footwallBed = Placed(fwBed, fit);
    v.hangingWallBed = Placed(hwBed, fit);
    v.fault = {fit.Of({trace, south}), fit.Of({trace, north})};
    if (dipAngle != 90) {
        // Ticks on the hanging wall's side: east up to 90 degrees, west beyond.
        const int side = dipAngle < 90 ? 1 : -1;
        for (int i = 0; i < 2; ++i) {
            const NetPoint at = fit.Of({trace, south + (north - south) * Ext(i + 1) / Ext(3)});
            v.ticks[static_cast<std::size_t>(i)] = {at, {static_cast<int16>(at.x + 5 * side), at.y}};
        }
        v.tickCount = 2;
    }
    if (v.measured) v.along = {fit.Of(fwCut), fit.Of(hwCut)};
    return v;
}

SeparationView SectionView(const scene::MarkerSetting& marker, scene::BlockDimensions dims, int16 faultOffset,
                           int16 dipAngle, int16 strikeSlip, int16 dipSlip) {
    SeparationView v;
    v.marker = marker.on;
    v.separations = SeparationsOf(marker, dipAngle, strikeSlip, dipSlip);
    const FrameShift shift = ShiftOf(dipAngle, strikeSlip, dipSlip);
    const Ext w = Ext(dims.blockWidth), h = Ext(dims.blockHeight), f = Ext(faultOffset);
    // The section is the footwall's front face; it cuts the hanging wall's
    // prism where its frame's depth offset is -shift.n.
    const Ext hwDepth = -shift.n;
    const auto fromFootwall = [](FramePoint p) { return Flat{p.e, p.u}; };
    const auto fromHangingWall = [&](FramePoint p) { return Flat{w + p.e + shift.e, p.u + shift.u}; };
    const FaceCorners fwFace = FootwallFace(Face::front, dims, faultOffset);
    const FaceCorners hwFace{At(0, hwDepth, 0), At(w + f, hwDepth, 0), At(w + f, hwDepth, -h), At(f, hwDepth, -h)};
    const FlatPolygon fw = Cut(fwFace, nullptr, fromFootwall), hw = Cut(hwFace, nullptr, fromHangingWall);
    const BedPlanes fwPlanes = FootwallBed(marker, dims, faultOffset), hwPlanes = HangingWallBed(marker, dims, faultOffset);
    FlatPolygon fwBed, hwBed;
    if (marker.on) {
        fwBed = Cut(fwFace, &fwPlanes, fromFootwall);
        hwBed = Cut(hwFace, &hwPlanes, fromHangingWall);
    }
    Fitter fit;
    TakeAll(fit, fw);
    TakeAll(fit, hw);
    // The fault's line over the height of both blocks.
    const Ext top = std::max(Ext(0), shift.u), bottom = std::min(-h, -h + shift.u);
    const auto onFault = [&](Ext u) { return Flat{w + f * (-u) / h, u}; };
    fit.Take(onFault(top));
    fit.Take(onFault(bottom));
    Flat fwCut{}, hwCut{};
    v.measured = marker.on && v.separations.alongDip;
    if (v.measured) {
        // The footwall's bed's middle on the fault's line: n.e (w - f u / h) + n.u u = middle.
        const Direction n = fwPlanes.normal;
        const Ext u = (Middle(fwPlanes) - n.east * w) / (n.up - n.east * f / h);
        fwCut = onFault(u);
        Ext s, c;
        SinCos(dipAngle, s, c);
        hwCut = {fwCut.x + c * v.separations.dip, fwCut.y - s * v.separations.dip};
        fit.Take(fwCut);
        fit.Take(hwCut);
    }
    v.vertical = marker.on;
    Flat below{};
    if (marker.on) {
        // Down from where the footwall's bed meets the fault, to the right block's bed.
        const Direction n = fwPlanes.normal;
        const Ext u = v.measured ? fwCut.y : (Middle(fwPlanes) - n.east * w) / n.up;
        const Flat start = v.measured ? fwCut : Flat{w, u};
        below = {start.x, start.y - v.separations.vertical};
        fit.Take(start);
        fit.Take(below);
        fit.Fit(kSeparationRoom);
        v.down = {fit.Of(start), fit.Of(below)};
    } else {
        fit.Fit(kSeparationRoom);
    }
    v.footwall = Placed(fw, fit);
    v.hangingWall = Placed(hw, fit);
    v.footwallBed = Placed(fwBed, fit);
    v.hangingWallBed = Placed(hwBed, fit);
    v.fault = {fit.Of(onFault(top)), fit.Of(onFault(bottom))};
    if (v.measured) v.along = {fit.Of(fwCut), fit.Of(hwCut)};
    return v;
}

bool CutOffLines(const scene::MarkerSetting& marker, int16 dipAngle, NetPoint tip, PanelRoom box, CutOffs& lines) {
    // The cut-off's direction c = n_bed x n_fault, in the plane's (along, down) parts.
    const Direction nb = MarkerNormal(marker.dip, marker.dipDirection);
    Ext s, c;
    SinCos(dipAngle, s, c);
    const Direction nf{s, 0, c};
    const Direction cut{nb.north * nf.up - nb.up * nf.north, nb.up * nf.east - nb.east * nf.up,
                        nb.east * nf.north - nb.north * nf.east};
    const Ext along = cut.north, down = cut.east * c - cut.up * s;
    const Ext length = sqrt(along * along + down * down);
    if (length < Ext::Scaled(1, -30)) return false;
    const Ext ux = along / length, uy = down / length;
    // A line through p along (ux, uy), clipped to the box: by its parameter range over both slabs.
    const auto clip = [&](NetPoint p, PanelSegment& out) {
        Ext low = Ext(-100000), high = Ext(100000);
        const auto slab = [&](Ext origin, Ext step, int from, int to) {
            if (fabs(step) < Ext::Scaled(1, -40)) return origin >= Ext(from) && origin <= Ext(to);
            Ext a = (Ext(from) - origin) / step, b = (Ext(to) - origin) / step;
            if (a > b) std::swap(a, b);
            low = std::max(low, a);
            high = std::min(high, b);
            return low <= high;
        };
        if (!slab(Ext(p.x), ux, box.left, box.right) || !slab(Ext(p.y), uy, box.top, box.bottom)) return false;
        out = {{RoundToInt16(Ext(p.x) + ux * low), RoundToInt16(Ext(p.y) + uy * low)},
               {RoundToInt16(Ext(p.x) + ux * high), RoundToInt16(Ext(p.y) + uy * high)}};
        return true;
    };
    const bool left = clip({0, 0}, lines.left);
    const bool right = clip(tip, lines.right);
    return left || right;
}

}  // namespace model
