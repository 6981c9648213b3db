// The Debian package that `make deb` builds: its files, its fields, what
// lintian says of it, and the program run from the unpacked package.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

#include "commands.hpp"

namespace {

using namespace install_test;

// faultblock_<version>_<arch>.deb as `make deb` left it.
fs::path Package() {
    // The closing underscore ends the version: with version 1.2 the prefix is "faultblock_1.2_",
    // which a leftover faultblock_1.2.1_amd64.deb does not match.
    const std::string prefix = "faultblock_" FAULTBLOCK_VERSION "_";
    // With the error code passed in, a missing directory gives an empty loop instead of an
    // exception.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(FAULTBLOCK_DEB_DIR, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(prefix) && name.ends_with(".deb")) return entry.path();
    }
    // Nothing matched, so the path returned names no existing file. The callers' fs::exists
    // assertion then fails and prints where the package was expected.
    return fs::path(FAULTBLOCK_DEB_DIR) / (prefix + "ARCH.deb");
}

// Asked for a single field, dpkg-deb prints its value without the name, and the line's newline
// stays in the result. Exact comparisons therefore end in "\n". Error output is mixed in as well,
// because RunCommand joins the two streams.
std::string Field(const std::string& name) {
    const CommandResult field = RunCommand("dpkg-deb --field " + Quote(Package()) + " " + name);
    EXPECT_EQ(field.exitCode, 0) << field.output;
    return field.output;
}

TEST(Package, HoldsTheInstallLayoutUnderUsr) {
    ASSERT_TRUE(fs::exists(Package())) << Package();
    const CommandResult contents = RunCommand("dpkg-deb --contents " + Quote(Package()));
    ASSERT_EQ(contents.exitCode, 0) << contents.output;
    // The list is checked one way: each path here must be in the package, while further files in
    // it do not fail the test.
    std::vector<std::string> expected = {
        "./usr/bin/faultblock",
        "./usr/share/faultblock/tectoblk.hlp",
        "./usr/share/faultblock/web/index.html",
        "./usr/share/faultblock/web/faultblock.wasm",
        "./usr/share/applications/" + kAppId + ".desktop",
        "./usr/share/metainfo/" + kAppId + ".metainfo.xml",
        "./usr/share/man/man1/faultblock.1.gz",
        "./usr/share/doc/faultblock/copyright",
        "./usr/share/doc/faultblock/changelog.gz",
        "./usr/share/doc/faultblock/README.md.gz",
        "./usr/share/doc/faultblock/docs/DEVELOPING.md.gz",
        "./usr/share/doc/faultblock/docs/screenshot.png",
        "./usr/share/icons/hicolor/scalable/apps/" + kAppId + ".svg",
        "./usr/share/lintian/overrides/faultblock",
    };
    // Size 16, for example, adds ./usr/share/icons/hicolor/16x16/apps/ with the application id and
    // .png.
    for (const int size : kIconSizes) {
        const std::string dir = std::to_string(size) + "x" + std::to_string(size);
        expected.push_back("./usr/share/icons/hicolor/" + dir + "/apps/" + kAppId + ".png");
    }
    // The space before and the newline after tie the match to a whole path at the end of a listing
    // line, so a longer name such as README.md.gz.old does not pass for README.md.gz.
    for (const std::string& path : expected) EXPECT_NE(contents.output.find(" " + path + "\n"), std::string::npos) << path;
    // A package configured with a prefix of /usr/local would show here.
    EXPECT_EQ(contents.output.find("/local/"), std::string::npos) << contents.output;
}

TEST(Package, DeclaresItsLibrariesTheTitleFontAndADescription) {
    ASSERT_TRUE(fs::exists(Package())) << Package();
    const std::string depends = Field("Depends");
    // Substrings are enough, since an entry may carry a version bound after the name, as in "libc6
    // (>= 2.34)".
    for (const char* dependency : {"hershey-fonts-data", "libc6", "libsdl2-2.0-0", "libstdc++6"})
        EXPECT_NE(depends.find(dependency), std::string::npos) << dependency << " in " << depends;
    // The program writes its pictures with its own encoder.
    EXPECT_EQ(depends.find("libpng"), std::string::npos) << depends;
    EXPECT_EQ(Field("Section"), "education\n");
    EXPECT_NE(Field("Maintainer").find('@'), std::string::npos);
    const std::string description = Field("Description");
    // More than three newlines means at least four lines, so a synopsis alone is too short.
    EXPECT_GT(std::count(description.begin(), description.end(), '\n'), 3) << description;
    // What the program does today, and no block it does not move.
    for (const char* words : {"Practice", "worksheets", "stereonet", "German, French and Spanish", "web page"})
        EXPECT_NE(description.find(words), std::string::npos) << words << " in " << description;
    EXPECT_EQ(description.find("hanging wall along"), std::string::npos) << description;
    // No web site set: no Homepage.
    EXPECT_EQ(Field("Homepage"), "\n");
}

// Not an error, a warning, a note or a pedantic remark.
TEST(Package, LintianPedanticSaysNothing) {
    ASSERT_TRUE(fs::exists(Package())) << Package();
    // By --fail-on, tags of these four levels turn into a non-zero exit code; -I makes lintian
    // print the info tags too.
    const CommandResult lintian = RunCommand("lintian -I --pedantic --fail-on error,warning,info,pedantic " + Quote(Package()));
    EXPECT_EQ(lintian.exitCode, 0) << lintian.output;
    // The newline put in front lets a tag on the very first line match like those on later lines,
    // and keeps "E: " in the middle of a line from counting.
    for (const char* tag : {"E: ", "W: ", "I: ", "P: ", "X: "})
        EXPECT_EQ(("\n" + lintian.output).find(std::string("\n") + tag), std::string::npos) << lintian.output;
    std::cout << lintian.output;
}

// The program without the compiler's notes, and the metainfo without the
// fields that need a web site.
TEST(Package, NoCompilerNotesAndNoUrlsWithoutAWebSite) {
    ASSERT_TRUE(fs::exists(Package())) << Package();
    // dpkg -x only unpacks the files into this directory; nothing is installed on the machine.
    const fs::path root = testing_support::ScratchDir("unpacked_sections") / "root";
    ASSERT_EQ(RunCommand("dpkg -x " + Quote(Package()) + " " + Quote(root)).exitCode, 0);
    const CommandResult sections = RunCommand("readelf -S -W " + Quote(root / "usr/bin/faultblock"));
    ASSERT_EQ(sections.exitCode, 0) << sections.output;
    // Finding .text shows that readelf did list the sections, without which the absence of
    // .comment would prove nothing.
    EXPECT_NE(sections.output.find(".text"), std::string::npos) << sections.output;
    EXPECT_EQ(sections.output.find(".comment"), std::string::npos) << sections.output;
    const std::string metainfo = ReadFile(root / "usr/share/metainfo" / (kAppId + ".metainfo.xml"));
    EXPECT_EQ(metainfo.find("<url"), std::string::npos);
    EXPECT_EQ(metainfo.find("<screenshots>"), std::string::npos);
}

// Given a web site, the package's Homepage and the metainfo's homepage and
// screenshot take it, and the metainfo still validates.
TEST(Package, AWebSiteFillsHomepageAndTheScreenshot) {
    const fs::path build = testing_support::ScratchDir("homepage") / "build";
    // Configuring is enough, with no build step: the files read below are all written by CMake
    // while it configures.
    const CommandResult configure =
        RunCommand(Quote(CMAKE_COMMAND) + " -S " + Quote(FAULTBLOCK_SOURCE_DIR) + " -B " + Quote(build) +
                   " -DFAULTBLOCK_HOMEPAGE=https://faultblock.example/ -DFAULTBLOCK_DEB=ON -DFAULTBLOCK_TESTS=OFF"
                   " -DFAULTBLOCK_BENCH=OFF -DCMAKE_INSTALL_PREFIX=/usr");
    ASSERT_EQ(configure.exitCode, 0) << configure.output;
    // The address was given with a trailing slash and is expected without it, so that joining
    // "/docs/screenshot.png" to it below gives a single slash.
    EXPECT_NE(ReadFile(build / "CPackConfig.cmake").find("set(CPACK_DEBIAN_PACKAGE_HOMEPAGE \"https://faultblock.example\")"),
              std::string::npos);
    const fs::path metainfo = build / "generated/desktop" / (kAppId + ".metainfo.xml");
    const std::string text = ReadFile(metainfo);
    EXPECT_NE(text.find("<url type=\"homepage\">https://faultblock.example</url>"), std::string::npos) << text;
    EXPECT_NE(text.find(">https://faultblock.example/docs/screenshot.png</image>"), std::string::npos) << text;
    // With --no-net the checker does not try to fetch the addresses, which lead nowhere.
    const CommandResult validate = RunCommand("appstreamcli validate --pedantic --no-net " + Quote(metainfo));
    EXPECT_EQ(validate.exitCode, 0) << validate.output;
    EXPECT_NE(ReadFile(build / "generated/base/metadata.hpp").find("kHomepage = \"https://faultblock.example\""),
              std::string::npos);
}

TEST(Package, UnpackedItRunsFromAnyDirectoryWithHelpFontAndManualPage) {
    ASSERT_TRUE(fs::exists(Package())) << Package();
    const fs::path root = testing_support::ScratchDir("unpacked") / "root";
    const CommandResult unpack = RunCommand("dpkg -x " + Quote(Package()) + " " + Quote(root));
    ASSERT_EQ(unpack.exitCode, 0) << unpack.output;

    const auto run = RunInstalled("from_package", root / "usr/bin/faultblock");
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    const auto* state = HelpState(run);
    ASSERT_NE(state, nullptr);
    // Help pages are 885 bytes each, counted from 0, so page 1 is bytes 885 to 1769. On a missing
    // or shorter file substr throws, which also fails the test.
    std::string page = ReadFile(root / "usr/share/faultblock/tectoblk.hlp").substr(885, 885);
    EXPECT_EQ((*state)["helpPageBuffer"].text, page);
    // The first run's directory stands in as a graphics directory without the title font, so the
    // two title pictures must differ.
    const auto fallback = RunInstalled("from_package_no_font", root / "usr/bin/faultblock",
                                       {"FAULTBLOCK_GRAPHICS_DIR=" + run.dir.string()});
    EXPECT_NE(ReadFile(run.dir / "title.png"), ReadFile(fallback.dir / "title.png"));

    // The package for a learning platform, made from the site the package carries.
    const fs::path packages = root.parent_path() / "packages";
    // Unsetting FAULTBLOCK_WEB_DIR keeps a value from the caller's environment from replacing the
    // site in the unpacked package.
    const CommandResult scorm = RunCommand("env -u FAULTBLOCK_WEB_DIR " + Quote(root / "usr/bin/faultblock") +
                                           " --scorm 42 --output " + Quote(packages));
    EXPECT_EQ(scorm.exitCode, 0) << scorm.output;
    // A zip archive stores its entries' names uncompressed, so a plain search of the bytes finds
    // the file.
    EXPECT_NE(ReadFile(packages / "faultblock-42-en.zip").find("faultblock.wasm"), std::string::npos);

    const CommandResult man =
        RunCommand("zcat " + Quote(root / "usr/share/man/man1/faultblock.1.gz") + " | groff -man -ww -z");
    // The exit code of a pipeline is that of its last command, groff. A failing zcat shows in the
    // output instead, which holds the errors of both and must be empty.
    EXPECT_EQ(man.exitCode, 0);
    EXPECT_EQ(man.output, "");
}

}  // namespace
