// Read-the-ball sheets: the stereonet drawn for paper from the model's
// geometry, and the two documents.
#include "worksheets/ball_sheets.hpp"

#include <cstdio>

#include "lang/text.hpp"
#include "model/mechanism.hpp"
#include "model/practice_ball.hpp"
#include "model/view_geometry.hpp"
#include "worksheets/worksheet_html.hpp"

namespace worksheets {

namespace {

namespace mp = model::practice;
using lang::Tr;

// The viewBox is twice this on each side, 200 by 200, so the room between the net's rim and the
// border has to hold the north mark and the legend.
constexpr int kHalf = 100;  // the picture's half width, in the net's pixels

// Moves a point from the net's coordinates, with the origin at the centre, to the picture's, with
// the origin at the top left: (0, 0) becomes "100,100" and (-30, 20) becomes "70,120". y is not
// flipped, as it grows downwards in both.
std::string Point(int x, int y) { return std::to_string(x + kHalf) + "," + std::to_string(y + kHalf); }

// `style` goes into the tag as it stands, so it has to be complete attributes with their quotes.
std::string Polyline(const model::GreatCircle& circle, std::string_view style) {
    std::string out = "<polyline fill=\"none\" stroke=\"#000\" " + std::string(style) + " points=\"";
    for (const model::NetPoint& p : circle) out += Point(p.x, p.y) + " ";
    out += "\"/>\n";
    return out;
}

// Both planes come from the same vectors: the first from them directly, the second after
// AuxiliaryOf has turned them into the other nodal plane's. The strike is padded to three digits,
// so strike 45, dip 60 and rake -90 give "045/60/-90".
std::string Plane(const mp::Task& task, bool second) {
    const model::FocalVectors v = mp::BallVectors(task);
    const model::Mechanism m = model::RoundedPlane(model::AnglesOfPlane(second ? model::AuxiliaryOf(v) : v));
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%03d/%d/%d", m.strike, m.dip, m.rake);
    return text.data();
}

}  // namespace

std::string BallPicture(const mp::Task& task) {
    const model::FocalVectors v = mp::BallVectors(task);
    model::StereonetGeometry net;
    model::ComputeStereonet(model::FaultDirections{v.normal, {}, v.slip, true}, net);
    constexpr int r = model::kNetRadius;
    std::string label(Tr("worksheet", "Task $1: the stereonet of a mechanism"));
    label.replace(label.find("$1"), 2, std::to_string(task.number));
    std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" role=\"img\" aria-label=\"" + label +
                      "\" width=\"70mm\" height=\"70mm\" viewBox=\"0 0 " + std::to_string(2 * kHalf) + " " +
                      std::to_string(2 * kHalf) + "\">\n<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>\n";
    // The shaded quadrants, row by row as the screen shades them.
    out += "<g fill=\"#aaa\" shape-rendering=\"crispEdges\">\n";
    // Each run of shaded pixels in a row becomes one rectangle of height 1, which keeps the SVG
    // far smaller than one element for each pixel. The scan covers the whole square around the
    // net, so the shading stays inside the rim only because IsCompressional decides for the
    // corners too.
    for (int y = -r; y <= r; ++y) {
        int x = -r;
        while (x <= r) {
            if (!model::IsCompressional(net, x, y)) {
                ++x;
                continue;
            }
            // The run grows while the next pixel is still in the row and shaded, so x ends on the
            // last shaded one. A run from -3 to 2 gives x=97 and width 2 + 3 + 1 = 6.
            const int first = x;
            while (x + 1 <= r && model::IsCompressional(net, x + 1, y)) ++x;
            out += "<rect x=\"" + std::to_string(first + kHalf) + "\" y=\"" + std::to_string(y + kHalf) +
                   "\" width=\"" + std::to_string(x - first + 1) + "\" height=\"1\"/>\n";
            ++x;
        }
    }
    // SVG paints in document order, so the rim comes after the shading and stays visible over it.
    out += "</g>\n<circle cx=\"" + std::to_string(kHalf) + "\" cy=\"" + std::to_string(kHalf) + "\" r=\"" +
           std::to_string(r) + "\" fill=\"none\" stroke=\"#000\"/>\n";
    // The north tick starts on the rim and runs 6 units outwards; the letter's baseline lies 3
    // units beyond its end.
    out += "<line x1=\"" + std::to_string(kHalf) + "\" y1=\"" + std::to_string(kHalf - r) + "\" x2=\"" +
           std::to_string(kHalf) + "\" y2=\"" + std::to_string(kHalf - r - 6) + "\" stroke=\"#000\"/>\n";
    out += "<text x=\"" + std::to_string(kHalf) + "\" y=\"" + std::to_string(kHalf - r - 9) +
           "\" text-anchor=\"middle\" font-size=\"10\">N</text>\n";
    // An auxiliary plane that is the primitive circle coincides with the rim drawn above, so it
    // gets no dashed line of its own.
    if (!net.auxiliaryIsPrimitive) out += Polyline(net.auxiliaryPlane, "stroke-width=\"1\" stroke-dasharray=\"4 3\"");
    out += Polyline(net.faultPlane, "stroke-width=\"2.5\"");
    out += "<text x=\"4\" y=\"192\" font-size=\"9\">&#8212; " + sheet::Html(Tr("plane 1")) + "   - - " + sheet::Html(Tr("plane 2")) +
           "</text>\n</svg>\n";
    return out;
}

std::string BallWorksheetHtml(int set, const mp::TaskSet& tasks) {
    const std::string number = std::to_string(set);
    std::string out = "<header>\n<div class=\"top\">\n<h1>" +
                      sheet::Html(Tr("worksheet", "Reading the ball, set $1"), number) + "</h1>\n";
    out += "<p class=\"name\">" + sheet::Html(Tr("worksheet", "Name:")) + " <span class=\"blank long\"></span> " +
           sheet::Html(Tr("worksheet", "Date:")) + " <span class=\"blank\"></span></p>\n</div>\n";
    out += "<p>" + sheet::Html(Tr("worksheet", "Each picture is the focal mechanism of a fault on a lower-hemisphere net, "
                                       "the quadrants of compression shaded; plane 1 is drawn heavier, plane 2 dashed. "
                                       "Answer each question with the number of your choice.")) +
           "</p>\n";
    out += "<p>" + sheet::Html(Tr("worksheet", "On screen, practice set $1 asks these questions in turn:"), number) +
           " <code class=\"check\">faultblock --practice " + number + " --ball</code></p>\n</header>\n";
    for (const mp::Task& task : tasks) {
        out += "<section class=\"task\">\n<figure class=\"picture\">\n" + BallPicture(task) + "</figure>\n<div>\n";
        out += "<h2>" + sheet::Html(Tr("worksheet", "Task $1"), std::to_string(task.number)) + "</h2>\n<ol>\n";
        for (const mp::BallQuestion question : mp::kBallQuestions) {
            // One text holds the question and its choices: QuestionPart takes out the question,
            // OptionOf the choice with the given number, counted from 1.
            const std::string_view text = mp::BallQuestionText(question);
            out += "<li>" + sheet::Escaped(sheet::QuestionPart(text)) + "<span class=\"options\">";
            for (int d = 1; d <= mp::BallOptionCount(question); ++d) {
                out += "<span class=\"option\">" + std::to_string(d) + " " + sheet::Escaped(sheet::OptionOf(text, d)) + "</span> ";
            }
            out += "</span>" + sheet::Html(Tr("worksheet", "Answer:")) + " <span class=\"blank\"></span></li>\n";
        }
        out += "</ol>\n</div>\n</section>\n";
    }
    // The title is filled in and escaped here, while the footer goes to Page with its $1 to $3
    // still in place.
    return sheet::Page(set, sheet::Html(Tr("worksheet", "Reading the ball, set $1: worksheet"), number),
                Tr("worksheet", "Set $1, worksheet, page $2 of $3"), out);
}

std::string BallAnswersHtml(int set, const mp::TaskSet& tasks) {
    const std::string number = std::to_string(set);
    // Already passed through Html, so it goes into both the heading and the page title without
    // being escaped again.
    const std::string title = sheet::Html(Tr("worksheet", "Reading the ball, set $1: answers"), number);
    std::string out = "<header>\n<h1>" + title + "</h1>\n</header>\n";
    for (const mp::Task& task : tasks) {
        out += "<section class=\"task\">\n<figure class=\"picture\">\n" + BallPicture(task) + "</figure>\n<div>\n";
        out += "<h2>" + sheet::Html(Tr("worksheet", "Task $1"), std::to_string(task.number)) + "</h2>\n<ol class=\"key\">\n";
        for (const mp::BallQuestion question : mp::kBallQuestions) {
            const std::string_view text = mp::BallQuestionText(question);
            const int right = mp::BallRightAnswer(task, question);
            // The right choice is itself handed in for marking, because the text that
            // MarkBallAnswer leaves in `mark` is what the sheet prints as the reason below the
            // answer.
            mp::Mark mark;
            mp::MarkBallAnswer(task, question, right, mark);
            out += "<li>" + sheet::Escaped(sheet::QuestionPart(text)) + " <span class=\"right\">" + std::to_string(right) + " " +
                   sheet::Escaped(sheet::OptionOf(text, right)) + "</span><br>" + sheet::Escaped(mark.text.view()) + "</li>\n";
        }
        // TRANSLATORS: $1 and $2 are the two nodal planes as strike/dip/rake.
        out += "</ol>\n<p>" + sheet::Html(Tr("worksheet", "Plane 1: $1   Plane 2: $2 (strike/dip/rake)"), Plane(task, false),
                                   Plane(task, true)) +
               "</p>\n</div>\n</section>\n";
    }
    return sheet::Page(set, title, Tr("worksheet", "Set $1, answers, page $2 of $3"), out);
}

}  // namespace worksheets
