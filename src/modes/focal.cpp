// Focal mechanisms taken into the scene, and the swap of the nodal planes.
#include "modes/focal.hpp"

#include "gfx/graph.hpp"
#include "lang/text.hpp"
#include "base/spoken.hpp"
#include "modes/shared.hpp"

namespace modes {

// Keeps the scene's focal mechanism in two forms: the whole degrees and units that are drawn, and
// the exact vectors they were rounded from. Taking a mechanism or swapping the planes writes both,
// with a copy of the dip and slips they belong to. Readers compare that copy with the scene and
// use the exact vectors only while it still matches. The note line below the picture is kept here
// too, as its text is needed to erase it.
model::EarthquakeList earthquakes{};

namespace {

using model::Ext;

constexpr int kNoteColor = 14;

std::array<Ext, 3> Parts(const model::Direction& d) { return {d.east, d.north, d.up}; }
model::Direction DirectionOf(const std::array<Ext, 3>& v) { return {v[0], v[1], v[2]}; }

// The note now on the screen, empty when there is none.
std::string shownNote;

// The fault given by its vectors as the scene's: the whole degrees and
// units drawn, the vectors kept for the stereonet.
void TakeVectors(const model::FocalVectors& v, int slip, int event) {
    const model::Mechanism plane = model::RoundedPlane(model::AnglesOfPlane(v));
    const model::SceneMovement m = model::MovementOfPlane(plane, slip);
    scene.dipAngle = m.dipAngle;
    scene.dipComplement = Real(static_cast<numbers::Ext>(90 - scene.dipAngle));
    scene.strikeSlip = m.strikeSlip;
    scene.dipSlip = m.dipSlip;
    scene::FocalState& f = scene.focal;
    f.active = true;
    f.strike = plane.strike;
    f.normal = Parts(v.normal);
    f.slip = Parts(v.slip);
    f.rakeAsked = plane.rake;
    // The dip and slips these vectors stand for; once the scene's own differ, the vectors no
    // longer describe it.
    f.atDip = m.dipAngle;
    f.atStrikeSlip = m.strikeSlip;
    f.atDipSlip = m.dipSlip;
    f.event = static_cast<int16>(event);
}

// The net slip of the movement made, to whole units.
int NetSlip() {
    // The length of the two parts at right angles: slips of 30 and 40 give 50.
    const Ext squares = Ext(long{scene.strikeSlip} * scene.strikeSlip + long{scene.dipSlip} * scene.dipSlip);
    return static_cast<int>(numbers::RoundToInt64(sqrt(squares)));
}

}  // namespace

void TakeMechanism(const model::Mechanism& plane, int event) {
    TakeVectors(model::VectorsOfPlane(plane), model::kMechanismSlip, event);
    // The vectors of the plane as given, not as rounded back.
    scene.focal.rakeAsked = plane.rake;
    // Has to follow TakeVectors, which stores the angles worked back from the vectors in the same
    // fields.
    scene.focal.strike = plane.strike;
}

NodalPlanes PlanesOfScene() {
    NodalPlanes planes;
    planes.moved = scene.strikeSlip != 0 || scene.dipSlip != 0;
    // Without a slip the planes stay at their defaults, and callers must look at moved before
    // using them.
    if (!planes.moved) return planes;
    const scene::FocalState& f = scene.focal;
    if (f.active && scene.dipAngle == f.atDip && scene.strikeSlip == f.atStrikeSlip && scene.dipSlip == f.atDipSlip) {
        planes.fault = {DirectionOf(f.normal), DirectionOf(f.slip)};
    } else {
        // The scene has changed since the vectors were stored, so they are rebuilt from its whole
        // numbers, with strike 0 when no mechanism is active.
        planes.fault = model::VectorsOfScene(scene.dipAngle, scene.strikeSlip, scene.dipSlip, f.active ? f.strike : int16{0});
    }
    planes.auxiliary = model::AuxiliaryOf(planes.fault);
    return planes;
}

// Fills the caller's frame and returns its address, or null with the frame untouched when no
// mechanism is active. The stored vectors are copied even when they no longer fit the scene; exact
// tells which.
const model::FocalFrame* FocalFrameOfScene(model::FocalFrame& frame) {
    const scene::FocalState& f = scene.focal;
    if (!f.active) return nullptr;
    frame.strike = f.strike;
    frame.rakeAsked = f.rakeAsked;
    frame.exact = (scene.strikeSlip != 0 || scene.dipSlip != 0) && scene.dipAngle == f.atDip &&
                  scene.strikeSlip == f.atStrikeSlip && scene.dipSlip == f.atDipSlip;
    frame.fault = {DirectionOf(f.normal), DirectionOf(f.slip)};
    return &frame;
}

bool SwapPlanes() {
    const NodalPlanes planes = PlanesOfScene();
    if (!planes.moved) {
        input::Beep();
        ShowNote(std::string(lang::Tr("no slip: a plane alone has no auxiliary plane")));
        return false;
    }
    const model::Mechanism other = model::RoundedPlane(model::AnglesOfPlane(planes.auxiliary));
    // Refused before anything is written, so the scene keeps its present plane.
    if (other.dip < model::kLowestDip) {
        input::Beep();
        ShowNote(model::MechanismMessage({model::MechanismProblem::dipTooLow, other.dip}, {}, lang::Chosen(), "\xF8"));
        return false;
    }
    // The slip is measured before TakeVectors replaces its parts, so the new plane moves by the
    // same net amount. Storing the auxiliary plane's unrounded vectors keeps repeated swaps from
    // adding up rounding errors.
    TakeVectors(planes.auxiliary, NetSlip(), scene.focal.active ? scene.focal.event : -1);
    ShowNote(std::string(lang::Tr("the same beach ball: which plane slipped cannot be told from it")));
    return true;
}

void ShowNote(const std::string& text) {
    // The old note must go first: erasing needs its text, which the next line replaces.
    EraseNote();
    shownNote = text;
    const int colour = gfx::getcolor();
    gfx::setcolor(kNoteColor);
    gfx::outtextxy(kReportX, kReportY, shownNote);
    gfx::setcolor(colour);
    base::spoken::Say(shownNote);
}

void EraseNote() {
    if (shownNote.empty()) return;
    const int colour = gfx::getcolor();
    gfx::setcolor(0);
    // Draws the same text in colour 0 at the same place, which clears just the letters' own
    // pixels.
    gfx::outtextxy(kReportX, kReportY, shownNote);
    gfx::setcolor(colour);
    shownNote.clear();
}

}  // namespace modes
