// The earthquakes' files read, and --earthquake looked up.
#include "shell/earthquake_file.hpp"

#include <array>
#include <cstdio>

#include "base/files.hpp"
#include "base/quote.hpp"
#include "model/earthquakes.hpp"
#include "modes/focal.hpp"

namespace shell {

namespace {

// Fills modes::earthquakes from the program's own list and then from the user's file, and turns
// the name given with --earthquake into a starting mechanism. The own list is optional: a place
// that has no usable one is passed over and the next is tried. A user's file that cannot be read
// or parsed ends the preparation with a message instead. The name is looked up last, so it can
// match a row from either source.
constexpr std::string_view kDataFileName = "earthquakes.txt";
constexpr std::size_t kMostBytes = 64 * 1024;

// As the help file: the current directory, beside the program, the data
// directory of the installation it runs from, the configured data directory.
std::array<std::string, 4> DataFilePlaces() {
    // The program's directory is joined to the name without a separator, so it has to end in one.
    // When it is unknown, places 1 and 2 stay empty and ReadShippedList skips them.
    const std::string name(kDataFileName);
    const std::string exeDir = base::files::ProgramDirectory();
    std::array<std::string, 4> places{name, {}, {}, std::string(FAULTBLOCK_DATA_DIR) + "/" + name};
    if (!exeDir.empty()) {
        places[1] = exeDir + name;
        places[2] = exeDir + FAULTBLOCK_DATA_DIR_FROM_BIN "/" + name;
    }
    return places;
}

bool ReadFile(const std::string& path, std::string& text, std::string& error) {
    int fd = -1;
    if (!base::files::OpenRegular(path, "the earthquakes' file", fd, error)) return false;
    std::string reason;
    const bool read = base::files::ReadWhole(fd, kMostBytes, text, reason);
    // Closed before the result is looked at, so that a failed read gives the descriptor back too.
    base::files::Close(fd);
    if (!read) {
        error = "cannot read it: " + reason;
        return false;
    }
    // A text of 65536 bytes passes this test; one more byte is refused as longer than 64 KiB.
    if (text.size() > kMostBytes) {
        error = "longer than " + std::to_string(kMostBytes / 1024) + " KiB";
        return false;
    }
    return true;
}

// The program's own list: the first place that has it. A missing one leaves
// the list empty (F4 then offers typing a mechanism only).
bool ReadShippedList(std::string& where) {
    for (const std::string& place : DataFilePlaces()) {
        if (place.empty() || !base::files::IsRegularFile(place)) continue;
        std::string text, error;
        if (!ReadFile(place, text, error)) continue;
        // Parsed into a list of its own and copied over only when the whole text was good, so a
        // bad line leaves no rows behind when the search goes on.
        model::EarthquakeList list;
        if (!model::ReadEarthquakes(text, list, error)) {
            std::fprintf(stderr, "faultblock: %s: %s\n", base::Escaped(place, base::kWhole).c_str(), error.c_str());
            continue;
        }
        modes::earthquakes = list;
        where = place;
        return true;
    }
    return false;
}

}  // namespace

bool PrepareEarthquakes(Options& options, std::string& error) {
    // Emptied first, so the result does not depend on an earlier call.
    modes::earthquakes = {};
    std::string where;
    const bool shipped = ReadShippedList(where);
    if (!options.mechanismsFile.empty()) {
        std::string text;
        if (!ReadFile(options.mechanismsFile, text, error)) {
            error = "--mechanisms " + base::Escaped(options.mechanismsFile, base::kWhole) + ": " + error;
            return false;
        }
        if (!model::ReadEarthquakes(text, modes::earthquakes, error)) {
            error = "--mechanisms " + base::Escaped(options.mechanismsFile, base::kWhole) + ", " + error;
            return false;
        }
    }
    if (options.earthquake.empty()) return true;
    const model::Matches found = model::MatchEarthquakes(modes::earthquakes, options.earthquake);
    if (found.count != 1) {
        std::string names;
        // With no match the message lists every name there is; with several, just the matching
        // rows, whose indexes are in found.rows.
        const std::size_t shown = found.count == 0 ? modes::earthquakes.count : found.count;
        for (std::size_t i = 0; i < shown; ++i) {
            const std::size_t row = found.count == 0 ? i : found.rows[i];
            names += (i == 0 ? "" : "; ") + std::string(modes::earthquakes.rows[row].name.View());
        }
        // Tested before the no-match case, which would otherwise end in an empty list of names.
        if (modes::earthquakes.count == 0) {
            error = "--earthquake: no list of earthquakes was found" +
                    std::string(shipped ? "" : " (earthquakes.txt, beside the help file)");
        } else if (found.count == 0) {
            error = "--earthquake: no earthquake is named " + base::Quoted(options.earthquake) + "; the list has " + names;
        } else {
            error = "--earthquake: " + base::Quoted(options.earthquake) + " names more than one: " + names;
        }
        return false;
    }
    options.earthquakeRow = static_cast<int>(found.rows[0]);
    // Takes the place of any mechanism already in the options, which is why CheckOptionsTogether
    // refuses --mechanism beside --earthquake.
    options.mechanism = modes::earthquakes.rows[found.rows[0]].FaultPlane();
    return true;
}

}  // namespace shell
