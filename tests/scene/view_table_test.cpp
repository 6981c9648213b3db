// The table of the views: F9 turns through every row and back, and each view
// has a page in the help file that names it.
#include "scene/view_table.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <string>

#include "scene/help_page.hpp"

namespace scene {
namespace {

TEST(ViewTable, ThreeRoundsOfF9GoThroughEveryViewThrice) {
    View view = View::off;
    std::string seen;
    for (std::size_t i = 0; i < 3 * kViewCount; ++i) {
        view = NextView(view);
        seen += std::to_string(NumberOf(view));
    }
    EXPECT_EQ(seen, "123401234012340");
    EXPECT_EQ(ViewOf(NumberOf(View::stereonet)), View::stereonet);
    EXPECT_EQ(ViewOf(static_cast<std::uint8_t>(kViewCount)), View::off);  // a number of no row
}

// The English help file: a view's page holds the first word of its title.
TEST(ViewTable, EveryViewHasAHelpPageThatNamesIt) {
    std::ifstream in(FAULTBLOCK_HELP_FILE, std::ios::binary);
    ASSERT_TRUE(in) << FAULTBLOCK_HELP_FILE;
    const std::string file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    for (const ViewRow& row : kViews) {
        if (row.view == View::off) {
            EXPECT_EQ(row.helpRecord, 0);
            continue;
        }
        const std::size_t at = std::size_t{row.helpRecord} * kHelpPageSize;
        ASSERT_GE(row.helpRecord, 1);
        ASSERT_LE(at + kHelpPageSize, file.size()) << "no help page " << int{row.helpRecord};
        const std::string page = file.substr(at, kHelpPageSize);
        const std::string word(row.title.english.substr(0, row.title.english.find(' ')));
        EXPECT_NE(page.find(word), std::string::npos) << word << " not on help page " << int{row.helpRecord};
        EXPECT_NE(page.find("F9"), std::string::npos) << "help page " << int{row.helpRecord};
    }
}

}  // namespace
}  // namespace scene
