// The full description of a movement, formed line by line in place.
#include "model/description.hpp"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "model/angles.hpp"

namespace model {

namespace {

constexpr int16 kVertical = 90;
constexpr int16 kThrustDip = 45;        // a reverse fault dipping this much or less is a thrust
constexpr int16 kPureStrikeBand = 10;   // rakes up to this are named by the strike-slip part alone
constexpr int16 kPureDipBand = 80;      // rakes from this on by the dip-slip part alone
constexpr int16 kStrikeFirstBand = 45;  // from this rake on the strike sense comes first in the name
constexpr char kDegreeSign = '\xF8';    // code page 437

// One line of the description, filled in place. "*" in a text stands for the
// degree sign, as in the help pages.
class LineWriter {
public:
    LineWriter(Description& d) : d_(d), row_(static_cast<std::size_t>(d.count)) {}
    ~LineWriter() {
        if (row_ < d_.text.size()) ++d_.count;
    }
    LineWriter(const LineWriter&) = delete;
    LineWriter& operator=(const LineWriter&) = delete;

    LineWriter& operator<<(std::string_view part) {
        for (const char c : part) Put(c == '*' ? kDegreeSign : c);
        return *this;
    }
    LineWriter& operator<<(std::int64_t number) {
        std::array<char, 24> digits{};
        const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
        for (const char* p = digits.data(); p != end; ++p) Put(*p);
        return *this;
    }
    LineWriter& operator<<(int number) { return *this << std::int64_t{number}; }

private:
    void Put(char c) {
        if (row_ >= d_.text.size()) return;
        byte& length = d_.lengths[row_];
        if (length < kDescriptionColumns) d_.text[row_][length++] = c;
    }
    Description& d_;
    std::size_t row_;
};

// A figure with one decimal, rounded half to even: "28.3".
struct Tenths {
    std::int64_t tenths;
};
Tenths OneDecimal(Ext value) { return {RoundToInt64(fabs(value) * Ext(10))}; }
LineWriter& operator<<(LineWriter& line, Tenths t) { return line << t.tenths / 10 << "." << t.tenths % 10; }

enum class DipSense { none, normal, reverse, thrust };
enum class StrikeSense { none, right, left };

struct Senses {
    DipSense dip;
    StrikeSense strike;
};

// The senses of the hanging wall's movement relative to the footwall. Down
// moves the right block down the plane; beyond 90 degrees that block is the
// footwall, so the hanging wall goes up relative to it. Moving the right block
// towards the viewer (Left) is a right slip seen from either block.
Senses SensesOf(int16 dipAngle, int16 trueDip, int16 strikeSlip, int16 dipSlip) {
    Senses s{DipSense::none, StrikeSense::none};
    if (strikeSlip < 0) s.strike = StrikeSense::right;
    if (strikeSlip > 0) s.strike = StrikeSense::left;
    if (dipSlip != 0) {
        const bool hangingWallGoesDown = (dipSlip > 0) != (dipAngle > kVertical);
        s.dip = hangingWallGoesDown ? DipSense::normal : trueDip <= kThrustDip ? DipSense::thrust : DipSense::reverse;
    }
    return s;
}

// The rake -180..180 of the hanging wall's slip relative to the footwall,
// counted in the plane from the strike taken so that the plane dips to its
// right: 0 left-lateral, 180 right-lateral, -90 normal, 90 reverse. From the
// rake 0..90 shown, so that the two never disagree.
int SignedRake(Senses s, int16 rake) {
    const bool right = s.strike == StrikeSense::right;
    const int alongStrike = right ? 180 - rake : rake;
    if (s.dip == DipSense::none) return right ? 180 : 0;
    if (s.strike == StrikeSense::none) return s.dip == DipSense::normal ? -90 : 90;
    return s.dip == DipSense::normal ? -alongStrike : alongStrike;
}

std::string_view DipWord(DipSense s) {
    switch (s) {
        case DipSense::normal: return "normal";
        case DipSense::reverse: return "reverse";
        case DipSense::thrust: return "thrust";
        case DipSense::none: break;
    }
    return {};
}
std::string_view StrikeWord(StrikeSense s) { return s == StrikeSense::right ? "right" : "left"; }
std::string_view StrikePlainWord(StrikeSense s) { return s == StrikeSense::right ? "dextral" : "sinistral"; }

// Which parts the name has, by the rake shown: the pure names near 0 and 90,
// compound names between them.
struct NameParts {
    bool dip, strike, strikeFirst;
};
NameParts PartsOfName(Senses s, int16 rake) {
    const bool dip = s.dip != DipSense::none && rake > kPureStrikeBand;
    const bool strike = s.strike != StrikeSense::none && rake < kPureDipBand;
    return {dip, strike, rake >= kStrikeFirstBand};
}

void WriteName(Description& d, Senses s, int16 rake, bool vertical) {
    const NameParts n = PartsOfName(s, rake);
    {
        LineWriter line(d);
        line << "Name: ";
        if (n.dip && n.strike) {
            line << (n.strikeFirst ? StrikeWord(s.strike) : DipWord(s.dip)) << "-"
                 << (n.strikeFirst ? DipWord(s.dip) : StrikeWord(s.strike));
        } else {
            line << (n.dip ? DipWord(s.dip) : StrikeWord(s.strike));
        }
        line << "-slip fault";
    }
    {
        LineWriter line(d);
        line << "(";
        if (n.dip) line << DipWord(s.dip) << (n.strike ? ", " : "");
        if (n.strike) line << StrikePlainWord(s.strike);
        line << ")";
    }
    if (vertical && n.dip) LineWriter(d) << "(vertical: normal and reverse do not strictly apply)";
}

void WriteDip(Description& d, int16 dipAngle, int16 trueDip) {
    if (dipAngle == kVertical) {
        LineWriter(d) << "Dip of the plane: " << int{dipAngle} << "*, vertical";
    } else if (dipAngle < kVertical) {
        LineWriter(d) << "Dip of the plane: " << int{dipAngle} << "* towards the right block";
    } else {
        LineWriter(d) << "Dip of the plane: " << int{trueDip} << "* towards the left block";
        LineWriter(d) << "(set as " << int{dipAngle} << "*: the plane leans over the right block)";
    }
}

}  // namespace

Description DescribeFault(int16 dipAngle, int16 strikeSlip, int16 dipSlip) {
    Description d;
    const int16 trueDip = dipAngle <= kVertical ? dipAngle : Checked<int16>(180 - dipAngle);
    LineWriter(d) << "FULL DESCRIPTION OF THE FAULT";
    LineWriter(d) << "";
    WriteDip(d, dipAngle, trueDip);
    if (strikeSlip == 0 && dipSlip == 0) {
        LineWriter(d) << "No movement yet.";
        return d;
    }

    const int s = std::abs(int{strikeSlip});
    const int u = std::abs(int{dipSlip});
    {
        LineWriter line(d);
        line << "Strike slip: ";
        if (s == 0) line << "none";
        else line << s << " units, right block " << (strikeSlip < 0 ? "towards you" : "away from you");
    }
    {
        LineWriter line(d);
        line << "Dip slip: ";
        if (u == 0) line << "none";
        else line << u << " units, right block " << (dipSlip > 0 ? "down the plane" : "up the plane");
    }

    const Ext squares = Ext(std::int64_t{s} * s + std::int64_t{u} * u);  // exact
    LineWriter(d) << "Net slip: " << OneDecimal(sqrt(squares)) << " units";

    const int16 rake = RakeOfNetSlip(strikeSlip, dipSlip);
    const Senses senses = SensesOf(dipAngle, trueDip, strikeSlip, dipSlip);
    LineWriter(d) << "Rake (pitch): " << int{rake} << "* from the strike";
    LineWriter(d) << "Rake, -180* to 180*: " << SignedRake(senses, rake) << "*";
    LineWriter(d) << "(hanging wall's slip; strike with the dip on its right)";

    const Ext dipRadians = Ext(trueDip) * kPi / k180;
    LineWriter(d) << "Throw: " << OneDecimal(Ext(u) * sin(dipRadians)) << " units   Heave: "
                  << OneDecimal(Ext(u) * cos(dipRadians)) << " units";
    LineWriter(d) << "(the beds are level: throw = stratigraphic separation)";

    WriteName(d, senses, rake, dipAngle == kVertical);
    return d;
}

}  // namespace model
