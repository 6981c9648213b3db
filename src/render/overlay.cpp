// The teaching overlay: block names and the net-slip arrow, in plain
// overwriting like everything else; drawing again in backColor erases.
// The names' placement is in name_faces.cpp and name_beside.cpp, the
// net-slip arrow in net_slip_arrow.cpp.
#include "render/overlay.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "gfx/graph.hpp"
#include "model/block_geometry.hpp"
#include "model/classify.hpp"
#include "render/name_place.hpp"
#include "render/view_panel.hpp"
#include "scene/scene.hpp"

namespace render {

namespace {

using scene::BlockOutline;
using scene::scene;
using names::Face;
using names::Form;
using names::FormsOf;
using names::FrontTopBand;
using names::NameForms;
using names::OneLine;
using names::PlaceBeside;
using names::PlaceOnFace;
using names::Room;
using names::RoomBetween;
using names::TopFace;
using names::TwoLines;

NamePlace PlaceName(const BlockOutline& o, std::string_view name, const Room& room) {
    NameForms forms;
    FormsOf(name, forms);
    const Form one = OneLine(forms), two = TwoLines(forms);
    NamePlace p;
    for (const Face& face : {FrontTopBand(o), TopFace(o)}) {
        if (PlaceOnFace(face, one, two, room, p)) return p;
    }
    for (const bool offBlocks : {true, false}) {
        if (PlaceBeside(o, one, room, offBlocks, p) || PlaceBeside(o, two, room, offBlocks, p)) return p;
    }
    return p;
}

void DrawName(const NamePlace& p, int16 color) {
    gfx::setcolor(color);
    for (int i = 0; i < p.count; ++i) {
        const NamePlace::Line& line = p.lines[static_cast<std::size_t>(i)];
        gfx::outtextxy(line.x, line.y, line.text());
    }
    if (p.leader) gfx::line(p.from.x, p.from.y, p.to.x, p.to.y);
}

// What a name's place depends on, and the place last found for it: the
// overlay is erased and drawn again with the same scene, and the left name
// stays where it is while the hanging wall moves.
struct NameInputs {
    BlockOutline own{}, beside{};
    int band = 0;
    std::string_view name;
    std::array<int, 4> viewport{};
    friend bool operator==(const NameInputs& a, const NameInputs& b) {
        return a.own == b.own && a.beside == b.beside && a.band == b.band && a.name.data() == b.name.data() &&
               a.name.size() == b.name.size() && a.viewport == b.viewport;
    }
};
struct KeptPlace {
    bool valid = false;
    NameInputs inputs{}, left{};  // the left name's inputs too, for the right one
    NamePlace place{};
};
KeptPlace keptLeft, keptRight;

NameInputs InputsOf(const BlockOutline& own, const BlockOutline& beside, std::string_view name) {
    gfx::ViewPortType vp{};
    gfx::getviewsettings(vp);
    return NameInputs{own, beside, scene.beddingLayers[2].depth, name, {vp.left, vp.top, vp.right, vp.bottom}};
}

NameInputs LeftInputs() {
    // The hanging wall at rest: a name beside the footwall keeps off it wherever the wall moves.
    const BlockOutline rest =
        model::PlacedHangingWall(scene.hangingWallX, scene.hangingWallY, {}, scene.Dims(), scene.faultOffset);
    return InputsOf(scene.footwallOutline, rest, model::NamesOfBlocks(scene.dipAngle).left);
}

}  // namespace

bool BoxesMeet(const ScreenBox& a, const ScreenBox& b) {
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

bool SegmentMeetsBox(ScreenPoint a, ScreenPoint b, const ScreenBox& box) {
    if (!BoxesMeet({std::min<int>(a.x, b.x), std::min<int>(a.y, b.y), std::max<int>(a.x, b.x), std::max<int>(a.y, b.y)},
                   box)) {
        return false;
    }
    // The line through a and b passes through the box unless every corner lies strictly on one side of it.
    const auto side = [&](int x, int y) {
        const std::int64_t cross = std::int64_t{b.x - a.x} * (y - a.y) - std::int64_t{b.y - a.y} * (x - a.x);
        return cross > 0 ? 1 : cross < 0 ? -1 : 0;
    };
    const std::array<int, 4> sides = {side(box.left, box.top), side(box.right, box.top), side(box.left, box.bottom),
                                      side(box.right, box.bottom)};
    return !(std::all_of(sides.begin(), sides.end(), [](int s) { return s > 0; }) ||
             std::all_of(sides.begin(), sides.end(), [](int s) { return s < 0; }));
}

std::array<ScreenBox, 3> NoNameBoxes() {
    return {{{0, 0, gfx::kScreenWidth - 1, kNamesTop},
             kViewPanel,
             {0, kNamesBottom, gfx::kScreenWidth - 1, gfx::kScreenHeight - 1}}};
}

NamePlace PlaceLeftBlockName() {
    const NameInputs inputs = LeftInputs();
    if (!keptLeft.valid || !(keptLeft.inputs == inputs)) {
        keptLeft = {true, inputs, inputs, PlaceName(inputs.own, inputs.name, RoomBetween(inputs.own, inputs.beside, nullptr))};
    }
    return keptLeft.place;
}

NamePlace PlaceRightBlockName() {
    const NamePlace left = PlaceLeftBlockName();
    const NameInputs inputs = InputsOf(scene.hangingWallOutline, scene.footwallOutline, model::NamesOfBlocks(scene.dipAngle).right);
    if (!keptRight.valid || !(keptRight.inputs == inputs) || !(keptRight.left == keptLeft.inputs)) {
        keptRight = {true, inputs, keptLeft.inputs,
                     PlaceName(inputs.own, inputs.name, RoomBetween(inputs.own, inputs.beside, &left))};
    }
    return keptRight.place;
}

void DrawLeftBlockName(int16 color) {
    if (scene.showLabels) DrawName(PlaceLeftBlockName(), color);
}

void DrawRightBlockName(int16 color) {
    if (scene.showLabels) DrawName(PlaceRightBlockName(), color);
}

}  // namespace render
