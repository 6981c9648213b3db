// Every key that a mode's legend names is one that mode acts on: pressed in
// that mode, it changes the scene or leads to another wait.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "run_program.hpp"
#include "screens/legends.hpp"

namespace {

using testing_support::Json;
using testing_support::RunHeadless;

// The key-script tokens of the keys a legend's texts name: the arrows
// (characters 24 to 27), the Enter symbol, F-keys and "+-".
std::vector<std::string> NamedKeys(std::span<const screens::LegendLine> lines) {
    std::vector<std::string> keys;
    for (const screens::LegendLine& line : lines) {
        const std::string_view t = line.text;
        for (std::size_t i = 0; i < t.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(t[i]);
            if (c == 0x18) keys.push_back("Up");
            if (c == 0x19) keys.push_back("Down");
            if (c == 0x1A) keys.push_back("Right");
            if (c == 0x1B) keys.push_back("Left");
            if (t.substr(i, 3) == "<\xC4\xD9") keys.push_back("Enter");
            if (t.substr(i, 2) == "+-") keys.insert(keys.end(), {"+", "-"});
            if (c == 'F' && i + 1 < t.size() && t[i + 1] >= '1' && t[i + 1] <= '9' && (i == 0 || t[i - 1] == ' ' || t[i - 1] == '/')) {
                std::size_t end = i + 1;
                while (end < t.size() && t[end] >= '0' && t[end] <= '9') ++end;
                keys.emplace_back(t.substr(i, end - i));
            }
        }
    }
    return keys;
}

// The state without the key that was last read.
std::string Without(const Json& state, const std::string& name) {
    std::string text;
    for (const auto& [field, value] : state.fields) {
        if (field == name) continue;
        text += field + "=" + std::to_string(static_cast<int>(value.kind)) + (value.boolean ? "t" : "f") + std::to_string(static_cast<double>(value.number)) + value.text + std::to_string(value.items.size()) + ";";
        for (const Json& item : value.items) text += std::to_string(static_cast<double>(item.number)) + ",";
    }
    return text;
}

// Presses `key` after `prefix` and checks that the wait after it differs from the one before.
void ExpectActsOn(const std::string& prefix, const std::string& key, const char* mode) {
    SCOPED_TRACE(std::string(mode) + " mode, key " + key);
    const auto run = RunHeadless(std::string("legend_keys_") + mode, prefix + " " + key);
    std::vector<const Json*> waits;
    for (const Json& record : run.trace)
        if (record.Has("wait")) waits.push_back(&record);
    ASSERT_GE(waits.size(), 2u) << run.errors;
    const Json& before = *waits[waits.size() - 2];
    const Json& after = *waits.back();
    EXPECT_EQ(before["wait"].text, mode);
    const bool changed = before["wait"].text != after["wait"].text ||
                         Without(before["state"], "lastKey") != Without(after["state"], "lastKey");
    EXPECT_TRUE(changed) << "the legend names a key that does nothing here";
}

TEST(LegendKeys, EveryKeyADipLegendNamesActsInTheDipMode) {
    const std::vector<std::string> keys = NamedKeys(screens::kDipLegend);
    ASSERT_GE(keys.size(), 6u);  // the arrows, Enter, F5, F6, F10
    for (const std::string& key : keys) ExpectActsOn("x", key, "dip");
}

TEST(LegendKeys, EveryKeyAMoveLegendNamesActsInTheMoveMode) {
    const std::vector<std::string> keys = NamedKeys(screens::kMoveLegend);
    ASSERT_GE(keys.size(), 12u);  // four arrows, Enter, F1, F4, F2, F3, + and -, F10
    for (const std::string& key : keys) ExpectActsOn("x Enter", key, "move");
}

}  // namespace
