// The title screen and the main frame with its heading.
#pragma once

#include <array>
#include <string_view>

namespace screens {

inline constexpr std::string_view kTitleLine = "PROGRAM FOR LEARNING FAULTS";
inline constexpr std::string_view kAuthorLine = " Developed by K. M. DARVEL ";
inline constexpr std::string_view kDateLine = " Jan. 1999 ";
inline constexpr std::array<std::string_view, 8> aboutLines = {
    " This computer  software is dedicated to all the students of geology who ",
    " love the subject. The program tells  about the various types of faults. ",
    " You can interactively set the  amount of dip of the fault  and can move ",
    " the faulted blocks by  arrow keys in any direction and can identify the ",
    " type  of resulting  fault. The programme is user  friendly and discards ",
    " all the invalid inputs. Therefore  just do not worry about any thing. I ",
    " hope  that  your  faults about  faults  will be  rectified  after  your ",
    " interaction with this software. So go ahead. HAPPY LEARNING !!          ",
};
inline constexpr std::string_view kContactLine = " faultblock@example.org";
inline constexpr std::string_view kHeading = " T Y P E S  O F  F A U L T S ";

// Draws the title screen, waits for a key, then clears the screen.
void ShowTitleScreen();

// Draws the double border and the heading; sets backColor 8, stepSize 2 and
// the text settings every later text relies on.
void DrawMainFrame();

}  // namespace screens
