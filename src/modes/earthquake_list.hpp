// The dip mode's F4: the list of earthquakes, and at its end a prompt for a
// mechanism typed as strike/dip/rake.
#pragma once

#include <string>

#include "model/mechanism.hpp"

namespace modes {

// Shows the list over the picture: Up and Down choose, Enter takes the
// chosen earthquake's fault plane (or opens the prompt, where Enter takes
// what was typed; a wrong mechanism beeps and gives its reason), Esc closes
// the prompt, then the list. True with the plane and its row (-1 typed)
// when one was taken. The box is blanked to the background after it.
bool ChooseEarthquake(model::Mechanism& taken, int& event);

// The line that says what was taken: the earthquake and its fault plane.
std::string EarthquakeNote(int event, const model::Mechanism& plane);

}  // namespace modes
