// The worksheet and the answers of a practice set as HTML, the pictures inline.
#include "worksheets/worksheet_html.hpp"

#include "base/base64.hpp"
#include "base/cp437.hpp"
#include "model/angles.hpp"
#include "model/dip.hpp"

namespace worksheets {

namespace mp = model::practice;

// The page's template and style, from the build (assets/worksheet).
namespace embedded {
extern const std::string_view kSheetPage;
extern const std::string_view kSheetStyle;
}  // namespace embedded

namespace {


// Text of code page 437 for HTML: the markup characters escaped, the bytes
// above ASCII as references to the characters they stand for.
void Escape(std::string_view text, std::string& out) {
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default:
                if (c < 0x80) out += ch;
                else out += "&#" + std::to_string(static_cast<std::uint32_t>(base::cp437::kToUnicode[c])) + ";";
        }
    }
}

std::string Escaped(std::string_view text) {
    std::string out;
    Escape(text, out);
    return out;
}

// A question's text is "Question?  1 FIRST  2 SECOND": the question, then its options.
std::string_view QuestionPart(std::string_view text) { return text.substr(0, text.find("  ")); }

std::string_view OptionOf(std::string_view text, int digit) {
    std::size_t at = text.find("  ");
    while (at != std::string_view::npos) {
        const std::size_t start = at + 2;
        at = text.find("  ", start);
        const std::string_view option = text.substr(start, at == std::string_view::npos ? text.npos : at - start);
        if (!option.empty() && option.front() - '0' == digit) return option.substr(2);
    }
    return {};
}

// The page of the template with its title, the style and the body in their places.
std::string Page(int set, std::string_view what, const std::string& body) {
    const std::string title = "Fault practice, set " + std::to_string(set) + ", " + std::string(what);
    std::string out;
    std::string_view rest = embedded::kSheetPage;
    for (;;) {
        const std::size_t open = rest.find('{');
        const std::size_t close = open == std::string_view::npos ? open : rest.find('}', open);
        if (close == std::string_view::npos) break;
        const std::string_view name = rest.substr(open + 1, close - open - 1);
        out += rest.substr(0, open);
        if (name == "title") out += title;
        else if (name == "style") out += embedded::kSheetStyle;
        else if (name == "body") out += body;
        else out += rest.substr(open, close - open + 1);
        rest.remove_prefix(close + 1);
    }
    out += rest;
    return out;
}

// The true dip and the side it dips towards, as a geologist states it:
// "78&#176; towards the left block" for the set value 102.
std::string DipInWords(numbers::int16 setDip, std::string_view degrees) {
    std::string words = std::to_string(model::TrueDip(setDip)) + std::string(degrees);
    switch (model::SideOfDip(setDip)) {
        case model::DipSide::vertical: return words + ", vertical";
        case model::DipSide::towardsRight: return words + " towards the right block";
        case model::DipSide::towardsLeft: return words + " towards the left block";
    }
    return words;
}

void Picture(const Sheet& sheet, std::string& out) {
    out += "<img alt=\"Task " + std::to_string(sheet.task.number) + ": the blocks at a dip of " +
           DipInWords(sheet.task.dip, " degrees") + "\" width=\"640\" height=\"480\" src=\"data:image/png;base64,";
    out += base::Base64(sheet.png);
    out += "\">\n";
}

void Heading(const Sheet& sheet, std::string& out) {
    out += "<h2>Task " + std::to_string(sheet.task.number) + " &middot; dip " + DipInWords(sheet.task.dip, "&#176;") +
           "</h2>\n";
}

void Lines(std::span<const std::string_view> lines, std::string& out) {
    if (lines.empty()) return;
    out += "<pre>";
    for (const std::string_view line : lines) {
        Escape(line, out);
        out += "\n";
    }
    out += "</pre>\n";
}

}  // namespace

std::string WorksheetHtml(int set, const Sheets& sheets) {
    std::string out;
    const std::string number = std::to_string(set);
    out += "<header>\n<h1>Fault practice, set " + number + "</h1>\n";
    out += "<p>Name: <span class=\"blank\" style=\"min-width:60mm\"></span> Date: <span class=\"blank\"></span></p>\n";
    out += "<p>In each picture the right block has moved from its place beside the left block; the dip of the "
           "fault plane is shown at the top right. Answer each question with the number of your choice, and give "
           "the rake of the net slip in degrees (0&#176; along the strike, 90&#176; straight down or up the plane). "
           "The program checks the same set: <code>faultblock --practice " +
           number + "</code>.</p>\n</header>\n";
    for (const Sheet& sheet : sheets) {
        out += "<section class=\"task\">\n";
        Picture(sheet, out);
        out += "<div>\n";
        Heading(sheet, out);
        out += "<ol>\n";
        const mp::Questions q = mp::QuestionsOf(sheet.task);
        for (int i = 0; i < q.count; ++i) {
            const std::string_view text = mp::QuestionText(q.items[static_cast<std::size_t>(i)]);
            out += "<li>" + Escaped(QuestionPart(text)) + "<span class=\"options\">";
            for (int d = 1; d <= mp::OptionCount(q.items[static_cast<std::size_t>(i)]); ++d) {
                out += "<span class=\"option\">" + std::to_string(d) + " " + Escaped(OptionOf(text, d)) + "</span> ";
            }
            out += "</span>Answer: <span class=\"blank\"></span></li>\n";
        }
        out += "</ol>\n<p>Rake: <span class=\"blank\"></span>&#176;</p>\n</div>\n</section>\n";
    }
    return Page(set, "worksheet", out);
}

std::string AnswersHtml(int set, const Sheets& sheets) {
    std::string out;
    out += "<header>\n<h1>Fault practice, set " + std::to_string(set) + ": answers</h1>\n</header>\n";
    for (const Sheet& sheet : sheets) {
        out += "<section class=\"task\">\n";
        Picture(sheet, out);
        out += "<div>\n";
        Heading(sheet, out);
        out += "<ol>\n";
        const mp::Questions q = mp::QuestionsOf(sheet.task);
        for (int i = 0; i < q.count; ++i) {
            const mp::Question question = q.items[static_cast<std::size_t>(i)];
            const std::string_view text = mp::QuestionText(question);
            const int right = mp::RightAnswer(sheet.task, question);
            out += "<li>" + Escaped(QuestionPart(text)) + " <span class=\"right\">" + std::to_string(right) + " " +
                   Escaped(OptionOf(text, right)) + "</span></li>\n";
        }
        out += "</ol>\n<p>Rake: <span class=\"right\">" +
               std::to_string(model::RakeOfNetSlip(sheet.task.strikeSlip, sheet.task.dipSlip)) + "&#176;</span></p>\n";
        Lines(sheet.report, out);
        Lines(sheet.description, out);
        out += "</div>\n</section>\n";
    }
    return Page(set, "answers", out);
}

}  // namespace worksheets
