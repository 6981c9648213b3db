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
    const std::string prefix = "faultblock_" FAULTBLOCK_VERSION "_";
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(FAULTBLOCK_DEB_DIR, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(prefix) && name.ends_with(".deb")) return entry.path();
    }
    return fs::path(FAULTBLOCK_DEB_DIR) / (prefix + "ARCH.deb");
}

std::string Field(const std::string& name) {
    const CommandResult field = RunCommand("dpkg-deb --field " + Quote(Package()) + " " + name);
    EXPECT_EQ(field.exitCode, 0) << field.output;
    return field.output;
}

TEST(Package, HoldsTheInstallLayoutUnderUsr) {
    ASSERT_TRUE(fs::exists(Package())) << Package();
    const CommandResult contents = RunCommand("dpkg-deb --contents " + Quote(Package()));
    ASSERT_EQ(contents.exitCode, 0) << contents.output;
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
    };
    for (const int size : kIconSizes) {
        const std::string dir = std::to_string(size) + "x" + std::to_string(size);
        expected.push_back("./usr/share/icons/hicolor/" + dir + "/apps/" + kAppId + ".png");
    }
    for (const std::string& path : expected) EXPECT_NE(contents.output.find(" " + path + "\n"), std::string::npos) << path;
    EXPECT_EQ(contents.output.find("/local/"), std::string::npos) << contents.output;
}

TEST(Package, DeclaresItsLibrariesTheTitleFontAndADescription) {
    ASSERT_TRUE(fs::exists(Package())) << Package();
    const std::string depends = Field("Depends");
    for (const char* dependency : {"hershey-fonts-data", "libc6", "libsdl2-2.0-0", "libstdc++6"})
        EXPECT_NE(depends.find(dependency), std::string::npos) << dependency << " in " << depends;
    // The program writes its pictures with its own encoder.
    EXPECT_EQ(depends.find("libpng"), std::string::npos) << depends;
    EXPECT_EQ(Field("Section"), "education\n");
    EXPECT_NE(Field("Maintainer").find('@'), std::string::npos);
    const std::string description = Field("Description");
    EXPECT_GT(std::count(description.begin(), description.end(), '\n'), 3) << description;
}

TEST(Package, LintianFindsNoErrors) {
    ASSERT_TRUE(fs::exists(Package())) << Package();
    const CommandResult lintian = RunCommand("lintian --fail-on error " + Quote(Package()));
    EXPECT_EQ(lintian.exitCode, 0) << lintian.output;
    EXPECT_EQ(lintian.output.find("\nE: "), std::string::npos) << lintian.output;
    std::cout << lintian.output;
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
    std::string page = ReadFile(root / "usr/share/faultblock/tectoblk.hlp").substr(885, 885);
    EXPECT_EQ((*state)["helpPageBuffer"].text, page);
    const auto fallback = RunInstalled("from_package_no_font", root / "usr/bin/faultblock",
                                       {"FAULTBLOCK_GRAPHICS_DIR=" + run.dir.string()});
    EXPECT_NE(ReadFile(run.dir / "title.png"), ReadFile(fallback.dir / "title.png"));

    // The package for a learning platform, made from the site the package carries.
    const fs::path packages = root.parent_path() / "packages";
    const CommandResult scorm = RunCommand("env -u FAULTBLOCK_WEB_DIR " + Quote(root / "usr/bin/faultblock") +
                                           " --scorm 42 --output " + Quote(packages));
    EXPECT_EQ(scorm.exitCode, 0) << scorm.output;
    EXPECT_NE(ReadFile(packages / "faultblock-42-en.zip").find("faultblock.wasm"), std::string::npos);

    const CommandResult man =
        RunCommand("zcat " + Quote(root / "usr/share/man/man1/faultblock.1.gz") + " | groff -man -ww -z");
    EXPECT_EQ(man.exitCode, 0);
    EXPECT_EQ(man.output, "");
}

}  // namespace
