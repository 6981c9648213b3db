// Lists of earthquakes' focal mechanisms, as the program's data file and a
// user's own file give them: one earthquake a line, nine fields parted by
// "|": name | date | magnitude | nodal plane 1 | nodal plane 2 | fault | P | T | source
// with the planes as strike/dip/rake (plane 2 may be "-": computed), the
// fault 1, 2, "both" or "?" (not known), P and T as plunge/trend as the
// catalogues give them (or "-"). Lines starting with # and blank lines are
// left out. Held in fixed arrays: a list is read once, at the start.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/mechanism.hpp"

namespace model {

inline constexpr std::size_t kEarthquakeNameLength = 48, kEarthquakeFieldLength = 16, kEarthquakeSourceLength = 160;
inline constexpr std::size_t kMostEarthquakes = 24;

// A field of text in place, up to N bytes.
template <std::size_t N>
struct FieldText {
    std::array<char, N> bytes{};
    std::uint8_t length = 0;
    std::string_view View() const { return {bytes.data(), length}; }
};

enum class FaultPlaneKnown : std::uint8_t { unknown, first, second, both };

struct Earthquake {
    FieldText<kEarthquakeNameLength> name;
    FieldText<kEarthquakeFieldLength> date, magnitude;
    std::array<Mechanism, 2> planes{};
    bool secondComputed = false;
    FaultPlaneKnown fault = FaultPlaneKnown::unknown;
    bool hasAxes = false;
    Axis pressure{}, tension{};  // as the catalogue gives them
    FieldText<kEarthquakeSourceLength> source;
    // The plane taken as the fault: the one known, else the first.
    const Mechanism& FaultPlane() const { return planes[fault == FaultPlaneKnown::second ? 1 : 0]; }
};

struct EarthquakeList {
    std::array<Earthquake, kMostEarthquakes> rows{};
    std::size_t count = 0;
};

// Adds the lines of `text` to the list. False at the first wrong line, with
// "LINE N: reason" in error (the caller names the file).
bool ReadEarthquakes(std::string_view text, EarthquakeList& list, std::string& error);

// The rows whose name has `word` as one of its words (letters and digits),
// in any case; whole words each when `word` has several.
struct Matches {
    std::array<std::size_t, kMostEarthquakes> rows{};
    std::size_t count = 0;
};
Matches MatchEarthquakes(const EarthquakeList& list, std::string_view word);

}  // namespace model
