// Turning an amount of movement along a screen direction into pixel offsets.
#include "model/projection.hpp"

#include <array>
#include <cstdint>

namespace model {

namespace {

// The sine and cosine of the last two angles, by their exact encoding: the
// layout asks for one angle five times in a row, a move step for the strike
// and the dip angle in turn, and each costs a long evaluation.
struct Turned {
    Ext angle;
    bool known = false;
    Ext sine, cosine;
};
std::array<Turned, 2> turned{};
std::size_t oldest = 0;

const Turned& Turn(Real angle) {
    const Ext a = angle.value();
    for (const Turned& t : turned) {
        if (t.known && numbers::SameBits(t.angle, a)) return t;
    }
    Turned& t = turned[oldest];
    oldest = 1 - oldest;
    const Real rad = angle * kPi / k180;
    t = {a, true, sin(rad), cos(rad)};
    return t;
}

}  // namespace

void ProjectSlip(Real angle, int16 amount, int16& xPart, int16& yPart) {
    const Turned& t = Turn(angle);
    const Ext length = amount;
    xPart = RoundToInt16(length * t.sine);
    yPart = RoundToInt16(length * t.cosine);
}

}  // namespace model
