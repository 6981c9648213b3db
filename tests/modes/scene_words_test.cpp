// The scene in words for a reader: the short summary of what a key changed,
// and the true dip where a dip is said.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "base/spoken.hpp"
#include "modes/shared.hpp"
#include "scene/scene.hpp"

namespace {

using base::spoken::Channel;

// Hear is a plain function with no object to write to, so what it hears is kept here and outlives
// a test; the tests clear briefs before the step they check.
std::vector<std::string> briefs;
std::string sceneWords;

// Briefs pile up in the order they are said, so a test can check both their order and that there
// are no others. Scene words replace the last ones.
void Hear(Channel channel, std::string_view text) {
    if (channel == Channel::brief) briefs.emplace_back(text);
    if (channel == Channel::scene) sceneWords = text;
}

class SceneWords : public ::testing::Test {
protected:
    void SetUp() override {
        base::spoken::Listen(Hear);
        scene::SceneState& s = scene::scene;
        // The scene is a global that keeps its values from test to test. These are the values the
        // expected sentences are measured against.
        s.dipAngle = 45, s.blockHeight = 90, s.strikeSlip = 0, s.dipSlip = 0, s.stepSize = 2;
        s.showLabels = false, s.showBedding = true, s.showHiddenLines = false, s.showView = 0;
    }
    void TearDown() override { base::spoken::Listen(nullptr); }
};

TEST_F(SceneWords, SaysWhatTheKeyChangedThatTheModeShows) {
    struct Case {
        const char* what;
        modes::SceneWords mode;
        void (*change)(scene::SceneState&);
        std::vector<std::string> expected;
    };
    // Each expected text is a topic, a colon and the sentence. A negative slip is said by its
    // direction, so dipSlip -8 gives "8 pixels up". The step comes before the labels although the
    // change sets the labels first.
    const Case cases[] = {
        {"a move", modes::SceneWords::move, [](scene::SceneState& s) { s.strikeSlip = 12, s.dipSlip = -8; },
         {"movement:Strike slip 12 pixels away from you, dip slip 8 pixels up the fault plane"}},
        {"bedding", modes::SceneWords::move, [](scene::SceneState& s) { s.showBedding = false; }, {"bedding:Bedding off"}},
        {"labels and step", modes::SceneWords::move, [](scene::SceneState& s) { s.showLabels = true, s.stepSize = 3; },
         {"step:Step 3 pixels", "labels:Labels on"}},
        {"a view", modes::SceneWords::dip, [](scene::SceneState& s) { s.showView = 2; }, {"view:View: the stereonet"}},
        {"the size", modes::SceneWords::dip, [](scene::SceneState& s) { s.blockHeight = 92; },
         {"size:Blocks 92 pixels high"}},
        {"a move the dip mode does not show", modes::SceneWords::dip, [](scene::SceneState& s) { s.strikeSlip = 4; },
         {}},
        {"nothing", modes::SceneWords::move, [](scene::SceneState&) {}, {}},
    };
    for (const Case& c : cases) {
        // The case before has changed the global scene, so each one starts again from the same
        // values.
        SetUp();
        // This first description is the one the second is compared with. Its own briefs are
        // dropped, so that only those caused by the change remain.
        modes::DescribeScene(c.mode);
        briefs.clear();
        c.change(scene::scene);
        modes::DescribeScene(c.mode);
        EXPECT_EQ(briefs, c.expected) << c.what;
    }
}

TEST_F(SceneWords, SaysTheTrueDipAndItsSide) {
    // Past 90 the angle is taken from 180 and the side changes: 110 is said as 180 - 110 = 70
    // towards the left block. At 90 no side is named.
    const struct {
        int setDip;
        const char* said;
    } cases[] = {{45, "Dip 45 degrees towards the right block"},
                 {90, "Dip 90 degrees, vertical"},
                 {110, "Dip 70 degrees towards the left block"}};
    for (const auto& c : cases) {
        scene::scene.dipAngle = static_cast<numbers::int16>(c.setDip);
        briefs.clear();
        modes::SayDip();
        EXPECT_EQ(briefs, std::vector<std::string>{std::string("dip:") + c.said});
        modes::DescribeScene(modes::SceneWords::dip);
        // The full description must open with the same sentence, followed by a comma; the one
        // extra character in the length is that comma.
        EXPECT_EQ(sceneWords.substr(0, std::string_view(c.said).size() + 1), std::string(c.said) + ",");
    }
}

// A marker bed is said with its attitude in the map's geography, turned by a
// mechanism's strike where one set the blocks.
TEST_F(SceneWords, SaysTheMarkerBedWhereOneIsSet) {
    scene::SceneState& s = scene::scene;
    modes::DescribeScene(modes::SceneWords::dip);
    EXPECT_EQ(sceneWords.find("marker bed"), std::string::npos);
    s.marker = {true, 30, 180};
    modes::DescribeScene(modes::SceneWords::dip);
    EXPECT_NE(sceneWords.find(" A marker bed dips 30 degrees towards 180 degrees."), std::string::npos) << sceneWords;
    // The strike is added to the bed's own direction: 180 + 122 = 302. The dip of 30 stays as it
    // is.
    s.focal.active = true, s.focal.strike = 122;
    modes::DescribeScene(modes::SceneWords::dip);
    EXPECT_NE(sceneWords.find(" A marker bed dips 30 degrees towards 302 degrees."), std::string::npos) << sceneWords;
    // SetUp does not reset these two, so they would leak into later tests. The checks above are
    // EXPECTs, which let a failing test still get here.
    s.marker = {};
    s.focal = {};
}

}  // namespace
