#include "base/base64.hpp"
#include "worksheets/worksheet_html.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace worksheets {
namespace {

namespace mp = model::practice;

std::vector<std::uint8_t> Decode64(std::string_view text) {
    constexpr std::string_view kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::vector<std::uint8_t> out;
    std::uint32_t v = 0;
    int bits = 0;
    for (const char c : text) {
        if (c == '=') break;
        v = (v << 6) | static_cast<std::uint32_t>(kDigits.find(c));
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>(v >> bits));
        }
    }
    return out;
}

std::vector<std::uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

TEST(Worksheet, Base64) {
    EXPECT_EQ(base::Base64(Bytes("")), "");
    EXPECT_EQ(base::Base64(Bytes("f")), "Zg==");
    EXPECT_EQ(base::Base64(Bytes("fo")), "Zm8=");
    EXPECT_EQ(base::Base64(Bytes("foo")), "Zm9v");
    EXPECT_EQ(base::Base64(Bytes("foobar")), "Zm9vYmFy");
    const std::vector<std::uint8_t> all = [] {
        std::vector<std::uint8_t> b;
        for (int i = 0; i < 256; ++i) b.push_back(static_cast<std::uint8_t>(255 - i));
        return b;
    }();
    EXPECT_EQ(Decode64(base::Base64(all)), all);
}

// The pictures of a document, decoded, in order.
std::vector<std::vector<std::uint8_t>> Pictures(const std::string& html) {
    std::vector<std::vector<std::uint8_t>> pictures;
    const std::string mark = "src=\"data:image/png;base64,";
    for (std::size_t at = html.find(mark); at != std::string::npos; at = html.find(mark, at + 1)) {
        const std::size_t start = at + mark.size();
        pictures.push_back(Decode64(std::string_view(html).substr(start, html.find('"', start) - start)));
    }
    return pictures;
}

// Both documents hold the ten pictures given, the questions of each task and,
// for the answers, the right answers and the report's lines as text.
TEST(Worksheet, DocumentsHoldThePicturesQuestionsAndAnswers) {
    mp::TaskSet tasks;
    mp::GenerateSet(42, tasks);
    std::vector<std::vector<std::uint8_t>> pngs;
    for (int i = 0; i < mp::kTasks; ++i) pngs.push_back(Bytes("picture " + std::to_string(i) + "\x89PNG"));
    const std::string_view report[] = {"Rake of net slip: 45\xF8", "A <geometric> & line", "third"};
    const std::string_view description[] = {"FULL DESCRIPTION OF THE FAULT"};
    Sheets sheets;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        sheets[i] = {tasks[i], pngs[i], report, i == 0 ? std::span<const std::string_view>(description)
                                                       : std::span<const std::string_view>()};
    }
    const std::string worksheet = WorksheetHtml(42, sheets);
    const std::string answers = AnswersHtml(42, sheets);
    EXPECT_EQ(Pictures(worksheet), pngs);
    EXPECT_EQ(Pictures(answers), pngs);
    for (const std::string* html : {&worksheet, &answers}) {
        EXPECT_EQ(html->rfind("<!DOCTYPE html>", 0), 0u);
        EXPECT_NE(html->find("@media print"), std::string::npos);
        EXPECT_NE(html->find("break-after: page"), std::string::npos);
    }
    // Task 1 of set 42 is a LEFT SLIP at 102: the left block is the hanging wall.
    EXPECT_NE(worksheet.find("Which block is the hanging wall?<span class=\"options\"><span class=\"option\">1 LEFT</span> <span "
                             "class=\"option\">2 RIGHT</span> </span>"),
              std::string::npos);
    EXPECT_EQ(worksheet.find("Rake of net slip"), std::string::npos);
    EXPECT_NE(answers.find("Which block is the hanging wall? <span class=\"right\">1 LEFT</span>"), std::string::npos);
    EXPECT_NE(answers.find("Strike-slip part? <span class=\"right\">2 LEFT SLIP</span>"), std::string::npos);
    EXPECT_NE(answers.find("Rake of net slip: 45&#176;\nA &lt;geometric&gt; &amp; line\nthird\n"), std::string::npos);
    EXPECT_EQ(answers.find("FULL DESCRIPTION"), answers.rfind("FULL DESCRIPTION"));
    EXPECT_NE(answers.find("FULL DESCRIPTION"), std::string::npos);
    // Every task counts its questions: a diagonal slip asks four.
    std::size_t items = 0;
    for (std::size_t at = worksheet.find("<li>"); at != std::string::npos; at = worksheet.find("<li>", at + 1)) ++items;
    std::size_t expected = 0;
    for (const mp::Task& t : tasks) expected += static_cast<std::size_t>(mp::QuestionsOf(t).count);
    EXPECT_EQ(items, expected);
}

}  // namespace
}  // namespace worksheets
