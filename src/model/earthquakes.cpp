// Reading lists of earthquakes' focal mechanisms, line by line.
#include "model/earthquakes.hpp"

#include <charconv>
#include <cstdio>

namespace model {

namespace {

// Sizes the array of parts in ReadLine and is the exact count a line must have there.
constexpr std::size_t kFields = 9;
// How far a given plane 2 may lie from plane 1's auxiliary plane: the
// catalogues round each angle to a degree.
constexpr int kPlanesAgreeDegrees = 3;

// The result is a view into the caller's text, valid as long as that text is. Dropping '\r' at the
// end lets lines ending in CR LF read like the others.
std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Refuses a text that does not fit instead of cutting it, and then leaves the field as it was. The
// size goes through an 8-bit cast, so N has to stay at 255 or less.
template <std::size_t N>
bool Keep(std::string_view text, FieldText<N>& field) {
    if (text.size() > N) return false;
    for (std::size_t i = 0; i < text.size(); ++i) field.bytes[i] = text[i];
    field.length = static_cast<std::uint8_t>(text.size());
    return true;
}

// An empty text is no number, and signs are refused.
bool Digits(std::string_view s) {
    for (const char c : s) {
        if (c < '0' || c > '9') return false;
    }
    return !s.empty();
}

// YYYY-MM-DD.
bool IsDate(std::string_view s) {
    // The size is tested first, since substr and the indexes below rely on ten characters. Only
    // the form is tested, not the calendar.
    return s.size() == 10 && Digits(s.substr(0, 4)) && s[4] == '-' && Digits(s.substr(5, 2)) && s[7] == '-' &&
           Digits(s.substr(8, 2));
}

// "plunge/trend" in whole degrees.
bool ReadAxis(std::string_view s, Axis& axis) {
    const std::size_t slash = s.find('/');
    if (slash == std::string_view::npos) return false;
    int plunge = -1, trend = -1;
    const std::string_view a = Trimmed(s.substr(0, slash)), b = Trimmed(s.substr(slash + 1));
    if (!Digits(a) || !Digits(b)) return false;
    std::from_chars(a.data(), a.data() + a.size(), plunge);
    std::from_chars(b.data(), b.data() + b.size(), trend);
    if (plunge > 90 || trend > 360) return false;
    // The text has the plunge first, the Axis the trend first. A trend of 360 becomes 0: "23/360"
    // gives trend 0, plunge 23.
    axis = {static_cast<int16>(trend % 360), static_cast<int16>(plunge)};
    return true;
}

// The angle between two unit vectors taken as lines, in whole degrees.
bool WithinDegrees(Direction a, Direction b, int degrees) {
    Ext s, c;
    SinCosOfWholeDegrees(degrees, s, c);
    // Compares cosines, which grow as the angle shrinks: for 3 degrees the product must reach
    // about 0.9986. The absolute value makes opposite vectors count as the same line.
    return fabs(a.east * b.east + a.north * b.north + a.up * b.up) >= c;
}

// Checks the fields from left to right and stops at the first that fails, with its message in
// reason; e may then be partly filled and must be dropped. The order matters: plane 2 is tested
// against plane 1, and the fault field against plane 2's dip.
bool ReadLine(std::string_view line, Earthquake& e, std::string& reason) {
    std::array<std::string_view, kFields> f{};
    std::size_t count = 0;
    for (;;) {
        const std::size_t bar = line.find('|');
        // Parts past the ninth are counted but not stored, so a line with too many bars is refused
        // below without writing outside f. A bar at the very end adds an empty part.
        if (count < kFields) f[count] = Trimmed(line.substr(0, bar));
        ++count;
        if (bar == std::string_view::npos) break;
        line.remove_prefix(bar + 1);
    }
    if (count != kFields) {
        reason = "a line has nine fields parted by |: name | date | magnitude | plane 1 | plane 2 | fault | P | T | source";
        return false;
    }
    if (f[0].empty() || !Keep(f[0], e.name)) {
        reason = "the name is missing or longer than " + std::to_string(kEarthquakeNameLength) + " bytes";
        return false;
    }
    if (!IsDate(f[1]) || !Keep(f[1], e.date)) {
        reason = "the date is written YYYY-MM-DD, not \"" + std::string(f[1]) + "\"";
        return false;
    }
    // Kept as text: no number is read from it, and an empty one passes.
    if (!Keep(f[2], e.magnitude)) {
        reason = "the magnitude is longer than " + std::to_string(kEarthquakeFieldLength) + " bytes";
        return false;
    }
    const MechanismCheck first = ParseMechanism(f[3], e.planes[0]);
    if (first.problem != MechanismProblem::none) {
        reason = "plane 1: " + MechanismMessage(first, f[3], lang::Language::en, "\u00b0");
        return false;
    }
    const FocalVectors v = VectorsOfPlane(e.planes[0]);
    // Needed even where plane 2 is given, because the message about a plane that does not agree
    // quotes it.
    const Mechanism computed = RoundedPlane(AnglesOfPlane(AuxiliaryOf(v)));
    e.secondComputed = f[4] == "-";
    if (e.secondComputed) {
        e.planes[1] = computed;
    } else {
        // Plane 2 may be too shallow to draw; it is then never the fault.
        MechanismCheck second = ParseMechanism(f[4], e.planes[1]);
        if (second.problem == MechanismProblem::dipTooLow) {
            int strike = 0, dip = 0, rake = 0;
            const std::string text(f[4]);
            // sscanf needs a terminated string, which a view does not promise, hence the copy. A
            // plane reported as too low, such as "200/8/90", is read again here and its problem
            // cleared.
            if (std::sscanf(text.c_str(), "%d/%d/%d", &strike, &dip, &rake) == 3) {
                e.planes[1] = {static_cast<int16>(strike % 360), static_cast<int16>(dip), static_cast<int16>(rake)};
                second.problem = MechanismProblem::none;
            }
        }
        if (second.problem != MechanismProblem::none) {
            reason = "plane 2: " + MechanismMessage(second, f[4], lang::Language::en, "\u00b0");
            return false;
        }
        const FocalVectors w = VectorsOfPlane(e.planes[1]);
        // The two nodal planes swap their vectors: the normal of one is the slip of the other.
        // Both pairs must agree, since one alone would leave the plane free to turn about that
        // line.
        if (!WithinDegrees(w.normal, v.slip, kPlanesAgreeDegrees) || !WithinDegrees(w.slip, v.normal, kPlanesAgreeDegrees)) {
            reason = "plane 2 is not the other nodal plane of plane 1 (that is " + std::to_string(computed.strike) + "/" +
                     std::to_string(computed.dip) + "/" + std::to_string(computed.rake) + ")";
            return false;
        }
    }
    if (f[5] == "1") e.fault = FaultPlaneKnown::first;
    else if (f[5] == "2") e.fault = FaultPlaneKnown::second;
    else if (f[5] == "both") e.fault = FaultPlaneKnown::both;
    else if (f[5] == "?") e.fault = FaultPlaneKnown::unknown;
    else {
        reason = "the fault is 1, 2, both or ?, not \"" + std::string(f[5]) + "\"";
        return false;
    }
    // A shallow plane 2 passes above but cannot be the one fault plane. This also catches a
    // computed plane 2, which ParseMechanism has not seen.
    if (e.fault == FaultPlaneKnown::second && e.planes[1].dip < kLowestDip) {
        reason = "plane 2, the fault, dips below 12\u00b0 and cannot be drawn: " + std::to_string(e.planes[1].dip);
        return false;
    }
    // One axis given is enough to require both: "23/110" with "-" fails, as "-" has no slash.
    e.hasAxes = f[6] != "-" || f[7] != "-";
    if (e.hasAxes && (!ReadAxis(f[6], e.pressure) || !ReadAxis(f[7], e.tension))) {
        reason = "P and T are plunge/trend in whole degrees, or both -";
        return false;
    }
    if (f[8].empty() || !Keep(f[8], e.source)) {
        reason = "the source is missing or longer than " + std::to_string(kEarthquakeSourceLength) + " bytes";
        return false;
    }
    return true;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
bool WordCharacter(char c) {
    // Bytes with the high bit set count as letters, so a UTF-8 letter does not split a word. Lower
    // leaves them alone, so case is ignored for A to Z only.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || (c & 0x80) != 0;
}

// Whether the name has the word (case aside) as one of its words.
bool HasWord(std::string_view name, std::string_view word) {
    for (std::size_t i = 0; i < name.size();) {
        if (!WordCharacter(name[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < name.size() && WordCharacter(name[end])) ++end;
        // Whole words only: "land" is not found in "Landers", 4 bytes against 7.
        if (end - i == word.size()) {
            bool same = true;
            for (std::size_t k = 0; k < word.size() && same; ++k) same = Lower(name[i + k]) == Lower(word[k]);
            if (same) return true;
        }
        i = end;
    }
    return false;
}

}  // namespace

// Appends to whatever the list already holds. On failure it stops at that line, and the rows read
// before it stay in the list.
bool ReadEarthquakes(std::string_view text, EarthquakeList& list, std::string& error) {
    int number = 0;
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        const std::string_view line = Trimmed(text.substr(0, newline));
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        // Counted before blank lines and # lines are skipped, so the number in a message is the
        // line's place in the text.
        ++number;
        if (line.empty() || line.front() == '#') continue;
        if (list.count >= list.rows.size()) {
            error = "line " + std::to_string(number) + ": more than " + std::to_string(kMostEarthquakes) + " earthquakes";
            return false;
        }
        Earthquake e;
        std::string reason;
        if (!ReadLine(line, e, reason)) {
            error = "line " + std::to_string(number) + ": " + reason;
            return false;
        }
        list.rows[list.count++] = e;
    }
    return true;
}

// Gives the indexes of the rows, in list order, whose names have every one of the words, in
// whatever order.
Matches MatchEarthquakes(const EarthquakeList& list, std::string_view words) {
    Matches m;
    for (std::size_t row = 0; row < list.count; ++row) {
        bool all = true, any = false;
        std::string_view rest = words;
        while (!rest.empty() && all) {
            std::size_t i = 0;
            while (i < rest.size() && !WordCharacter(rest[i])) ++i;
            std::size_t end = i;
            while (end < rest.size() && WordCharacter(rest[end])) ++end;
            // Separators at the end of the words leave an empty piece, which must not count as a
            // word.
            if (end > i) {
                any = true;
                all = HasWord(list.rows[row].name.View(), rest.substr(i, end - i));
            }
            rest.remove_prefix(end);
        }
        // Without the test of any, a search with no word in it would match every row, as all
        // starts true.
        if (all && any) m.rows[m.count++] = row;
    }
    return m;
}

}  // namespace model
