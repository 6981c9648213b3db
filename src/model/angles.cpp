#include "model/angles.hpp"

#include <cmath>

#include "input/services.hpp"
#include "scene/scene.hpp"

namespace model {

namespace {

int16 Abs(int16 value) { return Checked<int16>(value < 0 ? -value : value); }

}  // namespace

int16 MeasureAngle(Real x1, Real y1, Real x2, Real y2) {
    const Real u = y2 - y1;
    const Real v = x2 - x1;
    if (u == 0) return 0;
    if (v == 0) return 90;
    Real a = std::atan(u / v) * k180 / kPi;
    if (a > 0) {
        a = k180 - a;
    } else {
        a = std::fabs(a.value());
    }
    return RoundToInt16(a);
}

int16 MeasureRake(Real x1, Real y1, Real x2, Real y2) {
    int16 r = MeasureAngle(x1, y1, x2, y2);
    if (r >= 0 && r <= 90) {
        r = Checked<int16>(180 - (r + 90));
    } else if (r > 90) {
        r = Checked<int16>((180 - r) + 90);
    }
    const auto& s = scene::scene;
    if (s.dipSlip != 0) {
        r = Abs(Checked<int16>(r - Checked<int16>(s.dipAngle - 45)));
        input::Beep();
    }
    return r;
}

int16 FoldRake(int16 rawRake) {
    int16 rake = Abs(Checked<int16>(rawRake - 45));
    if (rake > 90) rake = Checked<int16>(180 - rake);
    return rake;
}

}  // namespace model
