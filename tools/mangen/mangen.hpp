// mangen: the manual page and the --help text, made from the README's
// Markdown, so that the keys and options are written down once. Sections of
// the README become sections of the page; the options table also becomes
// the synopsis and the --help text.
//
// The README is read as the plain Markdown it is written in: headings,
// paragraphs, pipe tables, "- " lists and indented code, with `code` and
// **bold** inside. A section that the page needs and that is missing, or an
// options table that is not there, is an error: the README and the manual
// cannot drift apart unnoticed.
#pragma once

#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace mangen {

inline constexpr std::string_view kOptionsHeading = "Command-line options";

// A heading of the README and the lines under it, up to the next heading.
struct Section {
    std::string title;
    std::vector<std::string> lines;
};

std::vector<Section> ReadSections(std::istream& in);

// Whether the options section is there and holds a table with a body row:
// ManPage and HelpText need it.
bool HasOptionsTable(const std::vector<Section>& sections);

// The manual page in roff; empty, with `error` set, when a section it is made
// from is missing.
std::string ManPage(const std::vector<Section>& sections, std::string_view version, std::string_view month,
                    std::string_view summary, std::string& error);

// The --help text: the options, then the keys of each mode.
std::string HelpText(const std::vector<Section>& sections, std::string_view version, std::string_view summary);

// The C++ source that holds the --help text as shell::HelpText().
std::string HelpSource(std::string_view helpText);

}  // namespace mangen
