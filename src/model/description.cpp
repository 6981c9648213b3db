// The full description of a movement, formed line by line in place.
#include "model/description.hpp"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "lang/text.hpp"
#include "model/angles.hpp"
#include "model/classify.hpp"
#include "model/naming.hpp"
#include "model/dip.hpp"
#include "model/marker_bed.hpp"

namespace model {

namespace {

constexpr int16 kVertical = 90;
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
    LineWriter& operator<<(lang::Text text) {
        return *this << lang::TranslateInto(d_.language, text.english, text.context);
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

// The rake -180..180 of the hanging wall's slip relative to the footwall,
// counted in the plane from the strike taken so that the plane dips to its
// right: 0 left-lateral, 180 right-lateral, -90 normal, 90 reverse. From the
// rake 0..90 shown, so that the two never disagree.
int SignedRake(const MovementName& n) {
    const bool right = n.strike == StrikeSense::right;
    const int alongStrike = right ? 180 - n.rake : n.rake;
    if (n.dip == DipSense::none) return right ? 180 : 0;
    if (n.strike == StrikeSense::none) return n.dip == DipSense::normal ? -90 : 90;
    return n.dip == DipSense::normal ? -alongStrike : alongStrike;
}

// The dip sense as the names word it: 0 none, 1 normal, 2 reverse, 3 thrust.
std::size_t DipIndex(const MovementName& n) {
    switch (n.dip) {
        case DipSense::none: return 0;
        case DipSense::normal: return 1;
        case DipSense::reverse: return n.thrust ? 3 : 2;
    }
    return 0;
}
std::size_t StrikeIndex(const MovementName& n) { return static_cast<std::size_t>(n.strike); }  // 0 none, 1 right, 2 left

constexpr lang::Text kDipWords[4] = {{}, lang::Tr("normal"), lang::Tr("reverse"), lang::Tr("thrust")};
constexpr lang::Text kStrikePlainWords[3] = {{}, lang::Tr("dextral"), lang::Tr("sinistral")};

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
// The same with the strike part first: the dip-slip part is the larger.
constexpr lang::Text kStrikeFirstNames[4][3] = {
    {{}, {}, {}},
    {{}, lang::Tr("right-normal-slip fault"), lang::Tr("left-normal-slip fault")},
    {{}, lang::Tr("right-reverse-slip fault"), lang::Tr("left-reverse-slip fault")},
    {{}, lang::Tr("right-thrust-slip fault"), lang::Tr("left-thrust-slip fault")},
};
// Where the rake lies within 10 degrees of one part's direction, the name of
// that part alone, and the small other part said after it.
// TRANSLATORS: a pure name of Rickard (1972) and the small other part of the slip, which that name leaves out.
constexpr lang::Text kSmallDipPartNames[4][3] = {
    {{}, {}, {}},
    {{}, lang::Tr("right-slip fault with a small normal part"), lang::Tr("left-slip fault with a small normal part")},
    {{}, lang::Tr("right-slip fault with a small reverse part"), lang::Tr("left-slip fault with a small reverse part")},
    {{}, lang::Tr("right-slip fault with a small thrust part"), lang::Tr("left-slip fault with a small thrust part")},
};
constexpr lang::Text kSmallStrikePartNames[4][3] = {
    {{}, {}, {}},
    {{}, lang::Tr("normal-slip fault with a small right-slip part"), lang::Tr("normal-slip fault with a small left-slip part")},
    {{}, lang::Tr("reverse-slip fault with a small right-slip part"), lang::Tr("reverse-slip fault with a small left-slip part")},
    {{}, lang::Tr("thrust-slip fault with a small right-slip part"), lang::Tr("thrust-slip fault with a small left-slip part")},
};

// The name of the movement: a pure name for a movement with one part; for a
// diagonal slip the compound name with the larger part last, or the larger
// part's pure name with the small other part after it.
lang::Text NameOf(const MovementName& n) {
    const std::size_t dip = DipIndex(n), strike = StrikeIndex(n);
    if (!n.Diagonal()) return kNames[dip][strike];
    if (n.otherSmall) return (n.larger == Part::strike ? kSmallDipPartNames : kSmallStrikePartNames)[dip][strike];
    return (n.larger == Part::dip ? kStrikeFirstNames : kNames)[dip][strike];
}

void WriteName(Description& d, const MovementName& n, bool vertical) {
    LineWriter(d) << lang::Tr("Name: ") << NameOf(n);
    {
        LineWriter line(d);
        const bool dip = n.dip != DipSense::none, strike = n.strike != StrikeSense::none;
        line << "(";
        if (dip) line << kDipWords[DipIndex(n)] << (strike ? ", " : "");
        if (strike) line << kStrikePlainWords[StrikeIndex(n)];
        line << ")";
    }
    if (vertical && n.dip != DipSense::none) LineWriter(d) << lang::Tr("(vertical: normal and reverse do not strictly apply)");
}

// After a count of units: one unit, or several.
lang::Text UnitsOfRightBlock(int count) {
    return count == 1 ? lang::Tr(" unit, right block ") : lang::Tr(" units, right block ");
}

// A whole number of degrees as three digits: "005".
struct Bearing {
    int degrees;
};
LineWriter& operator<<(LineWriter& line, Bearing b) {
    const int d = ((b.degrees % 360) + 360) % 360;
    return line << (d < 100 ? "0" : "") << (d < 10 ? "0" : "") << d;
}

// strike/dip/rake: "122*/42*/109*".
LineWriter& operator<<(LineWriter& line, const Mechanism& m) {
    return line << Bearing{m.strike} << "*/" << int{m.dip} << "*/" << int{m.rake} << "*";
}
LineWriter& operator<<(LineWriter& line, const Axis& a) { return line << Bearing{a.trend} << "*/" << int{a.plunge} << "*"; }

// The fault's vectors in the true orientation.
FocalVectors VectorsOf(int16 dipAngle, int16 strikeSlip, int16 dipSlip, const FocalFrame* focal) {
    if (focal != nullptr && focal->exact) return focal->fault;
    return VectorsOfScene(dipAngle, strikeSlip, dipSlip, focal != nullptr ? focal->strike : int16{0});
}

void WriteNodalPlanes(Description& d, const FocalVectors& fault) {
    const FocalVectors auxiliary = AuxiliaryOf(fault);
    LineWriter(d) << lang::Tr("Fault plane (strike/dip/rake): ") << RoundedPlane(AnglesOfPlane(fault));
    LineWriter(d) << lang::Tr("Auxiliary plane (strike/dip/rake): ") << RoundedPlane(AnglesOfPlane(auxiliary));
    LineWriter(d) << lang::Tr("P axis (trend/plunge): ") << AxisOf(PressureOf(fault)) << lang::Tr("   T axis: ")
                  << AxisOf(TensionOf(fault));
}

void WriteDip(Description& d, int16 dipAngle, int16 trueDip, const FocalFrame* focal) {
    if (focal != nullptr && SideOfDip(dipAngle) != DipSide::vertical) {
        // The true direction of the dip: the frame's east, or west beyond 90.
        const int across = SideOfDip(dipAngle) == DipSide::towardsRight ? 90 : 270;
        LineWriter(d) << lang::Tr("Dip of the plane: ") << int{trueDip} << lang::Tr("* towards ")
                      << Bearing{focal->strike + across} << "*";
        if (SideOfDip(dipAngle) == DipSide::towardsLeft) {
            LineWriter(d) << lang::Tr("(set as ") << int{dipAngle} << lang::Tr("*: the plane leans over the right block)");
        }
        return;
    }
    switch (SideOfDip(dipAngle)) {
        case DipSide::vertical:
            LineWriter(d) << lang::Tr("Dip of the plane: ") << int{trueDip} << lang::Tr("*, vertical");
            break;
        case DipSide::towardsRight:
            LineWriter(d) << lang::Tr("Dip of the plane: ") << int{trueDip} << lang::Tr("* towards the right block");
            break;
        case DipSide::towardsLeft:
            LineWriter(d) << lang::Tr("Dip of the plane: ") << int{trueDip} << lang::Tr("* towards the left block");
            LineWriter(d) << lang::Tr("(set as ") << int{dipAngle} << lang::Tr("*: the plane leans over the right block)");
            break;
    }
}

lang::Text MapSenseWords(MapSense sense) {
    switch (sense) {
        case MapSense::none: return lang::Tr("no separation on the map");
        case MapSense::left: return lang::Tr("apparent left separation");
        case MapSense::right: return lang::Tr("apparent right separation");
    }
    return {};
}

lang::Text SectionSenseWords(SectionSense sense) {
    switch (sense) {
        case SectionSense::none: return lang::Tr("no separation in the section");
        case SectionSense::normal: return lang::Tr("apparent normal separation");
        case SectionSense::reverse: return lang::Tr("apparent reverse separation");
    }
    return {};
}

// The marker bed's lines: its attitude, what the map and the section show of
// it, and which is the movement and which only the separation.
// The dip direction in the map's geography: the frame's strike north, or the mechanism's.
void WriteMarker(Description& d, const scene::MarkerSetting& marker, int16 dipAngle, int16 strikeSlip, int16 dipSlip,
                 const MovementName* name, int frameStrike) {
    {
        LineWriter line(d);
        line << lang::Tr("Marker bed: dip ") << int{marker.dip} << "*";
        if (marker.dip != 0) {
            std::array<char, 8> direction{};
            std::snprintf(direction.data(), direction.size(), "%03d", ((marker.dipDirection + frameStrike) % 360 + 360) % 360);
            line << lang::Tr(" towards ") << std::string_view(direction.data()) << "*";
        }
    }
    if (name == nullptr) return;
    const Separations s = SeparationsOf(marker, dipAngle, strikeSlip, dipSlip);
    const MapSense map = MapSenseOf(s);
    const SectionSense section = SectionSenseOf(s, dipAngle);
    {
        LineWriter line(d);
        // TRANSLATORS: the map's line of the full description: "Map: apparent left separation 12.3 units".
        line << lang::Tr("Map: ");
        if (!s.onMap) line << lang::Tr("no separation (the bed is level)");
        else line << MapSenseWords(map) << " " << OneDecimal(s.strike) << lang::Tr(" units");
    }
    {
        LineWriter line(d);
        line << lang::Tr("Section: ") << SectionSenseWords(section);
        if (s.alongDip) line << " " << OneDecimal(s.dip) << lang::Tr(" units");
    }
    LineWriter(d) << lang::Tr("Vertical separation in the section: ") << OneDecimal(s.vertical) << lang::Tr(" units");
    {
        // The movement's senses, as the name's line in brackets gives them.
        LineWriter line(d);
        const bool dip = name->dip != DipSense::none, strike = name->strike != StrikeSense::none;
        // TRANSLATORS: before the movement's senses ("normal, dextral"), as against the separations the next line names.
        line << lang::Tr("The slip: ");
        if (dip) line << kDipWords[DipIndex(*name)] << (strike ? ", " : "");
        if (strike) line << kStrikePlainWords[StrikeIndex(*name)];
    }
    {
        LineWriter line(d);
        line << lang::Tr("Only separations: map ");
        switch (map) {
            case MapSense::none: line << lang::Tr("none"); break;
            case MapSense::left: line << kStrikePlainWords[2]; break;
            case MapSense::right: line << kStrikePlainWords[1]; break;
        }
        line << lang::Tr(", section ");
        switch (section) {
            case SectionSense::none: line << lang::Tr("none"); break;
            case SectionSense::normal: line << kDipWords[1]; break;
            case SectionSense::reverse: line << kDipWords[2]; break;
        }
    }
}

}  // namespace

Description DescribeFault(int16 dipAngle, int16 strikeSlip, int16 dipSlip, lang::Language language,
                          const scene::MarkerSetting& marker, const FocalFrame* focal) {
    Description d;
    d.language = language;
    const int16 trueDip = TrueDip(dipAngle);
    LineWriter(d) << lang::Tr("FULL DESCRIPTION OF THE FAULT");
    LineWriter(d) << "";
    WriteDip(d, dipAngle, trueDip, focal);
    if (strikeSlip == 0 && dipSlip == 0) {
        LineWriter(d) << lang::Tr("No movement yet.");
        if (marker.on) WriteMarker(d, marker, dipAngle, strikeSlip, dipSlip, nullptr, focal != nullptr ? focal->strike : 0);
        return d;
    }

    const int s = std::abs(int{strikeSlip});
    const int u = std::abs(int{dipSlip});
    {
        LineWriter line(d);
        line << lang::Tr("Strike slip: ");
        if (s == 0) line << lang::Tr("none");
        else line << s << UnitsOfRightBlock(s) << (strikeSlip < 0 ? lang::Tr("towards you") : lang::Tr("away from you"));
    }
    {
        LineWriter line(d);
        line << lang::Tr("Dip slip: ");
        if (u == 0) line << lang::Tr("none");
        else line << u << UnitsOfRightBlock(u) << (dipSlip > 0 ? lang::Tr("down the plane") : lang::Tr("up the plane"));
    }

    const Ext squares = Ext(std::int64_t{s} * s + std::int64_t{u} * u);  // exact
    LineWriter(d) << lang::Tr("Net slip: ") << OneDecimal(sqrt(squares)) << lang::Tr(" units");

    const MovementName name = NameMovement(dipAngle, strikeSlip, dipSlip);
    LineWriter(d) << lang::Tr("Rake (pitch): ") << int{name.rake} << lang::Tr("* from the strike");
    {
        LineWriter line(d);
        line << lang::Tr("Rake, -180* to 180*: ") << SignedRake(name) << "*";
        if (focal != nullptr && focal->rakeAsked != SignedRake(name)) {
            line << lang::Tr(" (asked: ") << int{focal->rakeAsked} << "*)";
        }
    }
    LineWriter(d) << lang::Tr("(hanging wall's slip; strike with the dip on its right)");

    const Ext dipRadians = Ext(trueDip) * kPi / k180;
    LineWriter(d) << lang::Tr("Throw: ") << OneDecimal(Ext(u) * sin(dipRadians)) << lang::Tr(" units   Heave: ")
                  << OneDecimal(Ext(u) * cos(dipRadians)) << lang::Tr(" units");
    LineWriter(d) << lang::Tr("(the beds are level: throw = stratigraphic separation)");

    WriteName(d, name, dipAngle == kVertical);
    WriteNodalPlanes(d, VectorsOf(dipAngle, strikeSlip, dipSlip, focal));
    if (marker.on) WriteMarker(d, marker, dipAngle, strikeSlip, dipSlip, &name, focal != nullptr ? focal->strike : 0);
    return d;
}

}  // namespace model
