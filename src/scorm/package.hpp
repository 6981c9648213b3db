// A practice set as a package for a learning platform: a zip of the web
// page's site with a launch page that opens the set at once and the manifest
// that the platform reads (one organization, one item, one resource that
// reports its score), for either of the two versions platforms take.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "lang/language.hpp"

namespace scorm {

enum class Version : std::uint8_t { v1p2, v2004 };

struct Package {
    int set = 1;
    Version version = Version::v1p2;
    int mastery = 80;  // the percentage of right tasks that passes
    lang::Language language = lang::Language::en;
};

// "faultblock-SET-LANG.zip".
std::string FileName(const Package& package);

// "Fault practice, set SET" in the package's language (which it chooses).
std::string Title(const Package& package);

// imsmanifest.xml, listing the files (the manifest itself not among them).
std::string Manifest(const Package& package, std::string_view title, std::span<const std::string> files);

// launch.html: opens index.html with the set, the language, the version and
// the mastery score in its address.
std::string LaunchPage(const Package& package, std::string_view title);

// A file of the package: its name inside the zip and its bytes.
struct Entry {
    std::string name;
    std::string bytes;
};

// The zip of the entries, in their order, every one with the same time and
// mode, so that the same entries always give the same bytes. False with a
// one-line message when the zip library fails.
bool Zip(std::span<const Entry> entries, std::string& zip, std::string& error);

// The web page's site to package: FAULTBLOCK_WEB_DIR, else where the program
// is installed to find it, else the site of the build beside it. False with
// a one-line message that says where it looked.
bool FindSite(std::string& dir, std::string& error);

// --scorm: writes faultblock-SET-LANG.zip into the folder through the
// program's file-at-once output; the exit code, a message on failure.
int WritePackage(const Package& package, const std::string& outputDir);

}  // namespace scorm
