// The trace's numbers: a Real is written as the exact decimal value of the
// double it is, whole or not.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "numbers/numbers.hpp"
#include "scene/scene.hpp"
#include "record/run_log.hpp"

namespace {

std::string StateText() {
    char* text = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&text, &size);
    record::run_log::WriteState(out);
    std::fclose(out);
    std::string s(text, size);
    std::free(text);
    return s;
}

TEST(RunLog, RealsAreWrittenAsTheirExactDecimalValues) {
    using numbers::Ext;
    const Ext values[] = {Ext(0),          -Ext(0),           Ext(45),         Ext(-20),
                          Ext(90),         Ext::Scaled(3, -1), Ext::Scaled(1, 39), -Ext::Scaled(0xFFFFFFFFFF, 0),
                          Ext::Scaled(1, 52) , Ext::Scaled(1, 53), Ext::Scaled(3, 60), Ext::Scaled(5, 68), numbers::kPi,
                          numbers::kOneTenth, Ext::Scaled(1, -40), Ext::Scaled(0xFFFFFFFFFF, -1)};
    scene::scene.assigned.startValues = true;
    for (const Ext v : values) {
        scene::scene.dipComplement = numbers::Real(v);
        char want[128];
        std::snprintf(want, sizeof want, "\"dipComplement\": %.60g,", scene::scene.dipComplement.value().ToDouble());
        EXPECT_NE(StateText().find(want), std::string::npos) << want;
    }
}

}  // namespace
