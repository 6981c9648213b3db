#include "model/projection.hpp"

#include <cmath>

namespace model {

void ProjectSlip(Real angle, int16 amount, int16& xPart, int16& yPart) {
    const Real rad = angle * kPi / k180;
    const Ext length = amount;
    xPart = RoundToInt16(length * std::sin(rad.value()));
    yPart = RoundToInt16(length * std::cos(rad.value()));
}

}  // namespace model
