// Naming the fault the user has made, and the report of it.
#include "model/classify.hpp"

#include <array>
#include <charconv>
#include <string_view>

#include "gfx/graph.hpp"
#include "scene/scene.hpp"

namespace model {

namespace {

constexpr std::string_view kNoFaultingText = "There is No FAULTING in this case !";
constexpr std::string_view kRakePrefix = "Rake Of Net Slip - ";
constexpr std::string_view kDegreeSign = "\xF8";  // code page 437
constexpr std::string_view kGeometricPrefix = "According to geometrical classification  Fault is ";
constexpr std::string_view kGeneticPrefix = "According to genetic classification  Fault is ";
constexpr std::string_view kFaultSuffix = " Fault";
constexpr int kLineSpacing = 20;
constexpr std::string_view kHangingWall = "HANGING WALL", kFootwall = "FOOTWALL";
constexpr std::string_view kBlockA = "BLOCK A", kBlockB = "BLOCK B";

// A text assembled in place, without allocation.
class Line {
public:
    Line& operator<<(std::string_view part) {
        for (char c : part) {
            if (length_ < buffer_.size()) buffer_[length_++] = c;
        }
        return *this;
    }
    Line& operator<<(int16 number) {
        std::array<char, 8> digits{};
        const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
        return *this << std::string_view(digits.data(), static_cast<std::size_t>(end - digits.data()));
    }
    std::string_view text() const { return {buffer_.data(), length_}; }

private:
    std::array<char, 96> buffer_{};
    std::size_t length_ = 0;
};

}  // namespace

bool OverturnedFault() { return scene::scene.dipAngle > 90; }

BlockNames NamesOfBlocks() {
    constexpr int16 kVertical = 90;
    if (scene::scene.dipAngle == kVertical) return {kBlockA, kBlockB};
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

void ShowFaultReport(int16 x, int16 y, byte colour) {
    const auto& s = scene::scene;
    gfx::setcolor(colour);
    if (s.classGeometric == kNoFaulting) {
        gfx::outtextxy(x, y, kNoFaultingText);
        return;
    }
    Line rake;
    rake << kRakePrefix << s.rakeAngle << kDegreeSign;
    Line geometric;
    geometric << kGeometricPrefix << geometricClassNames[s.classGeometric];
    Line genetic;
    genetic << kGeneticPrefix << geneticClassNames[s.classGenetic] << kFaultSuffix;

    gfx::outtextxy(x, y, rake.text());
    gfx::outtextxy(x, Checked<int16>(y + kLineSpacing), geometric.text());
    gfx::outtextxy(x, Checked<int16>(y + 2 * kLineSpacing), genetic.text());
}

}  // namespace model
