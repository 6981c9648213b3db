// The worksheet and the answers of a practice set as HTML, the pictures inline.
#include "worksheets/worksheet_html.hpp"

#include <vector>

#include "base/cp437.hpp"
#include "base/utf8.hpp"
#include "lang/text.hpp"
#include "model/angles.hpp"
#include "model/dip.hpp"

namespace worksheets {

namespace mp = model::practice;
using lang::Tr;

// The page's template and style, from the build (assets/worksheet).
namespace embedded {
extern const std::string_view kSheetPage;
extern const std::string_view kSheetStyle;
}  // namespace embedded

namespace {

// English texts are code page 437, the translations UTF-8.
bool InCodePage437() { return lang::Chosen() == lang::Language::en; }

// The length of the UTF-8 character at text[pos]; 0 when it is none.
std::size_t Utf8Length(std::string_view text, std::size_t pos) {
    std::size_t next = pos;
    char32_t ignored = 0;
    return base::utf8::Decode(text, next, ignored) ? next - pos : 0;
}

// Text of the chosen language for HTML: the markup characters escaped; in
// English the bytes above ASCII as references to the characters they stand
// for. A translation's UTF-8 stays as it is, but a byte that is no UTF-8
// (the report's degree sign) is code page 437, as the screen draws it.
void Escape(std::string_view text, std::string& out) {
    const bool cp437 = InCodePage437();
    for (std::size_t pos = 0; pos < text.size();) {
        const auto c = static_cast<unsigned char>(text[pos]);
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default:
                if (c < 0x80) {
                    out += text[pos];
                } else if (const std::size_t length = cp437 ? 0 : Utf8Length(text, pos); length > 0) {
                    out += text.substr(pos, length);
                    pos += length;
                    continue;
                } else {
                    out += "&#" + std::to_string(static_cast<std::uint32_t>(base::cp437::kToUnicode[c])) + ";";
                }
        }
        ++pos;
    }
}

std::string Escaped(std::string_view text) {
    std::string out;
    Escape(text, out);
    return out;
}

// The text with $1, $2 and $3 replaced by the values given.
std::string Fill(std::string_view text, std::string_view first, std::string_view second = {},
                 std::string_view third = {}) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (text[i] == '$' && next >= '1' && next <= '3') {
            out += next == '1' ? first : next == '2' ? second : third;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// A character as a CSS escape: a backslash, its code in hex and a blank.
std::string Hex(std::uint32_t code) {
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string digits;
    for (; code != 0 || digits.empty(); code >>= 4) digits.insert(digits.begin(), kDigits[code & 15]);
    return "\\" + digits + " ";
}

// The chosen language's text, escaped for HTML, with $1.. filled in with
// values that are HTML already.
std::string Html(std::string_view text, std::string_view first = {}, std::string_view second = {}) {
    return Fill(Escaped(text), first, second);
}

// A CSS string of the chosen language's text: quotes and backslashes
// escaped; in English the bytes above ASCII as escapes of their characters.
std::string CssString(std::string_view text) {
    const bool cp437 = InCodePage437();
    std::string out = "\"";
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') (out += '\\') += ch;
        else if (c < 0x20) out += ' ';
        else if (c < 0x80 || !cp437) out += ch;
        else out += Hex(base::cp437::kToUnicode[c]);
    }
    return out + "\"";
}

// Every page's footer in the margin below (a page-margin box of CSS paged
// media): the text with $1 the set, $2 the page's number, $3 the pages'.
std::string FooterRule(std::string_view text, int set) {
    std::string content, literal;
    const auto flush = [&] {
        if (!literal.empty()) content += CssString(literal) + " ";
        literal.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (text[i] == '$' && next == '1') {
            literal += std::to_string(set);
        } else if (text[i] == '$' && (next == '2' || next == '3')) {
            flush();
            content += next == '2' ? "counter(page) " : "counter(pages) ";
        } else {
            literal += text[i];
            continue;
        }
        ++i;
    }
    flush();
    return "@page { @bottom-center { content: " + content + "; } }\n";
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

// The page of the template with its language, title, style, footer and body
// in their places; the title is HTML, the footer's text as Tr gives it.
std::string Page(int set, const std::string& title, std::string_view footer, const std::string& body) {
    std::string out;
    std::string_view rest = embedded::kSheetPage;
    for (;;) {
        const std::size_t open = rest.find('{');
        const std::size_t close = open == std::string_view::npos ? open : rest.find('}', open);
        if (close == std::string_view::npos) break;
        const std::string_view name = rest.substr(open + 1, close - open - 1);
        out += rest.substr(0, open);
        if (name == "title") out += title;
        else if (name == "lang") out += lang::CodeOf(lang::Chosen());
        else if (name == "style") out += embedded::kSheetStyle;
        else if (name == "footer") out += FooterRule(footer, set);
        else if (name == "body") out += body;
        else out += rest.substr(open, close - open + 1);
        rest.remove_prefix(close + 1);
    }
    out += rest;
    return out;
}

// The true dip and the side it dips towards, as a geologist states it:
// "78&#176; towards the left block" for the set value 102.
// The words are HTML, in the chosen language.
std::string DipInWords(numbers::int16 setDip, std::string_view degrees) {
    const std::string angle = std::to_string(model::TrueDip(setDip)) + std::string(degrees);
    switch (model::SideOfDip(setDip)) {
        // TRANSLATORS: $1 is the dip with its unit, such as 78°.
        case model::DipSide::vertical: return Html(Tr("worksheet", "$1, vertical"), angle);
        case model::DipSide::towardsRight: return Html(Tr("worksheet", "$1 towards the right block"), angle);
        case model::DipSide::towardsLeft: return Html(Tr("worksheet", "$1 towards the left block"), angle);
    }
    return angle;
}

void Picture(const Sheet& sheet, std::string& out) {
    out += "<figure class=\"picture\">\n";
    out += sheet.svg;
    out += "<figcaption>";
    Escape(sheet.caption, out);
    out += "</figcaption>\n</figure>\n";
}

void Heading(const Sheet& sheet, std::string& out) {
    // TRANSLATORS: $1 is the task's number, $2 the dip in words, such as "78° towards the left block".
    out += "<h2>" + Html(Tr("worksheet", "Task $1: dip $2"), std::to_string(sheet.task.number),
                         DipInWords(sheet.task.dip, "&#176;")) +
           "</h2>\n";
}

// The questions the sheets ask of every task, name it and make it alike, so
// that their list gives no kind away. A part that can be missing has a
// choice NONE after the model's options.
constexpr std::array<mp::Question, 4> kSheetQuestions{mp::Question::hangingWall, mp::Question::kind,
                                                      mp::Question::dipPart, mp::Question::strikePart};

bool HasNone(mp::Question question) {
    switch (question) {
        case mp::Question::hangingWall:
        case mp::Question::kind: return false;
        case mp::Question::dipPart:
        case mp::Question::strikePart: return true;
        case mp::Question::separation:  // not on the sheets of the ordinary sets
        case mp::Question::couldBe:
        case mp::Question::movement: return false;
    }
    return false;
}

int ChoiceCount(mp::Question question) { return mp::OptionCount(question) + (HasNone(question) ? 1 : 0); }

// The questions a task's sheet asks: those above, or a slip-or-separation
// task's own, in their words for the task.
struct SheetQuestion {
    mp::Question question;
    mp::Text words;
};
std::vector<SheetQuestion> QuestionsOfSheet(const mp::Task& task) {
    std::vector<SheetQuestion> out;
    if (task.kind != mp::TaskKind::separation) {
        for (const mp::Question q : kSheetQuestions) out.push_back({q, {}}), out.back().words << mp::QuestionText(q);
        return out;
    }
    const mp::Questions q = mp::QuestionsOf(task);
    for (int i = 0; i < q.count; ++i) {
        out.push_back({q.items[static_cast<std::size_t>(i)], {}});
        mp::FormQuestion(task, out.back().question, out.back().words);
    }
    return out;
}

std::string ChoiceOf(const SheetQuestion& q, int digit) {
    if (digit > mp::OptionCount(q.question)) return Html(Tr("worksheet", "NONE"));
    return Escaped(OptionOf(q.words.view(), digit));
}


// The right choice on the sheet: the model's answer, or NONE for a part the movement lacks.
int SheetAnswer(const mp::Task& task, mp::Question question) {
    const int none = mp::OptionCount(question) + 1;
    switch (question) {
        case mp::Question::hangingWall:
        case mp::Question::kind: return mp::RightAnswer(task, question);
        case mp::Question::dipPart: return task.dipSlip != 0 ? mp::RightAnswer(task, question) : none;
        case mp::Question::strikePart: return task.strikeSlip != 0 ? mp::RightAnswer(task, question) : none;
        case mp::Question::separation:
        case mp::Question::couldBe:
        case mp::Question::movement: return mp::RightAnswer(task, question);
    }
    return 0;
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
    out += "<header>\n<div class=\"top\">\n<h1>" + Html(Tr("worksheet", "Fault practice, set $1"), number) + "</h1>\n";
    out += "<p class=\"name\">" + Html(Tr("worksheet", "Name:")) + " <span class=\"blank long\"></span> " +
           Html(Tr("worksheet", "Date:")) + " <span class=\"blank\"></span></p>\n</div>\n";
    if (sheets[0].task.kind == mp::TaskKind::separation) {
        // The sets of the marker bed ask no rake: the map or the section is what is read.
        out += "<p>" + Html(Tr("worksheet", "In each picture the right block has moved from its place beside the left "
                                           "block, a marker bed through both; the map or the section below it shows "
                                           "where the bed meets the ground or the cut. Answer each question with the "
                                           "number of your choice.")) +
               "</p>\n";
    } else {
        // TRANSLATORS: $1 and $2 are the angles 0° and 90°.
        out += "<p>" + Html(Tr("worksheet", "In each picture the right block has moved from its place beside the left "
                                           "block; the dip of the fault plane is given in the task's heading. Answer each "
                                           "question with the number of your choice, and give the rake of the net slip "
                                           "in degrees ($1 along the strike, $2 straight down or up the plane)."),
                            "0&#176;", "90&#176;") +
               "</p>\n";
    }
    // TRANSLATORS: $1 is the set's number; the command that starts the set follows.
    out += "<p>" + Html(Tr("worksheet", "On screen, practice set $1 asks these questions in turn:"), number) +
           " <code class=\"check\">faultblock --practice " + number +
           (sheets[0].task.kind == mp::TaskKind::separation ? " --marker" : "") + "</code></p>\n</header>\n";
    for (const Sheet& sheet : sheets) {
        out += "<section class=\"task\">\n";
        Picture(sheet, out);
        out += "<div>\n";
        Heading(sheet, out);
        out += "<ol>\n";
        for (const SheetQuestion& q : QuestionsOfSheet(sheet.task)) {
            out += "<li>" + Escaped(QuestionPart(q.words.view())) + "<span class=\"options\">";
            for (int d = 1; d <= ChoiceCount(q.question); ++d) {
                out += "<span class=\"option\">" + std::to_string(d) + " " + ChoiceOf(q, d) + "</span> ";
            }
            out += "</span>" + Html(Tr("worksheet", "Answer:")) + " <span class=\"blank\"></span></li>\n";
        }
        out += "</ol>\n";
        // TRANSLATORS: $1 is the tolerance, 5°.
        if (sheet.task.kind != mp::TaskKind::separation) {
            out += "<p>" + Html(Tr("worksheet", "Rake:")) + " <span class=\"blank\"></span>&#176; " +
                   Html(Tr("worksheet", "(within $1)"), "5&#176;") + "</p>\n";
        }
        out += "</div>\n</section>\n";
    }
    // TRANSLATORS: the footer of every page: $1 is the set's number, $2 the page's, $3 the pages'.
    return Page(set, Html(Tr("worksheet", "Fault practice, set $1: worksheet"), number),
                Tr("worksheet", "Set $1, worksheet, page $2 of $3"), out);
}

std::string AnswersHtml(int set, const Sheets& sheets) {
    std::string out;
    const std::string number = std::to_string(set);
    const std::string title = Html(Tr("worksheet", "Fault practice, set $1: answers"), number);
    out += "<header>\n<h1>" + title + "</h1>\n</header>\n";
    for (const Sheet& sheet : sheets) {
        out += "<section class=\"task\">\n";
        Picture(sheet, out);
        out += "<div>\n";
        Heading(sheet, out);
        out += "<ol class=\"key\">\n";
        for (const SheetQuestion& q : QuestionsOfSheet(sheet.task)) {
            const int right = SheetAnswer(sheet.task, q.question);
            out += "<li>" + Escaped(QuestionPart(q.words.view())) + " <span class=\"right\">" + std::to_string(right) +
                   " " + ChoiceOf(q, right) + "</span></li>\n";
        }
        out += "</ol>\n";
        if (sheet.task.kind != mp::TaskKind::separation) {
            out += "<p>" + Html(Tr("worksheet", "Rake:")) + " <span class=\"right\">" +
                   std::to_string(model::RakeOfNetSlip(sheet.task.strikeSlip, sheet.task.dipSlip)) +
                   "&#176; &#177;5&#176;</span></p>\n";
        }
        Lines(sheet.report, out);
        Lines(sheet.description, out);
        out += "</div>\n</section>\n";
    }
    // TRANSLATORS: the footer of every page: $1 is the set's number, $2 the page's, $3 the pages'.
    return Page(set, title, Tr("worksheet", "Set $1, answers, page $2 of $3"), out);
}

namespace sheet {
std::string Escaped(std::string_view text) { return worksheets::Escaped(text); }
std::string Html(std::string_view text, std::string_view first, std::string_view second) {
    return worksheets::Html(text, first, second);
}
std::string_view QuestionPart(std::string_view text) { return worksheets::QuestionPart(text); }
std::string_view OptionOf(std::string_view text, int digit) { return worksheets::OptionOf(text, digit); }
std::string Page(int set, const std::string& title, std::string_view footer, const std::string& body) {
    return worksheets::Page(set, title, footer, body);
}
}  // namespace sheet

}  // namespace worksheets
