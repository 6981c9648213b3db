// The worksheet and the answers of a practice set as HTML, the pictures inline.
#include "worksheets/worksheet_html.hpp"

#include "base/cp437.hpp"
#include "model/angles.hpp"

namespace worksheets {

namespace mp = model::practice;

namespace {

constexpr std::string_view kStyle = R"(<style>
@page { margin: 10mm; }
* { box-sizing: border-box; }
body { font-family: "DejaVu Sans", Arial, sans-serif; font-size: 10.5pt; color: #000; background: #fff; margin: 0; }
header { margin-bottom: 4mm; }
h1 { font-size: 15pt; margin: 0 0 2mm 0; }
header p { margin: 1mm 0; }
.task { display: flex; gap: 6mm; align-items: flex-start; margin: 0 0 6mm 0; break-inside: avoid; page-break-inside: avoid; }
.task:nth-of-type(2n) { break-after: page; page-break-after: always; }
.task:last-of-type { break-after: auto; page-break-after: auto; }
.task img { width: 100mm; height: auto; border: 1px solid #444; flex: none; }
.task h2 { font-size: 12pt; margin: 0 0 2mm 0; }
.task ol { margin: 0; padding-left: 5mm; }
.task li { margin: 0 0 3mm 0; }
.options { display: block; }
.option { white-space: nowrap; margin-right: 3mm; }
.blank { display: inline-block; min-width: 25mm; border-bottom: 1px solid #000; height: 1.1em; }
pre { font-size: 8.5pt; white-space: pre-wrap; margin: 1mm 0; }
.right { font-weight: bold; }
@media screen { body { max-width: 190mm; margin: 8mm auto; padding: 0 4mm; } .task { border-bottom: 1px solid #ccc; padding-bottom: 4mm; } }
@media print { .task img { border: none; } }
</style>
)";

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

void Begin(int set, std::string_view what, std::string& out) {
    out += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>Fault practice, set ";
    out += std::to_string(set) + ", " + std::string(what) + "</title>\n";
    out += kStyle;
    out += "</head>\n<body>\n";
}

void End(std::string& out) { out += "</body>\n</html>\n"; }

void Picture(const Sheet& sheet, std::string& out) {
    out += "<img alt=\"Task " + std::to_string(sheet.task.number) + ": the blocks at a dip of " +
           std::to_string(sheet.task.dip) + " degrees\" width=\"640\" height=\"480\" src=\"data:image/png;base64,";
    out += Base64(sheet.png);
    out += "\">\n";
}

void Heading(const Sheet& sheet, std::string& out) {
    out += "<h2>Task " + std::to_string(sheet.task.number) + " &middot; dip " + std::to_string(sheet.task.dip) +
           "&#176;</h2>\n";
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

std::string Base64(std::span<const std::uint8_t> bytes) {
    constexpr std::string_view kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t v = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        for (const int shift : {18, 12, 6, 0}) out += kDigits[(v >> shift) & 63u];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        std::uint32_t v = std::uint32_t{bytes[i]} << 16;
        if (rest == 2) v |= std::uint32_t{bytes[i + 1]} << 8;
        out += kDigits[(v >> 18) & 63u];
        out += kDigits[(v >> 12) & 63u];
        out += rest == 2 ? kDigits[(v >> 6) & 63u] : '=';
        out += '=';
    }
    return out;
}

std::string WorksheetHtml(int set, const Sheets& sheets) {
    std::string out;
    Begin(set, "worksheet", out);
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
    End(out);
    return out;
}

std::string AnswersHtml(int set, const Sheets& sheets) {
    std::string out;
    Begin(set, "answers", out);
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
    End(out);
    return out;
}

}  // namespace worksheets
