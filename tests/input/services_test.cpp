// The input services: a key press is one wait, however many characters it
// has; the beep's tone; which files the probe finds.
#include "input/services.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/backend.hpp"
#include "platform/headless.hpp"

namespace input {
namespace {

// Types a fixed run of characters: 'a', then the extended key 0 72, then 'b'.
class Typist final : public platform::Backend {
public:
    bool Open(std::string&) override { return true; }
    void Close() override {}
    void Present(const base::Frame&, const base::Palette&, const base::ChangedRows&) override {}
    std::uint8_t ReadKey() override { return kKeys[next_++ % kKeys.size()]; }
    void Played(std::uint8_t) override {}
    void ToneOn(int) override {}
    void ToneOff() override {}
    void Delay(int) override {}

private:
    static constexpr std::array<std::uint8_t, 4> kKeys = {'a', 0, 72, 'b'};
    std::size_t next_ = 0;
};

std::vector<Wait> waits;
int beeps = 0;

TEST(Services, AKeyPressIsOneWaitAndWaitForKeyTakesItWhole) {
    Typist typist;
    platform::Install(&typist);
    InitServices();
    waits.clear();
    SetObservers([](Wait w) { waits.push_back(w); }, nullptr);
    EXPECT_EQ(ReadChar(Wait::dip), 'a');
    EXPECT_EQ(ReadChar(Wait::move), 0);
    EXPECT_EQ(ReadChar(Wait::move), 72);  // the scan code: the same key press
    EXPECT_EQ(waits, (std::vector<Wait>{Wait::dip, Wait::move}));
    WaitForKey(Wait::help);  // 'b'
    WaitForKey(Wait::quit);  // 'a'
    WaitForKey(Wait::quit);  // 0 72, both taken
    EXPECT_EQ(ReadChar(Wait::title), 'b');
    EXPECT_EQ(waits.size(), 6u);
    SetObservers(nullptr, nullptr);
    platform::Install(nullptr);
}

TEST(Services, TheBeepIsATenthOfASecondAt500Hertz) {
    platform::HeadlessBackend headless;
    platform::Install(&headless);
    beeps = 0;
    SetObservers(nullptr, [] { ++beeps; });
    Beep();
    EXPECT_EQ(beeps, 1);
    ASSERT_EQ(headless.ToneCount(), 1u);
    EXPECT_EQ(headless.Tones()[0].hertz, 500);
    EXPECT_EQ(headless.Tones()[0].offAt - headless.Tones()[0].onAt, 100);
    EXPECT_FALSE(headless.Sounding());
    SetObservers(nullptr, nullptr);
    platform::Install(nullptr);
    Beep();  // without a back end only the observer would hear it
}

TEST(Services, TheProbeFindsOrdinaryFilesOnly) {
    const std::string dir = ::testing::TempDir();
    const std::string plain = dir + "input_probe.txt";
    const std::string hidden = dir + ".input_probe";
    std::ofstream(plain) << "x";
    std::ofstream(hidden) << "x";
    EXPECT_TRUE(FileExists(plain));
    EXPECT_FALSE(FileExists(hidden));
    EXPECT_FALSE(FileExists(dir));
    EXPECT_FALSE(FileExists(dir + "input_probe_missing"));
    EXPECT_FALSE(FileExists(""));
    EXPECT_FALSE(FileExists(std::string(256, 'a')));
    std::remove(plain.c_str());
    std::remove(hidden.c_str());
}

}  // namespace
}  // namespace input
