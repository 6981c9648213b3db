// The printable worksheet of a practice set and its answers: two HTML
// documents, each self-contained (the pictures inline as SVG), with
// print styles that put two tasks on a page of A4 or Letter.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "model/practice.hpp"

namespace worksheets {

// One task of the sheets: the task, its picture (an <svg> element) and the
// line under it, and for the answers the report's lines and the full
// description's (either may be empty).
struct Sheet {
    model::practice::Task task{};
    std::string_view svg;
    std::span<const std::string_view> report;
    std::span<const std::string_view> description;
    std::string_view caption;
};
using Sheets = std::array<Sheet, model::practice::kTasks>;

// The pieces the sheets are made of, for the sheets of other kinds of task:
// a text escaped for HTML (code page 437 in English), a marked text with its
// $1 and $2 filled in, a question's words before its choices and its
// choice `digit`, and the whole page with its footer.
namespace sheet {
std::string Escaped(std::string_view text);
std::string Html(std::string_view text, std::string_view first = {}, std::string_view second = {});
std::string_view QuestionPart(std::string_view text);
std::string_view OptionOf(std::string_view text, int digit);
std::string Page(int set, const std::string& title, std::string_view footer, const std::string& body);
}  // namespace sheet

// The worksheet: every task as "name it", the questions with blanks for the answers.
std::string WorksheetHtml(int set, const Sheets& sheets);
// The answers: each task's answers, its rake, the report and the full description.
std::string AnswersHtml(int set, const Sheets& sheets);

}  // namespace worksheets
