// Naming the fault: its classes, the names of the blocks, the lines of the report.
#include "model/classify.hpp"

#include <array>
#include <charconv>
#include <string_view>

#include "lang/text.hpp"
#include "model/naming.hpp"

namespace model {

namespace {

constexpr lang::Text kNoFaultingText = lang::Tr("There is No FAULTING in this case !");
constexpr lang::Text kRakePrefix = lang::Tr("Rake of net slip: ");
constexpr std::string_view kDegreeSign = "\xF8";  // code page 437
constexpr lang::Text kGeometricPrefix = lang::Tr("According to geometrical classification  Fault is ");
constexpr lang::Text kGeneticPrefix = lang::Tr("According to genetic classification  Fault is ");
// TRANSLATORS: ends the genetic line after the class's name; where the name needs no word after it, a single space.
constexpr lang::Text kFaultSuffix = lang::Tr(" Fault");
// TRANSLATORS: a block's name on its face; too wide for one line it breaks at its first blank, or at a soft hyphen (U+00AD) in it.
constexpr lang::Text kHangingWall = lang::Tr("HANGING WALL"), kFootwall = lang::Tr("FOOTWALL");

// Appends to a report line, cutting what does not fit.
void Append(ReportLine& line, std::string_view part) {
    for (char c : part) {
        if (line.length < line.chars.size()) line.chars[line.length++] = c;
    }
}

void Append(ReportLine& line, int16 number) {
    std::array<char, 8> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
    Append(line, std::string_view(digits.data(), static_cast<std::size_t>(end - digits.data())));
}

}  // namespace

BlockNames NamesOfBlocks(int16 dip) {
    if (OverturnedFault(dip)) return {kHangingWall, kFootwall};
    return {kFootwall, kHangingWall};
}

scene::FaultClasses ClassifyFault(int16 dip, int16 strikeSlip, int16 dipSlip) {
    const MovementName name = NameMovement(dip, strikeSlip, dipSlip);
    return {name.geometric, name.genetic};
}

FaultReport ReportLines(const MovementName& name) {
    FaultReport report;
    if (name.geometric == kNoFaulting) {
        Append(report.lines[0], kNoFaultingText);
        report.count = 1;
        return report;
    }
    const lang::Text geometric = geometricClassNames[name.geometric];
    const lang::Text genetic = geneticClassNames[name.genetic];
    Append(report.lines[0], kRakePrefix);
    Append(report.lines[0], name.rake);
    Append(report.lines[0], kDegreeSign);
    Append(report.lines[1], kGeometricPrefix);
    Append(report.lines[1], geometric);
    Append(report.lines[2], kGeneticPrefix);
    if (name.geometric == kDiagonalSlip) {
        // Both senses, the larger part first, as the full description names it.
        Append(report.lines[2], ClassWords(name));
    } else {
        Append(report.lines[2], genetic);
        Append(report.lines[2], kFaultSuffix);
    }
    report.count = 3;
    return report;
}

}  // namespace model
