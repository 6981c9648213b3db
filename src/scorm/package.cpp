// --scorm: the web page's site, a launch page and a manifest, zipped and
// written at once into the output folder.
#include "scorm/package.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "base/files.hpp"
#include "base/quote.hpp"
#include "platform/whole_file.hpp"

namespace scorm {

namespace {

// The site's files besides the page itself: the program, its scripts, its texts.
constexpr std::string_view kSiteMarks[] = {"index.html", "faultblock.wasm"};
// The service worker keeps a site for offline use; a package served by a
// platform has no use for one, and the page registers none there.
constexpr std::string_view kLeftOut = "sw.js";
constexpr std::size_t kLargestFile = std::size_t{64} << 20;

bool IsSite(const std::string& dir) {
    return std::all_of(std::begin(kSiteMarks), std::end(kSiteMarks), [&](std::string_view mark) {
        return base::files::IsRegularFile(dir + "/" + std::string(mark));
    });
}

// The site's regular files, by name within it, in byte order.
bool ListSite(const std::string& dir, std::vector<std::string>& names, std::string& error) {
    std::error_code failure;
    std::filesystem::recursive_directory_iterator walk(dir, failure);
    for (; !failure && walk != std::filesystem::recursive_directory_iterator(); walk.increment(failure)) {
        if (!walk->is_regular_file(failure) || failure) continue;
        const std::string name = walk->path().lexically_relative(dir).generic_string();
        if (name != kLeftOut) names.push_back(name);
    }
    if (failure) {
        error = "cannot read the site " + base::Escaped(dir, base::kWhole) + ": " + failure.message();
        return false;
    }
    std::sort(names.begin(), names.end());
    return true;
}

bool ReadFile(const std::string& path, std::string& bytes, std::string& error) {
    int fd = -1;
    if (!base::files::OpenRegular(path, path, fd, error)) return false;
    std::string reason;
    const bool read = base::files::ReadWhole(fd, kLargestFile, bytes, reason);
    base::files::Close(fd);
    if (!read || bytes.size() > kLargestFile) {
        error = "cannot read " + base::Escaped(path, base::kWhole) + ": " + (read ? "larger than 64 MiB" : reason);
        return false;
    }
    return true;
}

// The entries in the zip's order: the manifest first, then every file by name.
bool GatherEntries(const Package& package, const std::string& site, std::vector<Entry>& entries,
                   std::string& error) {
    std::vector<std::string> names;
    if (!ListSite(site, names, error)) return false;
    const std::string title = Title(package);
    entries.push_back({"imsmanifest.xml", {}});
    entries.push_back({"launch.html", LaunchPage(package, title)});
    for (const std::string& name : names) {
        if (name == "launch.html" || name == "imsmanifest.xml") continue;
        Entry entry{name, {}};
        if (!ReadFile(site + "/" + name, entry.bytes, error)) return false;
        entries.push_back(std::move(entry));
    }
    std::sort(entries.begin() + 1, entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });
    std::vector<std::string> files;
    for (std::size_t i = 1; i < entries.size(); ++i) files.push_back(entries[i].name);
    entries.front().bytes = Manifest(package, title, files);
    return true;
}

}  // namespace

bool FindSite(std::string& dir, std::string& error) {
    if (const char* given = std::getenv("FAULTBLOCK_WEB_DIR"); given != nullptr && *given != '\0') {
        dir = given;
        if (IsSite(dir)) return true;
        error = "FAULTBLOCK_WEB_DIR " + base::Escaped(dir, base::kWhole) + " holds no web page (index.html and faultblock.wasm)";
        return false;
    }
    // Installed: beside the program's share folder wherever it was unpacked,
    // then where the build was configured to install it; else the web build
    // beside this one.
    const std::string program = base::files::ProgramDirectory();
    const std::string places[] = {program.empty() ? "" : program + "../share/faultblock/web",
                                  FAULTBLOCK_INSTALLED_WEB_DIR,
                                  program.empty() || *FAULTBLOCK_BUILD_WEB_DIR == '\0' ? "" : program + FAULTBLOCK_BUILD_WEB_DIR};
    std::string looked;
    for (const std::string& place : places) {
        if (place.empty()) continue;
        if (IsSite(place)) {
            dir = place;
            return true;
        }
        looked += (looked.empty() ? "" : ", ") + base::Escaped(place, base::kWhole);
    }
    error = "no web page to package in " + looked + ": make it (make web), or name its folder in FAULTBLOCK_WEB_DIR";
    return false;
}

int WritePackage(const Package& package, const std::string& outputDir) {
    std::string site, error, zip;
    std::vector<Entry> entries;
    const std::string path = (outputDir.back() == '/' ? outputDir : outputDir + "/") + FileName(package);
    const bool written = FindSite(site, error) && GatherEntries(package, site, entries, error) &&
                         Zip(entries, zip, error) &&
                         platform::WriteWhole(path, error, [&](std::FILE* stream, std::string&) {
                             return std::fwrite(zip.data(), 1, zip.size(), stream) == zip.size();
                         });
    if (written) return 0;
    if (!error.empty()) std::fprintf(stderr, "faultblock: %s\n", error.c_str());
    return 1;
}

}  // namespace scorm
