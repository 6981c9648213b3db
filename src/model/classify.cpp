// Naming the fault: its classes, the names of the blocks, the lines of the report.
#include "model/classify.hpp"

#include <array>
#include <charconv>
#include <string_view>

#include "scene/scene.hpp"

namespace model {

namespace {

constexpr std::string_view kNoFaultingText = "There is No FAULTING in this case !";
constexpr std::string_view kRakePrefix = "Rake Of Net Slip - ";
constexpr std::string_view kDegreeSign = "\xF8";  // code page 437
constexpr std::string_view kGeometricPrefix = "According to geometrical classification  Fault is ";
constexpr std::string_view kGeneticPrefix = "According to genetic classification  Fault is ";
constexpr std::string_view kFaultSuffix = " Fault";
constexpr std::string_view kHangingWall = "HANGING WALL", kFootwall = "FOOTWALL";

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

bool OverturnedFault() { return scene::scene.dipAngle > 90; }

BlockNames NamesOfBlocks() {
    if (OverturnedFault()) return {kHangingWall, kFootwall};
    return {kFootwall, kHangingWall};
}

void ClassifyFault(byte& geometric, byte& genetic) {
    const auto& s = scene::scene;
    geometric = kNoFaulting;
    genetic = kNoFaulting;
    if (s.strikeSlip != 0) geometric = kStrikeSlip;
    if (s.dipSlip != 0 && s.strikeSlip == 0) geometric = kDipSlip;
    if (s.dipSlip != 0 && s.strikeSlip != 0) geometric = kDiagonalSlip;
    if (s.dipSlip == 0) {
        if (s.strikeSlip < 0) genetic = kRightSlip;
        if (s.strikeSlip > 0) genetic = kLeftSlip;
    } else {
        // Down moves the right-hand block down the plane; beyond 90 degrees
        // that block is the footwall, and the hanging wall goes up relative to it.
        const bool hangingWallGoesDown = (s.dipSlip > 0) != OverturnedFault();
        genetic = hangingWallGoesDown ? kNormal : kReverse;
    }
}

FaultReport ReportLines(byte classGeometric, byte classGenetic, int16 rakeAngle) {
    FaultReport report;
    if (classGeometric == kNoFaulting) {
        Append(report.lines[0], kNoFaultingText);
        report.count = 1;
        return report;
    }
    Append(report.lines[0], kRakePrefix);
    Append(report.lines[0], rakeAngle);
    Append(report.lines[0], kDegreeSign);
    Append(report.lines[1], kGeometricPrefix);
    Append(report.lines[1], geometricClassNames[classGeometric]);
    Append(report.lines[2], kGeneticPrefix);
    Append(report.lines[2], geneticClassNames[classGenetic]);
    Append(report.lines[2], kFaultSuffix);
    report.count = 3;
    return report;
}

}  // namespace model
