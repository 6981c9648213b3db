// The full description of a movement, formed line by line in place.
#include "model/description.hpp"

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "lang/text.hpp"
#include "model/angles.hpp"
#include "model/classify.hpp"

namespace model {

namespace {

constexpr int16 kVertical = 90;
constexpr int16 kThrustDip = 45;        // a reverse fault dipping this much or less is a thrust
constexpr int16 kPureStrikeBand = 10;   // rakes up to this are named by the strike-slip part alone
constexpr int16 kPureDipBand = 80;      // rakes from this on by the dip-slip part alone
constexpr int16 kStrikeFirstBand = 45;  // from this rake on the strike sense comes first in the name
constexpr char kDegreeSign = '\xF8';    // code page 437

// One line of the description, filled in place. "*" in a text stands for the
// degree sign, as in the help pages. Marked texts are written in the
// description's language; the rest (figures, signs) as they are.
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
    LineWriter& operator<<(lang::Text text) { return *this << lang::TranslateInto(d_.language, text.english); }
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
        // In UTF-8 a character's continuation bytes go with it.
        const bool continues = d_.language != lang::Language::en && (static_cast<unsigned char>(c) & 0xC0) == 0x80;
        if (!continues) ++characters_;
        byte& length = d_.lengths[row_];
        if (characters_ > kDescriptionColumns || length >= d_.text[row_].size()) {
            d_.cut = true;
            return;
        }
        d_.text[row_][length++] = c;
    }
    Description& d_;
    std::size_t row_;
    int characters_ = 0;
};

// A figure with one decimal, rounded half to even: "28.3".
struct Tenths {
    std::int64_t tenths;
};
Tenths OneDecimal(Ext value) { return {RoundToInt64(fabs(value) * Ext(10))}; }
LineWriter& operator<<(LineWriter& line, Tenths t) {
    // TRANSLATORS: the decimal separator of the figures.
    return line << t.tenths / 10 << lang::Tr(".") << t.tenths % 10;
}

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
        s.dip = HangingWallGoesDown(dipAngle, dipSlip) ? DipSense::normal : trueDip <= kThrustDip ? DipSense::thrust : DipSense::reverse;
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

lang::Text DipWord(DipSense s) {
    switch (s) {
        case DipSense::normal: return lang::Tr("normal");
        case DipSense::reverse: return lang::Tr("reverse");
        case DipSense::thrust: return lang::Tr("thrust");
        case DipSense::none: break;
    }
    return {};
}
lang::Text StrikePlainWord(StrikeSense s) { return s == StrikeSense::right ? lang::Tr("dextral") : lang::Tr("sinistral"); }

// The names, whole, so that each language can word them its own way: by the
// dip sense (none, normal, reverse, thrust) and the strike sense (none,
// right, left), with the larger part last where both are named.
// TRANSLATORS: the names of Rickard (1972): the part named last is the larger one.
constexpr lang::Text kNames[4][3] = {
    {{}, lang::Tr("right-slip fault"), lang::Tr("left-slip fault")},
    {lang::Tr("normal-slip fault"), lang::Tr("normal-right-slip fault"), lang::Tr("normal-left-slip fault")},
    {lang::Tr("reverse-slip fault"), lang::Tr("reverse-right-slip fault"), lang::Tr("reverse-left-slip fault")},
    {lang::Tr("thrust-slip fault"), lang::Tr("thrust-right-slip fault"), lang::Tr("thrust-left-slip fault")},
};
// The same with the strike part last: right-normal and so on.
constexpr lang::Text kStrikeFirstNames[4][3] = {
    {{}, {}, {}},
    {{}, lang::Tr("right-normal-slip fault"), lang::Tr("left-normal-slip fault")},
    {{}, lang::Tr("right-reverse-slip fault"), lang::Tr("left-reverse-slip fault")},
    {{}, lang::Tr("right-thrust-slip fault"), lang::Tr("left-thrust-slip fault")},
};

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
        const auto dip = static_cast<std::size_t>(n.dip ? s.dip : DipSense::none);
        const auto strike = static_cast<std::size_t>(n.strike ? s.strike : StrikeSense::none);
        line << lang::Tr("Name: ") << (n.dip && n.strike && n.strikeFirst ? kStrikeFirstNames : kNames)[dip][strike];
    }
    {
        LineWriter line(d);
        line << "(";
        if (n.dip) line << DipWord(s.dip) << (n.strike ? ", " : "");
        if (n.strike) line << StrikePlainWord(s.strike);
        line << ")";
    }
    if (vertical && n.dip) LineWriter(d) << lang::Tr("(vertical: normal and reverse do not strictly apply)");
}

void WriteDip(Description& d, int16 dipAngle, int16 trueDip) {
    if (dipAngle == kVertical) {
        LineWriter(d) << lang::Tr("Dip of the plane: ") << int{dipAngle} << lang::Tr("*, vertical");
    } else if (dipAngle < kVertical) {
        LineWriter(d) << lang::Tr("Dip of the plane: ") << int{dipAngle} << lang::Tr("* towards the right block");
    } else {
        LineWriter(d) << lang::Tr("Dip of the plane: ") << int{trueDip} << lang::Tr("* towards the left block");
        LineWriter(d) << lang::Tr("(set as ") << int{dipAngle} << lang::Tr("*: the plane leans over the right block)");
    }
}

}  // namespace

Description DescribeFault(int16 dipAngle, int16 strikeSlip, int16 dipSlip, lang::Language language) {
    Description d;
    d.language = language;
    const int16 trueDip = dipAngle <= kVertical ? dipAngle : Checked<int16>(180 - dipAngle);
    LineWriter(d) << lang::Tr("FULL DESCRIPTION OF THE FAULT");
    LineWriter(d) << "";
    WriteDip(d, dipAngle, trueDip);
    if (strikeSlip == 0 && dipSlip == 0) {
        LineWriter(d) << lang::Tr("No movement yet.");
        return d;
    }

    const int s = std::abs(int{strikeSlip});
    const int u = std::abs(int{dipSlip});
    {
        LineWriter line(d);
        line << lang::Tr("Strike slip: ");
        if (s == 0) line << lang::Tr("none");
        else line << s << lang::Tr(" units, right block ") << (strikeSlip < 0 ? lang::Tr("towards you") : lang::Tr("away from you"));
    }
    {
        LineWriter line(d);
        line << lang::Tr("Dip slip: ");
        if (u == 0) line << lang::Tr("none");
        else line << u << lang::Tr(" units, right block ") << (dipSlip > 0 ? lang::Tr("down the plane") : lang::Tr("up the plane"));
    }

    const Ext squares = Ext(std::int64_t{s} * s + std::int64_t{u} * u);  // exact
    LineWriter(d) << lang::Tr("Net slip: ") << OneDecimal(sqrt(squares)) << lang::Tr(" units");

    const int16 rake = RakeOfNetSlip(strikeSlip, dipSlip);
    const Senses senses = SensesOf(dipAngle, trueDip, strikeSlip, dipSlip);
    LineWriter(d) << lang::Tr("Rake (pitch): ") << int{rake} << lang::Tr("* from the strike");
    LineWriter(d) << lang::Tr("Rake, -180* to 180*: ") << SignedRake(senses, rake) << "*";
    LineWriter(d) << lang::Tr("(hanging wall's slip; strike with the dip on its right)");

    const Ext dipRadians = Ext(trueDip) * kPi / k180;
    LineWriter(d) << lang::Tr("Throw: ") << OneDecimal(Ext(u) * sin(dipRadians)) << lang::Tr(" units   Heave: ")
                  << OneDecimal(Ext(u) * cos(dipRadians)) << lang::Tr(" units");
    LineWriter(d) << lang::Tr("(the beds are level: throw = stratigraphic separation)");

    WriteName(d, senses, rake, dipAngle == kVertical);
    return d;
}

}  // namespace model
