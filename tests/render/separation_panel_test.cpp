// The map, the section and the fault plane with the marker bed, drawn alone
// on a cleared screen: each picture as recorded (the recorded ones were
// looked at), and colours at points worked out here by hand.
//
// Setting FAULTBLOCK_RECORD_VIEW_PANELS=1 writes the digests afresh. Either
// way each picture is written to the build directory, for a look.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "default_scene.hpp"
#include "panel_pixels.hpp"
#include "gfx/graph.hpp"
#include "platform/png_file.hpp"
#include "render/blocks.hpp"
#include "render/view_panel.hpp"

namespace {

namespace fs = std::filesystem;
using numbers::int16;

const fs::path kDigestFile = fs::path(FAULTBLOCK_SOURCE_DIR) / "tests" / "render" / "separation_panels";
const fs::path kPictureDir = fs::path(FAULTBLOCK_BUILD_DIR) / "view_panels";
constexpr int kWhite = 15;

using testing_support::At;
using testing_support::InPanel;
using testing_support::PanelDigest;

struct Case {
    const char* name;
    int16 dip, strikeSlip, dipSlip;
    scene::MarkerSetting marker;
};
constexpr Case kCases[] = {
    {"strike_slip_bed_along_strike", 60, 30, 0, {true, 30, 180}},
    {"normal_bed_towards_you", 45, 0, 24, {true, 30, 180}},
    {"level_bed_oblique", 70, -16, 20, {true, 0, 0}},
    {"overturned_reverse", 110, 10, -20, {true, 45, 60}},
    {"no_marker_normal", 45, 0, 24, {false, 30, 180}},
};

// The 90-pixel blocks at the dip, the marker as given.
void SetScene(int16 dip, const scene::MarkerSetting& marker) {
    auto& s = scene::scene;
    s.blockWidth = s.blockHeight = 90;
    s.depthDx = s.depthDy = 36;
    s.dipAngle = dip;
    s.faultOffset = static_cast<int16>(std::lround(90 / std::tan(dip * 3.14159265358979323846 / 180)));
    s.marker = marker;
}

void Draw(render::byte view, const Case& c, const std::string& name) {
    testing_support::StartMainFrameGraphics();
    SetScene(c.dip, c.marker);
    render::DrawViewPanel(view, c.dip, c.strikeSlip, c.dipSlip);
    fs::create_directories(kPictureDir);
    std::string error;
    platform::WritePng((kPictureDir / (name + ".png")).string(), gfx::screen(), gfx::displaypalette(), error);
}

TEST(SeparationPanels, PicturesAsRecorded) {
    const bool record = std::getenv("FAULTBLOCK_RECORD_VIEW_PANELS") != nullptr;
    std::map<std::string, std::uint64_t> expected;
    {
        std::ifstream in(kDigestFile);
        std::string name, hex;
        while (in >> name >> hex) expected[name] = std::stoull(hex, nullptr, 16);
    }
    std::ostringstream written;
    for (const Case& c : kCases) {
        for (const auto& [view, prefix] : {std::pair{render::kViewMap, "map_"}, std::pair{render::kViewSection, "section_"},
                                           std::pair{render::kViewFaultPlane, "plane_marker_"}}) {
            const std::string name = prefix + std::string(c.name);
            Draw(view, c, name);
            const std::uint64_t digest = PanelDigest();
            written << name << ' ' << std::hex << digest << std::dec << '\n';
            if (record) continue;
            const auto found = expected.find(name);
            ASSERT_NE(found, expected.end()) << name << " was never recorded";
            EXPECT_EQ(found->second, digest) << name << ": see " << (kPictureDir / (name + ".png"));
        }
    }
    scene::scene.marker = {};
    if (record) std::ofstream(kDigestFile) << written.str();
}

// A vertical fault between the 90-pixel blocks and a level bed, the right
// block 20 down: the section is at full size, its box (east 0 to 180, up -110
// to 0 with the bed's middle at -45 and its copy 20 lower) centred in the
// room x 14..217, y 26..170. The left block's bed fills rows 83 to 93, the
// right block's rows 103 to 113.
TEST(SeparationPanels, TheSectionsBedsWhereTheyMustBe) {
    Draw(render::kViewSection, {"", 90, 0, 20, {true, 0, 0}}, "section_level_vertical");
    const auto marker = [](int x, int y) {
        int found = 0;
        for (int dx = -2; dx <= 2; ++dx) found += InPanel(x + dx, y) == render::kMarkerColor;
        return found > 0;
    };
    EXPECT_TRUE(marker(60, 88)) << "the left block's bed";
    EXPECT_TRUE(marker(160, 108)) << "the right block's bed";
    EXPECT_FALSE(marker(60, 108));
    EXPECT_FALSE(marker(160, 88));
    EXPECT_FALSE(marker(60, 98)) << "between them";
    scene::scene.marker = {};
}

// On the map of a plane dipping east the ticks stand east of the trace, of a
// plane beyond 90 degrees west of it; the bed crops out on both sides.
TEST(SeparationPanels, TheMapsTicksOnTheHangingWallAndBothOutcrops) {
    for (const int16 dip : {60, 110}) {
        Draw(render::kViewMap, {"", dip, 20, 0, {true, 40, 200}}, "map_ticks_" + std::to_string(dip));
        // The trace: the white column with the most white pixels in the room.
        int trace = 0, most = 0;
        for (int x = 14; x <= 217; ++x) {
            int count = 0;
            for (int y = 26; y <= 170; ++y) count += InPanel(x, y) == kWhite;
            if (count > most) most = count, trace = x;
        }
        ASSERT_GT(most, 20) << dip;
        int east = 0, west = 0, bedEast = 0, bedWest = 0;
        for (int y = 26; y <= 170; ++y) {
            east += InPanel(trace + 4, y) == kWhite;
            west += InPanel(trace - 4, y) == kWhite;
            for (int x = 14; x <= 217; ++x) {
                if (InPanel(x, y) != render::kMarkerColor) continue;
                (x > trace ? bedEast : bedWest) += 1;
            }
        }
        EXPECT_EQ(east > 0, dip < 90) << dip;
        EXPECT_EQ(west > 0, dip > 90) << dip;
        EXPECT_GT(bedEast, 0) << dip;
        EXPECT_GT(bedWest, 0) << dip;
    }
    scene::scene.marker = {};
}

}  // namespace
