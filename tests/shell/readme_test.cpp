// The README against the program: the numbers it gives that the program can
// tell (help pages, records, languages), every key of every mode's table in
// the README's table of that mode, and its screenshot as the build makes it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "lang/language.hpp"
#include "scene/help_page.hpp"
#include "screens/key_tables.hpp"

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::string& Readme() {
    static const std::string text = ReadFile(FAULTBLOCK_SOURCE_DIR "/README.md");
    return text;
}

// Every number written before `words` ("8 help pages"), in the order written.
std::vector<int> NumbersBefore(const std::string& text, const std::string& words) {
    std::vector<int> numbers;
    const std::regex pattern("([0-9]+)\\s+" + words);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it)
        numbers.push_back(std::stoi((*it)[1]));
    return numbers;
}

TEST(Readme, HelpPagesAndRecordsAreThoseOfTheHelpFile) {
    const auto records = static_cast<int>(std::filesystem::file_size(FAULTBLOCK_HELP_FILE) / scene::kHelpPageSize);
    const std::vector<int> pages = NumbersBefore(Readme(), "help pages");
    const std::vector<int> recorded = NumbersBefore(Readme(), "records of 15");
    ASSERT_FALSE(pages.empty());
    ASSERT_FALSE(recorded.empty());
    for (const int n : pages) EXPECT_EQ(n, records - 1);
    for (const int n : recorded) EXPECT_EQ(n, records);
}

// The --lang row names the languages of the program's table, in its order.
TEST(Readme, LanguagesAreThoseOfTheProgram) {
    const std::string& text = Readme();
    const auto row = text.find("| `--lang CODE` |");
    ASSERT_NE(row, std::string::npos);
    const std::string line = text.substr(row, text.find('\n', row) - row);
    std::string codes;
    const std::regex code("`([a-z][a-z])`");
    for (auto it = std::sregex_iterator(line.begin(), line.end(), code); it != std::sregex_iterator(); ++it)
        codes += (codes.empty() ? "" : ", ") + (*it)[1].str();
    EXPECT_EQ(codes, lang::CodeList());
}

// The key of a code as the README writes it.
std::string KeyName(std::uint8_t code) {
    namespace k = input::keys;
    if (code >= k::Digit0 && code <= k::Digit9) return std::string(1, static_cast<char>(code));
    if (code >= k::F1 && code <= k::F10) return "F" + std::to_string(code - k::F1 + 1);
    switch (code) {
        case k::Backspace: return "Backspace";
        case k::Enter: return "Enter";
        case k::Esc: return "Esc";
        case k::Plus: return "+";
        case k::Minus: return "\u2212";
        case k::F12: return "F12";
        case k::Home: return "Home";
        case k::Up: return "Up";
        case k::Left: return "Left";
        case k::Right: return "Right";
        case k::Down: return "Down";
        case k::PgDn: return "PgDn";
        case k::Ins: return "Ins";
        default: return "code " + std::to_string(code);
    }
}

// The first column of the table that follows the paragraph beginning `lead`.
std::string KeyColumn(const std::string& lead) {
    const std::string& text = Readme();
    const auto at = text.find(lead);
    if (at == std::string::npos) return {};
    std::string column;
    std::size_t line = text.find("\n|", at);
    for (line = line == std::string::npos ? line : line + 1; line != std::string::npos && line < text.size() &&
                                                            text[line] == '|';) {
        const auto end = text.find('|', line + 1);
        column += text.substr(line + 1, end - line - 1) + "\n";
        line = text.find('\n', line);
        line = line == std::string::npos ? line : line + 1;
    }
    return column;
}

// Every key of every mode's table is in the README's table of that mode.
TEST(Readme, EveryKeyOfEveryModeIsListed) {
    struct Mode {
        const char* lead;
        std::span<const screens::KeyRow> table;
    };
    const Mode modes[] = {{"**Setting the dip**", screens::kDipKeys},
                          {"**Moving the right block**", screens::kMoveKeys},
                          {"**Practice**", screens::kNameItKeys},
                          {"**Practice**", screens::kMakeItKeys}};
    for (const Mode& mode : modes) {
        const std::string column = KeyColumn(mode.lead);
        ASSERT_FALSE(column.empty()) << mode.lead;
        for (const screens::KeyRow& row : mode.table) {
            for (const std::uint8_t code : row.codes) {
                if (code == 0) continue;
                const std::string name = KeyName(code);
                const std::regex word("(^|[^A-Za-z0-9])" + std::regex_replace(name, std::regex("[+]"), "\\+") +
                                      "($|[^A-Za-z0-9])");
                EXPECT_TRUE(std::regex_search(column, word)) << mode.lead << " lacks " << name << " in\n" << column;
            }
        }
    }
}

// The committed screenshot is the one the program makes from its script.
TEST(Readme, ScreenshotIsTheOneTheProgramMakes) {
    const std::string made = ReadFile(FAULTBLOCK_SCREENSHOT);
    ASSERT_FALSE(made.empty()) << FAULTBLOCK_SCREENSHOT;
    EXPECT_TRUE(made == ReadFile(FAULTBLOCK_SOURCE_DIR "/docs/screenshot.png"))
        << "docs/screenshot.png differs from " << FAULTBLOCK_SCREENSHOT << ": copy it over after looking at it";
    EXPECT_NE(Readme().find("](docs/screenshot.png)"), std::string::npos);
}

}  // namespace
