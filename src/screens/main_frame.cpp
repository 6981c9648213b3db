// The title screen and the main frame with its heading.
#include "screens/main_frame.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>

#include "base/metadata.hpp"
#include "base/spoken.hpp"
#include "gfx/graph.hpp"
#include "input/services.hpp"
#include "scene/scene.hpp"

namespace screens {

using scene::scene;

// The clearing comes after the wait, or the texts would vanish before they could be read.
void ShowTitleScreen() {
    // Everything is drawn in the colour initgraph leaves: white.
    gfx::setbkcolor(1);
    const int centreX = gfx::getmaxx() / 2;
    gfx::setlinestyle(gfx::kSolidLine, 0, gfx::kNormWidth);
    gfx::rectangle(0, 0, gfx::getmaxx(), gfx::getmaxy());
    gfx::rectangle(3, 3, gfx::getmaxx() - 3, gfx::getmaxy() - 3);

    gfx::settextjustify(gfx::kCenterText, gfx::kCenterVertText);
    gfx::settextstyle(gfx::kTriplexFont, gfx::kHorizDir, 4);
    gfx::outtextxy(centreX, 60, kTitleLine);
    gfx::settextstyle(gfx::kTriplexFont, gfx::kHorizDir, 3);
    gfx::outtextxy(centreX, 100, kAuthorLine);
    gfx::settextstyle(gfx::kSmallFont, gfx::kHorizDir, 6);
    gfx::outtextxy(centreX, 130, kDateLine);
    for (const std::string_view line : {kTitleLine, kAuthorLine, kDateLine}) base::spoken::Say(line);

    gfx::settextstyle(gfx::kDefaultFont, gfx::kHorizDir, 1);
    gfx::settextjustify(gfx::kLeftText, gfx::kBottomText);
    // Counted from 1, so the rows are 160 + 20 k: 180 for the first line and 320 for the eighth.
    // With bottom justification these are the lower edges of the letters.
    for (int k = 1; k <= static_cast<int>(aboutLines.size()); ++k) {
        gfx::outtextxy(25, 160 + 20 * k, aboutLines[static_cast<std::size_t>(k - 1)]);
        base::spoken::Say(aboutLines[static_cast<std::size_t>(k - 1)]);
    }
    // The address for questions and reports, the one the package gives.
    std::array<char, 80> line{};
    // The contact is passed with its length, since a string_view need not end in a null. The
    // leading blank lines it up with the about lines, which begin with one too.
    const int length = std::snprintf(line.data(), line.size(), " %.*s", static_cast<int>(base::metadata::kContact.size()),
                                     base::metadata::kContact.data());
    // snprintf returns the length the whole text would need, or a negative value on failure. The
    // clamp keeps the view within what the 80-byte buffer holds before its null: a contact of 100
    // characters returns 101 and gives 79.
    const std::string_view contact(line.data(), static_cast<std::size_t>(std::clamp(length, 0, 79)));
    gfx::outtextxy(25, 460, contact);
    base::spoken::Say(contact);
    gfx::setlinestyle(gfx::kSolidLine, 0, gfx::kNormWidth);

    input::WaitForKey(input::Wait::title);
    gfx::clearviewport();
}

void DrawMainFrame() {
    scene.backColor = 8;
    scene.assigned.backColor = true;
    gfx::setbkcolor(scene.backColor);
    gfx::setcolor(12);
    gfx::rectangle(0, 0, gfx::getmaxx(), gfx::getmaxy());
    gfx::setcolor(14);
    gfx::rectangle(2, 2, gfx::getmaxx() - 2, gfx::getmaxy() - 2);
    scene.stepSize = 2;

    gfx::settextstyle(gfx::kTriplexFont, gfx::kHorizDir, 3);
    gfx::settextjustify(gfx::kCenterText, gfx::kCenterVertText);
    gfx::setcolor(15);
    gfx::outtextxy(gfx::getmaxx() / 2, 20, kHeading);
    base::spoken::Say(kHeading);
    // The heading's large centred font must not stay set: the legends and readouts draw with
    // whatever text settings are current, and work out their places for the 8x8 font,
    // left-justified.
    gfx::settextstyle(gfx::kDefaultFont, gfx::kHorizDir, 1);
    gfx::setcolor(15);
    gfx::settextjustify(gfx::kLeftText, gfx::kCenterVertText);
}

}  // namespace screens
