/*
 * Checks the SVG that PrintPicture makes for practice tasks, by searching its text and not by
 * rendering it. TaskScene sets the shared global scene to a task and takes a PrintScene of it;
 * PrintCrop gives the box that the picture shows. Mapped then works out from outlines and box the
 * point strings that PointsOf should read back from the SVG, so the expected values follow the
 * geometry of each task. The last test also switches the global language, which it has to restore.
 */
#include "worksheets/print_picture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "default_scene.hpp"
#include "lang/language.hpp"
#include "lang/text.hpp"
#include "model/practice.hpp"
#include "modes/practice_task.hpp"
#include "modes/shared.hpp"

namespace worksheets {
namespace {

namespace mp = model::practice;
using scene::scene;
using enum scene::Vertex;

// TaskScene passes this corner to PrintSceneNow, and Mapped and the margin checks add it again,
// because outline points are relative to the viewport while the crop box is not.
constexpr int kOriginX = 5, kOriginY = 35;  // the drawing viewport's corner

// The scene of a task's worksheet picture, as practice sets it up.
PrintScene TaskScene(const mp::Task& task, bool hidden = false) {
    // The scene is one global that every call changes, so each call starts by setting the
    // defaults; showHiddenLines has to be written before the snapshot on the last line is taken.
    testing_support::SetDefaultScene();
    mp::Task named = task;
    named.kind = mp::TaskKind::name;
    modes::SetUpPracticeTask(named, true);
    scene.showHiddenLines = hidden;
    modes::PlaceHangingWall();
    return PrintSceneNow(kOriginX, kOriginY);
}

// Empty when the elements nest and close properly, else where they do not.
std::string NestingFault(std::string_view svg) {
    // Holds the names of the elements still open, innermost last. Comments and declarations get no
    // special treatment: they would be pushed as open elements and reported.
    std::vector<std::string> open;
    for (std::size_t at = svg.find('<'); at != std::string_view::npos; at = svg.find('<', at + 1)) {
        const std::size_t end = svg.find('>', at);
        if (end == std::string_view::npos) return "unclosed tag at " + std::to_string(at);
        const std::string_view tag = svg.substr(at + 1, end - at - 1);
        // The comparison with '/' counts as 0 or 1 and skips the slash of a closing tag. For
        // "</g>" the tag is "/g", the search from index 1 finds no delimiter, and substr(1, ...)
        // gives "g"; for "<g class=...>" the space at index 1 ends the name "g".
        const std::string name(tag.substr(tag[0] == '/', tag.find_first_of(" />", 1) - (tag[0] == '/')));
        if (tag[0] == '/') {
            if (open.empty() || open.back() != name) return "</" + name + "> at " + std::to_string(at);
            open.pop_back();
        } else if (tag.back() != '/') {
            open.push_back(name);
        }
    }
    return open.empty() ? "" : "<" + open.back() + "> left open";
}

// The points="..." of every element with this class attribute, in order.
std::vector<std::string> PointsOf(std::string_view svg, std::string_view cls) {
    std::vector<std::string> out;
    const std::string mark = "class=\"" + std::string(cls) + "\"";
    for (std::size_t at = svg.find(mark); at != std::string_view::npos; at = svg.find(mark, at + 1)) {
        // Searches backwards from the class, so an element must write points before class;
        // otherwise the points of an earlier element would be read. The 8 is the length of
        // points=".
        const std::size_t start = svg.rfind("points=\"", at) + 8;
        out.emplace_back(svg.substr(start, svg.find('"', start) - start));
    }
    return out;
}

// The SVG points of outline vertices as the crop maps them.
std::string Mapped(const PrintBox& box, const scene::BlockOutline& o, std::initializer_list<int> vertices) {
    std::string out;
    for (const int v : vertices) {
        if (!out.empty()) out += ' ';
        // A screen pixel becomes a square of kPrintScale units, and adding half of that puts the
        // point at its centre.
        out += std::to_string((kOriginX + o[v].x - box.left) * kPrintScale + kPrintScale / 2) + "," +
               std::to_string((kOriginY + o[v].y - box.top) * kPrintScale + kPrintScale / 2);
    }
    return out;
}

// Every task of these sets: a well-formed picture with no raster image, 120
// mm wide, whose edges are the scene's outlines mapped by the crop it names,
// the footwall drawn before the hanging wall, which blanks its contour.
TEST(PrintPicture, EdgesAreTheScenesOutlinesInTheCrop) {
    for (const int set : {1, 42, 99999}) {
        mp::TaskSet tasks;
        mp::GenerateSet(set, tasks);
        for (const mp::Task& task : tasks) {
            SCOPED_TRACE("set " + std::to_string(set) + " task " + std::to_string(task.number));
            const PrintScene s = TaskScene(task);
            // Worked out apart from PrintPicture; the data-screen-box check below shows that the
            // picture used the same crop.
            const PrintBox box = PrintCrop(s);
            // The label holds characters that are special in markup, so that the aria-label check
            // can see them escaped.
            const std::string svg = PrintPicture(s, task.number, "Task & <label>");
            EXPECT_EQ(NestingFault(svg), "");
            EXPECT_EQ(svg.find("<image"), std::string::npos);
            EXPECT_EQ(svg.find("data:"), std::string::npos);
            EXPECT_NE(svg.find("aria-label=\"Task &amp; &lt;label&gt;\""), std::string::npos);
            EXPECT_NE(svg.find("width=\"120mm\""), std::string::npos);
            EXPECT_NE(svg.find("data-screen-box=\"" + std::to_string(box.left) + " " + std::to_string(box.top) + " " +
                               std::to_string(box.width) + " " + std::to_string(box.height) + "\""),
                      std::string::npos);
            EXPECT_GE(box.width, kMinPrintWidth);
            // Outline vertices are numbered from 1, as the loop bounds show. The upper limits
            // below are strict so that both sides keep a full margin: with a width of 200 and a
            // margin of 10, columns 10 to 189 are allowed and 190 to 199 stay free.
            for (int v = 1; v <= 8; ++v) {
                for (const scene::ScreenPoint p : {s.footwall[v], s.hangingWall[v]}) {
                    EXPECT_GE(kOriginX + p.x - box.left, kPrintMargin);
                    EXPECT_GE(kOriginY + p.y - box.top, kPrintMargin);
                    EXPECT_LT(kOriginX + p.x - box.left, box.width - kPrintMargin);
                    EXPECT_LT(kOriginY + p.y - box.top, box.height - kPrintMargin);
                }
            }
            const std::vector<std::string> tops = PointsOf(svg, "outline top");
            const std::vector<std::string> fronts = PointsOf(svg, "outline front");
            // Asserted, not just expected, because the lines below index both entries.
            ASSERT_EQ(tops.size(), 2u);
            ASSERT_EQ(fronts.size(), 2u);
            // The strings are compared whole, so the starting vertex and the direction round the
            // face matter too, not only the shape.
            EXPECT_EQ(tops[0], Mapped(box, s.footwall, {frontTopLeft, backTopLeft, backTopRight, frontTopRight}));
            EXPECT_EQ(tops[1], Mapped(box, s.hangingWall, {frontTopLeft, backTopLeft, backTopRight, frontTopRight}));
            EXPECT_EQ(fronts[0],
                      Mapped(box, s.footwall, {frontTopRight, frontBottomRight, frontBottomLeft, frontTopLeft}));
            EXPECT_EQ(fronts[1],
                      Mapped(box, s.hangingWall, {frontTopRight, frontBottomRight, frontBottomLeft, frontTopLeft}));
            // The fault's traces on both blocks, heavier.
            EXPECT_EQ(PointsOf(svg, "trace"),
                      (std::vector<std::string>{
                          Mapped(box, s.footwall, {backTopRight, frontTopRight, frontBottomRight}),
                          Mapped(box, s.hangingWall, {backTopLeft, frontTopLeft, frontBottomLeft})}));
            // A missing mark gives npos, the largest size_t, so the chain of comparisons also
            // fails when either group or the blanking fill is absent. The final rfind picks the
            // hanging wall's top outline, since the footwall's comes first.
            const std::size_t hanging = svg.find("<g class=\"hanging-wall\">");
            const std::size_t blank = svg.find("fill=\"#fff\" stroke=\"none\"");
            EXPECT_LT(svg.find("<g class=\"footwall\">"), hanging);
            EXPECT_LT(hanging, blank);
            EXPECT_LT(blank, svg.rfind("class=\"outline top\""));
        }
    }
}

// The filled layers in two patterns of their own, the top one unfilled; the
// hidden edges dashed only when shown.
TEST(PrintPicture, BedsInTwoPatternsAndHiddenEdgesDashed) {
    mp::TaskSet tasks;
    mp::GenerateSet(42, tasks);
    for (const bool hidden : {false, true}) {
        const PrintScene s = TaskScene(tasks[0], hidden);
        // The 7 ends up in the pattern ids. Ids are shared by a whole HTML document, so numbered
        // ones keep pictures on one page from using each other's patterns.
        const std::string svg = PrintPicture(s, 7, "");
        for (const auto& [fill, layer] : {std::pair{"url(#hatch-7)", "class=\"layer2\""},
                                          std::pair{"url(#dots-7)", "class=\"layer3\""}}) {
            int count = 0;
            for (std::size_t at = svg.find(fill); at != std::string::npos; at = svg.find(fill, at + 1)) {
                ++count;
                // Looks only at the rest of the same element, so the class has to follow the fill.
                const std::size_t end = svg.find("/>", at);
                EXPECT_NE(svg.substr(at, end - at).find(layer), std::string::npos) << fill;
            }
            EXPECT_EQ(count, 4) << fill;  // the front and side band of both blocks
        }
        EXPECT_EQ(svg.find("class=\"layer1\""), std::string::npos);
        EXPECT_NE(svg.find("<pattern id=\"hatch-7\""), std::string::npos);
        EXPECT_NE(svg.find("<pattern id=\"dots-7\""), std::string::npos);
        EXPECT_EQ(PointsOf(svg, "hidden").size(), hidden ? 4u : 0u);
        if (hidden) {
            const PrintBox box = PrintCrop(s);
            EXPECT_EQ(PointsOf(svg, "hidden")[0],
                      Mapped(box, s.footwall, {frontBottomLeft, backBottomLeft, backBottomRight}));
        }
    }
}

// The scale bar's label and the caption in the chosen language.
TEST(PrintPicture, WordsFollowTheLanguage) {
    mp::TaskSet tasks;
    mp::GenerateSet(42, tasks);
    // One snapshot serves both languages: the words are looked up when the picture is drawn, not
    // when the scene is taken.
    const PrintScene s = TaskScene(tasks[0]);
    EXPECT_NE(PrintPicture(s, 1, "").find(">50 units</text>"), std::string::npos);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(PrintCaption().rfind("Oblique view: ", 0), 0u);
    lang::Choose(lang::Language::de);
    EXPECT_NE(PrintPicture(s, 1, "").find(">50 Einheiten</text>"), std::string::npos);
    EXPECT_EQ(PrintCaption().rfind("Schrägansicht: ", 0), 0u);
    // The language is global and would carry over into later tests. The checks above are EXPECTs,
    // which do not end the test, so this line runs even when one of them fails.
    lang::Choose(lang::Language::en);
}

}  // namespace
}  // namespace worksheets
