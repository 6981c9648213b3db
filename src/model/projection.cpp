// Turning an amount of movement along a screen direction into pixel offsets.
#include "model/projection.hpp"

namespace model {

void ProjectSlip(Real angle, int16 amount, int16& xPart, int16& yPart) {
    const Real rad = angle * kPi / k180;
    const Ext length = amount;
    xPart = RoundToInt16(length * sin(rad));
    yPart = RoundToInt16(length * cos(rad));
}

}  // namespace model
