// What the drawing changed: every pixel write marks its row's columns in
// the screen's record, accumulated until the back end that shows the frame
// takes them, so that it converts and uploads only those.
#pragma once

#include "base/changed_rows.hpp"
#include "gfx/graph.hpp"

namespace gfx {

using ChangedRows = base::ChangedRows;

// The screen's rows changed since ForgetChanged (all of them after initgraph).
const ChangedRows& Changed();
void ForgetChanged();

// Marks, besides the screen's own record, what the drawing between the two
// calls writes to the screen. Not nested.
void BeginCapture(ChangedRows& into);
void EndCapture();

}  // namespace gfx
