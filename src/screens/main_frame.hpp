// The title screen and the main frame with its heading.
#pragma once

#include <array>
#include <string_view>

#include "lang/text.hpp"

namespace screens {

inline constexpr lang::Text kTitleLine = lang::Tr("PROGRAM FOR LEARNING FAULTS");
inline constexpr lang::Text kAuthorLine = lang::Tr(" Developed by K. M. DARVEL ");
inline constexpr lang::Text kDateLine = lang::Tr(" Jan. 1999 ");
inline constexpr std::array<lang::Text, 8> aboutLines = {
    lang::Tr(" This computer  software is dedicated to all the students of geology who "),
    lang::Tr(" love the subject. The program tells  about the various types of faults. "),
    lang::Tr(" You can interactively set the  amount of dip of the fault  and can move "),
    lang::Tr(" the faulted blocks by  arrow keys in any direction and can identify the "),
    lang::Tr(" type  of resulting  fault. The programme is user  friendly and discards "),
    lang::Tr(" all the invalid inputs. Therefore  just do not worry about any thing. I "),
    lang::Tr(" hope  that  your  faults about  faults  will be  rectified  after  your "),
    lang::Tr(" interaction with this software. So go ahead. HAPPY LEARNING !!          "),
};
inline constexpr lang::Text kHeading = lang::Tr(" T Y P E S  O F  F A U L T S ");

// Draws the title screen, waits for a key, then clears the screen.
void ShowTitleScreen();

// Draws the double border and the heading; sets backColor 8, stepSize 2 and
// the text settings every later text relies on.
void DrawMainFrame();

}  // namespace screens
