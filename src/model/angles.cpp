// Angles of the fault model: a segment's inclination on the screen, and the rake of net slip.
#include "model/angles.hpp"

#include <algorithm>
#include <cstdlib>

namespace model {

int16 MeasureAngle(Real x1, Real y1, Real x2, Real y2) {
    const Real u = y2 - y1;
    const Real v = x2 - x1;
    if (u == 0) return 0;
    if (v == 0) return 90;
    Real a = atan(u / v) * k180 / kPi;
    if (a > 0) {
        a = k180 - a;
    } else {
        a = fabs(a);
    }
    return RoundToInt16(a);
}

int16 RakeOfNetSlip(int16 strikeSlip, int16 dipSlip) {
    if (dipSlip == 0) return 0;
    if (strikeSlip == 0) return 90;
    const Ext u = std::abs(int{dipSlip});
    const Ext v = std::abs(int{strikeSlip});
    const Real a = atan2(u, v) * k180 / kPi;
    // Both parts are there: the rake is neither that of pure strike slip nor
    // that of pure dip slip, however small one part is beside the other.
    return std::clamp<int16>(RoundToInt16(a), 1, 89);
}

}  // namespace model
