// Focal mechanisms in the modes: a nodal plane taken as the scene's fault,
// the two planes swapped (Ins), and the one-line note that says what
// happened, shown where the report goes until the next key.
#pragma once

#include <string>

#include "model/description.hpp"
#include "model/earthquakes.hpp"
#include "model/mechanism.hpp"

namespace modes {

// The earthquakes of the dip mode's list (F4), read at the start.
extern model::EarthquakeList earthquakes;

// The plane as the scene's fault: its dip set, the right block (the hanging
// wall) moved by the net slip at its rake, the frame turned to its strike.
// The plane's dip must be one the program draws (12..90). event: the row of
// the earthquakes' list it came from, -1 for none.
void TakeMechanism(const model::Mechanism& plane, int event = -1);

// The fault's two nodal planes as the scene stands: the fault plane (the
// mechanism's exact one where the scene is as it set it) and the auxiliary.
struct NodalPlanes {
    bool moved = false;
    model::FocalVectors fault{}, auxiliary{};
};
NodalPlanes PlanesOfScene();

// The full description's frame of the scene's mechanism; null without one.
const model::FocalFrame* FocalFrameOfScene(model::FocalFrame& frame);

// Ins: the auxiliary plane taken as the fault, the beach ball kept. False,
// with a beep and the reason shown, without a movement or where the other
// plane's dip is below the program's lowest; true with the note shown.
bool SwapPlanes();

// The note under the picture (the drawing viewport's report place), and its erasing.
void ShowNote(const std::string& text);
void EraseNote();

}  // namespace modes
