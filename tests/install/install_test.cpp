// `make install` into a staging directory (DESTDIR): the installed program
// runs from anywhere, the installed files pass their checkers, the icons are
// what they claim, and uninstall takes back exactly what was installed.
#include <gtest/gtest.h>

#include <algorithm>

#include <set>

#include "commands.hpp"
#include "gfx/graph.hpp"
#include "platform/window_icon.hpp"

namespace {

using namespace install_test;

// The configured prefix as the installed tree sees it. InstallInto maps it below a staging
// directory, so the tests write nothing at the prefix itself.
const fs::path kPrefix = FAULTBLOCK_INSTALL_PREFIX;

// Installs the build into DESTDIR=stage and returns the prefix inside it.
fs::path InstallInto(const fs::path& stage) {
    // Files left by an earlier run would otherwise satisfy the existence checks even if the
    // install had stopped writing them.
    fs::remove_all(stage);
    const CommandResult install =
        RunCommand("DESTDIR=" + Quote(stage) + " " + Quote(CMAKE_COMMAND) + " --install " + Quote(FAULTBLOCK_BUILD_DIR));
    // A function that returns a value can't use ASSERT, so after a failed install the path is
    // still returned and the callers' own checks stop the test.
    EXPECT_EQ(install.exitCode, 0) << install.output;
    // relative_path drops the leading slash. Joining an absolute path with / would discard stage,
    // whereas /usr/local becomes stage/usr/local.
    return stage / kPrefix.relative_path();
}

// Shares one staged install among its tests, because SetUpTestSuite runs once before the first of
// them. Changes to the stage persist: the help file overwritten in one test stays so for the
// others, which therefore must not rely on its text.
class Installed : public ::testing::Test {
protected:
    static void SetUpTestSuite() { prefix_ = InstallInto(testing_support::ScratchDir("install") / "stage"); }
    static fs::path prefix_;
};
fs::path Installed::prefix_;

TEST_F(Installed, RunFromAnotherDirectoryItFindsItsHelpPagesAndTheTitleFont) {
    // A marked help file proves that the staged copy is the one read.
    const fs::path help = prefix_ / "share/faultblock/tectoblk.hlp";
    ASSERT_TRUE(fs::exists(help));
    // Five pages of 885 bytes, 4425 in all, so that page 1, counted from 0, lies wholly inside at
    // bytes 885 to 1769.
    const std::string marked(5 * 885, 'M');
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // program starts.
    std::ofstream(help, std::ios::binary) << marked;

    const auto run = RunInstalled("installed", prefix_ / "bin/faultblock");
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    const auto* state = HelpState(run);
    ASSERT_NE(state, nullptr);
    EXPECT_TRUE((*state)["helpFileOpen"].boolean);
    EXPECT_EQ((*state)["helpPage"].Int(), 1);
    EXPECT_EQ((*state)["helpPageBuffer"].text, marked.substr(885, 885));

    // The title in the triplex font from the default graphics directory, as
    // the build's own program draws it, and not the 8x8 stand-in.
    const auto built = RunInstalled("built", FAULTBLOCK_BINARY);
    const auto fallback = RunInstalled("no_font", prefix_ / "bin/faultblock",
                                       {"FAULTBLOCK_GRAPHICS_DIR=" + run.dir.string()});
    const auto title = ReadFile(run.dir / "title.png");
    // ReadFile gives an empty string for a missing file, so two missing pictures would compare
    // equal below.
    ASSERT_FALSE(title.empty());
    EXPECT_EQ(title, ReadFile(built.dir / "title.png"));
    EXPECT_NE(title, ReadFile(fallback.dir / "title.png"));
}

TEST_F(Installed, TheDesktopEntryMetadataAndManualPagePassTheirCheckers) {
    // Each checker says nothing, or only that all is well; the manual page
    // at the terminal's usual 80 columns too.
    const struct {
        std::string file, checker, said;
    } cases[] = {
        {"share/applications/" + kAppId + ".desktop", "desktop-file-validate", ""},
        {"share/metainfo/" + kAppId + ".metainfo.xml", "appstreamcli validate --pedantic --no-net",
         " Validation was successful.\n"},
        {"share/man/man1/faultblock.1", "groff -man -ww -z", ""},
        {"share/man/man1/faultblock.1", "groff -man -Tutf8 -ww -z -rLL=78n", ""},
    };
    for (const auto& c : cases) {
        const fs::path file = prefix_ / c.file;
        ASSERT_TRUE(fs::exists(file)) << file;
        const CommandResult check = RunCommand(c.checker + " " + Quote(file));
        EXPECT_EQ(check.exitCode, 0) << c.checker << ": " << check.output;
        // One line, after the checker's tick mark (a "?" in the C locale).
        if (c.said.empty()) EXPECT_EQ(check.output, "") << c.checker;
        else EXPECT_TRUE(check.output.ends_with(c.said) && check.output.find('\n') + 1 == check.output.size())
            << c.checker << ": " << check.output;
    }
    for (const char* doc : {"LICENSE", "README.md", "docs/DEVELOPING.md", "docs/screenshot.png"})
        EXPECT_TRUE(fs::exists(prefix_ / "share/doc/faultblock" / doc)) << doc;
}

TEST_F(Installed, TheIconsAreTheSizesTheyClaimAndTheLargeOnesAreThe64Enlarged) {
    std::vector<RgbaPicture> icons;
    for (const int size : kIconSizes) {
        const std::string dir = std::to_string(size) + "x" + std::to_string(size);
        icons.push_back(ReadRgba(prefix_ / "share/icons/hicolor" / dir / "apps" / (kAppId + ".png")));
        const RgbaPicture& icon = icons.back();
        ASSERT_EQ(icon.width, size) << dir;
        ASSERT_EQ(icon.height, size) << dir;
        std::set<std::uint32_t> colours;
        int opaque = 0;
        for (const std::uint32_t p : icon.pixels) {
            opaque += (p >> 24) == 0xFF;
            colours.insert(p);
        }
        EXPECT_GT(opaque, size * size / 3) << dir;
        EXPECT_LT(opaque, size * size) << dir << ": the corners are transparent";
        EXPECT_GE(colours.size(), 5u) << dir;
    }
    const auto sized = [&](int size) -> const RgbaPicture& {
        return icons[static_cast<std::size_t>(std::find(kIconSizes.begin(), kIconSizes.end(), size) - kIconSizes.begin())];
    };
    const RgbaPicture& icon64 = sized(64);
    for (const int factor : {2, 4}) {
        const RgbaPicture& big = sized(64 * factor);
        int differing = 0;
        for (int y = 0; y < big.height; ++y) {
            for (int x = 0; x < big.width; ++x) differing += big.At(x, y) != icon64.At(x / factor, y / factor);
        }
        EXPECT_EQ(differing, 0) << "factor " << factor;
    }
    // The window icon built into the program is the same picture.
    int differing = 0;
    for (int i = 0; i < platform::kWindowIconSize * platform::kWindowIconSize; ++i) {
        const std::uint8_t index = platform::kWindowIcon[static_cast<std::size_t>(i)];
        const std::uint32_t expected =
            index == platform::kWindowIconTransparent ? 0u : 0xFF000000u | gfx::kEgaPalette[index];
        const std::uint32_t actual = icon64.pixels[static_cast<std::size_t>(i)];
        differing += (actual >> 24 == 0 ? 0u : actual) != expected;
    }
    EXPECT_EQ(differing, 0);

    // The scalable icon: the same polygons, for any size.
    const std::string svg = ReadFile(prefix_ / "share/icons/hicolor/scalable/apps" / (kAppId + ".svg"));
    EXPECT_TRUE(svg.starts_with("<?xml")) << svg;
    EXPECT_NE(svg.find("<svg xmlns=\"http://www.w3.org/2000/svg\""), std::string::npos) << svg;
    EXPECT_NE(svg.find("<polygon "), std::string::npos) << svg;
}

TEST(Uninstall, RemovesEveryFileTheInstallWroteAndNothingElse) {
    const fs::path stage = testing_support::ScratchDir("uninstall") / "stage";
    const fs::path prefix = InstallInto(stage);
    ASSERT_TRUE(fs::exists(prefix / "bin/faultblock"));
    // Placed in a directory the install also writes to, so removing that whole directory would be
    // noticed.
    const fs::path foreign = prefix / "share/applications/other.desktop";
    std::ofstream(foreign) << "[Desktop Entry]\n";

    const CommandResult uninstall = RunCommand("DESTDIR=" + Quote(stage) + " " + Quote(CMAKE_COMMAND) + " --build " +
                                        Quote(FAULTBLOCK_BUILD_DIR) + " --target uninstall");
    EXPECT_EQ(uninstall.exitCode, 0) << uninstall.output;
    std::vector<std::string> left;
    for (const auto& entry : fs::recursive_directory_iterator(stage)) {
        // Directories are skipped here. The walk starts at the stage, so a file left outside the
        // prefix would be listed too, with a path starting in "..".
        if (!entry.is_directory()) left.push_back(fs::relative(entry.path(), prefix).string());
    }
    EXPECT_EQ(left, std::vector<std::string>{"share/applications/other.desktop"});
    EXPECT_FALSE(fs::exists(prefix / "share/faultblock"));
}

}  // namespace
