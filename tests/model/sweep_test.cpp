// The model's numbers over the whole domain the program can reach: every
// slip projection (each angle that occurs, amounts -1000..1000), every angle
// measurement (|u|, |v| <= 1707), every rake (slips -1000..1000 each), every
// fault-trace layout (dips 12..110, block sizes 10..250).
//
// Where long double is the x87 extended format, each case is also computed
// the way the program did before it had its own number type, in long double,
// and the Real bit patterns and integers must agree. Everywhere, the digest
// of all results must be the recorded one, so that a machine without an x87
// shows that it computes the same numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

#include "ext_support.hpp"
#include "model/angles.hpp"
#include "model/projection.hpp"
#include "model/trace.hpp"
#include "scene/scene.hpp"
#include "scene_fixture.hpp"
#include "scene_steps.hpp"
#include "x87_reference.hpp"

#if defined(FAULTBLOCK_HAVE_QUADMATH)
#include "quad_reference.hpp"
#endif

namespace model {
namespace {

using testing_support::ExtOf;
using testing_support::kLongDoubleIsExtended;
using testing_support::LongDoubleOf;

// The digest of every result of the sweep, in its order (FNV-1a, 64 bits).
// The tests print it; a change of the domain or of the results' order needs
// the new value recorded here, once the comparison with long double passes.
constexpr std::uint64_t kRecordedDigest = 0x1C8978620D804F45;

constexpr int kMaxAmount = 1000;      // the move mode's bound on each slip
constexpr int kMaxDifference = 1707;  // the largest |u| and |v| MeasureAngle is given
constexpr int kMaxRakeSlip = 1000;
constexpr int kMinDip = 12, kMaxDip = 110;
constexpr int kMinSize = 10, kMaxSize = 250;
constexpr int kStrikeLineAngle = 135;

// The angles ProjectSlip is given: the dip complements and the strike line's.
std::vector<int> SlipAngles() {
    std::vector<int> angles;
    for (int dip = kMinDip; dip <= kMaxDip; ++dip) angles.push_back(90 - dip);
    angles.push_back(kStrikeLineAngle);
    return angles;
}

// One case's results as they enter the digest: integers and Reals' 6-byte forms.
struct Outcome {
    std::array<std::uint8_t, 128> bytes{};
    std::size_t size = 0;

    void Int(int value) {
        const auto v = static_cast<std::uint16_t>(value);
        Put(static_cast<std::uint8_t>(v & 0xFF));
        Put(static_cast<std::uint8_t>(v >> 8));
    }
    void Real(const std::array<std::uint8_t, 6>& form) {
        for (const std::uint8_t b : form) Put(b);
    }
    void Put(std::uint8_t b) { bytes.at(size++) = b; }
    bool operator==(const Outcome& other) const {
        return size == other.size && std::equal(bytes.begin(), bytes.begin() + static_cast<long>(size), other.bytes.begin());
    }
};

std::string Hex(const Outcome& o) {
    std::string s;
    char buffer[4];
    for (std::size_t i = 0; i < o.size; ++i) {
        std::snprintf(buffer, sizeof buffer, "%02X", o.bytes[i]);
        s += buffer;
    }
    return s;
}

class Digest {
public:
    void Add(const Outcome& o) {
        for (std::size_t i = 0; i < o.size; ++i) value_ = (value_ ^ o.bytes[i]) * 0x100000001B3ULL;
    }
    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = 0xCBF29CE484222325ULL;
};

// How close a value computed through sin, cos or atan comes to a rounding
// decision, in units of the last place of its 64-bit significand: the fewest
// units it would have to move to round differently.
class Margins {
public:
    // A Real store decides on the 24 dropped bits: at or above the half, up.
    void Store(numbers::Ext v) {
        if (v.IsZero()) return;
        const std::int64_t dropped = static_cast<std::int64_t>(v.Significand() & 0xFFFFFF);
        constexpr std::int64_t kHalf = 0x800000, kWhole = 0x1000000;
        const std::int64_t margin = dropped >= kHalf ? std::min(dropped - kHalf + 1, kWhole + kHalf - dropped)
                                                     : std::min(kHalf - dropped, dropped + kHalf + 1);
        store_ = std::min(store_, margin);
    }
    // Rounding to an integer decides at the halves.
    void Integer(numbers::Ext v) {
        if (v.IsZero()) return;
        const int exponent = v.BiasedExponent() - numbers::Ext::kBias;
        const int fractionBits = 63 - exponent;  // ulps in one unit: 2^fractionBits
        if (fractionBits < 1 || fractionBits > 120) return;
        using numbers::ext_detail::u128;
        const u128 unit = u128{1} << fractionBits;
        const u128 half = unit >> 1;
        const u128 fraction = u128(v.Significand()) & (unit - 1);
        const u128 distance = fraction >= half ? fraction - half : half - fraction;
        integer_ = std::min(integer_, static_cast<std::int64_t>(std::min<u128>(distance, u128{1} << 62)));
    }
    std::int64_t store() const { return store_; }
    std::int64_t integer() const { return integer_; }

private:
    std::int64_t store_ = std::numeric_limits<std::int64_t>::max();
    std::int64_t integer_ = std::numeric_limits<std::int64_t>::max();
};

// ---------------------------------------------------------------------------
// The program: the model's own functions, in the program's number type.

namespace program {

using numbers::Ext;

// sine and cosine: of the angle's radians, as ProjectSlip forms them (for the margins).
Outcome Slip(const Real& angle, int amount, Ext sine, Ext cosine, Margins& margins) {
    int16 x = 0, y = 0;
    ProjectSlip(angle, static_cast<int16>(amount), x, y);
    const Ext length = amount;
    margins.Integer(length * sine);
    margins.Integer(length * cosine);
    Outcome o;
    o.Int(x);
    o.Int(y);
    return o;
}

Outcome Angle(int u, int v, Margins& margins) {
    const int16 degrees = MeasureAngle(0, 0, static_cast<int16>(v), static_cast<int16>(u));
    Outcome o;
    if (u != 0 && v != 0) {
        const Ext a = atan(Ext(u) / Ext(v)) * k180 / kPi;  // MeasureAngle's line, before the store
        margins.Store(a);
        margins.Integer(a);
        o.Real(Real(a).Bytes());
    }
    o.Int(degrees);
    return o;
}

// The rake from the two slips, and the Real it rounds: arctan(|dipSlip| /
// |strikeSlip|) * 180 / pi, as RakeOfNetSlip forms it.
Outcome Rake(int dipSlip, int strikeSlip, Margins& margins) {
    const int16 degrees = RakeOfNetSlip(static_cast<int16>(strikeSlip), static_cast<int16>(dipSlip));
    Outcome o;
    if (dipSlip != 0 && strikeSlip != 0) {
        const Ext a = atan(Ext(std::abs(dipSlip)) / Ext(std::abs(strikeSlip))) * k180 / kPi;
        margins.Store(a);
        margins.Integer(a);
        o.Real(Real(a).Bytes());
    }
    o.Int(degrees);
    return o;
}

// One TraceOffsetAtDepth: the fault line's Reals and the crossing, as it forms them.
void TraceCall(Outcome& o, const Real& theta, int16 baseX, int16 baseY, int16 depth, int16 startDx, int16 width) {
    const int16 px = Checked<int16>(baseX + startDx);
    int16 sx = 0, sy = 0;
    ProjectSlip(theta, depth, sx, sy);
    Real m1, c1, m2, c2;
    LineThroughPoints(px, baseY, Checked<int16>(px + sx), Checked<int16>(baseY + sy), m1, c1);
    const int16 level = Checked<int16>(baseY + depth);
    LineThroughPoints(baseX, level, Checked<int16>(baseX + width), level, m2, c2);
    Real d = m1 - m2;
    if (d == 0) d = OneHundredth();
    const Real x = (c2 - c1) / d;
    o.Real(m1.Bytes());
    o.Real(c1.Bytes());
    o.Real(x.Bytes());
}

Outcome Layout(int dip, int size) {
    model::testing::SetBlocks(static_cast<int16>(size), static_cast<int16>(dip));
    testing_support::LayOutTrace();
    const auto& s = scene::scene;
    Outcome o;
    o.Int(s.faultOffset);
    TraceCall(o, s.dipComplement, s.hangingWallX, s.hangingWallY, s.blockHeight, s.blockWidth, s.blockWidth);
    for (int i = 1; i <= 4; ++i) {
        const scene::BeddingLayer& layer = s.beddingLayers[i];
        o.Int(layer.traceOffset);
        o.Int(layer.depth);
        TraceCall(o, s.dipComplement, s.hangingWallX, s.hangingWallY, layer.depth, layer.anchorX, s.blockWidth);
    }
    return o;
}

}  // namespace program

// ---------------------------------------------------------------------------
// The reference: the same computations as the program made them before, in
// long double on the x87 (the Real store reading the format's bytes).

namespace reference {

using LD = long double;

const LD kPi = static_cast<LD>(0xC90FDAA22168C235ULL) * 0x1p-62L;
const LD kOneTenth = static_cast<LD>(0xCCCCCCCCCCCCCCCDULL) * 0x1p-67L;
const LD k180 = static_cast<LD>(180.0f);
const LD kThree = static_cast<LD>(3.0f);

using x87_reference::Round;
using x87_reference::Store;

// The 6-byte form of a stored value.
std::array<std::uint8_t, 6> Bytes(LD real) {
    std::array<std::uint8_t, 6> bytes{};
    if (real == 0) return bytes;
    std::uint64_t significand = 0;
    std::uint16_t signAndExponent = 0;
    std::memcpy(&significand, &real, 8);
    std::memcpy(&signAndExponent, reinterpret_cast<const unsigned char*>(&real) + 8, 2);
    const std::uint64_t fraction = (significand << 1) >> 25;  // the 39 bits after the integer bit
    bytes[0] = static_cast<std::uint8_t>((signAndExponent & 0x7FFF) - 16383 + 129);
    for (std::size_t i = 0; i < 5; ++i) bytes[i + 1] = static_cast<std::uint8_t>(fraction >> (8 * i));
    if ((signAndExponent & 0x8000) != 0) bytes[5] = static_cast<std::uint8_t>(bytes[5] | 0x80U);
    return bytes;
}

void ProjectSlip(LD angle, int amount, int16& x, int16& y) {
    const LD rad = Store(angle * kPi / k180);
    const LD length = amount;
    x = Round(length * std::sin(rad));
    y = Round(length * std::cos(rad));
}

Outcome Slip(LD angle, int amount) {
    int16 x = 0, y = 0;
    ProjectSlip(angle, amount, x, y);
    Outcome o;
    o.Int(x);
    o.Int(y);
    return o;
}

Outcome Angle(int ui, int vi) {
    const LD u = ui;
    const LD v = vi;
    Outcome o;
    int16 degrees = 0;
    if (u == 0) {
        degrees = 0;
    } else if (v == 0) {
        degrees = 90;
    } else {
        LD a = Store(std::atan(u / v) * k180 / kPi);
        o.Real(Bytes(a));
        a = a > 0 ? Store(k180 - a) : Store(std::fabs(a));
        degrees = Round(a);
    }
    o.Int(degrees);
    return o;
}

Outcome Rake(int dipSlip, int strikeSlip) {
    Outcome o;
    if (dipSlip == 0) {
        o.Int(0);
    } else if (strikeSlip == 0) {
        o.Int(90);
    } else {
        const LD u = std::abs(dipSlip);
        const LD v = std::abs(strikeSlip);
        const LD rake = Store(std::atan(u / v) * k180 / kPi);
        o.Real(Bytes(rake));
        o.Int(std::clamp<int>(Round(rake), 1, 89));  // a diagonal slip's rake is 1..89
    }
    return o;
}

void LineThroughPoints(LD x1, LD y1, LD x2, LD y2, LD& slope, LD& intercept) {
    LD t = Store(y2 - y1);
    if (t == 0) y1 = Store(y1 + kOneTenth);
    t = Store(x2 - x1);
    if (t == 0) {
        x1 = Store(x1 + kOneTenth);
        t = Store(x2 - x1);
    }
    slope = Store((y2 - y1) / t);
    intercept = Store((y1 * x2 - x1 * y2) / t);
}

int16 TraceCall(Outcome& o, LD theta, int baseX, int baseY, int depth, int startDx, int width) {
    const int px = baseX + startDx;
    int16 sx = 0, sy = 0;
    ProjectSlip(theta, depth, sx, sy);
    LD m1, c1, m2, c2;
    LineThroughPoints(px, baseY, px + sx, baseY + sy, m1, c1);
    const int level = baseY + depth;
    LineThroughPoints(baseX, level, baseX + width, level, m2, c2);
    LD d = Store(m1 - m2);
    if (d == 0) d = Store(0.01L);
    const LD x = Store((c2 - c1) / d);
    o.Real(Bytes(m1));
    o.Real(Bytes(c1));
    o.Real(Bytes(x));
    return static_cast<int16>(Round(x) - px);
}

Outcome Layout(int dip, int size) {
    const int hangingWallX = 25 + size, hangingWallY = 150;
    const LD theta = Store(90 - dip);
    Outcome o;
    Outcome calls[5];
    o.Int(TraceCall(calls[0], theta, hangingWallX, hangingWallY, size, size, size));
    for (std::size_t i = 0; i < calls[0].size; ++i) o.Put(calls[0].bytes[i]);
    const int step = Round(size / kThree);
    int depth = 0;
    for (int i = 1; i <= 4; ++i) {
        const int anchorX = hangingWallX + size;
        o.Int(TraceCall(calls[i], theta, hangingWallX, hangingWallY, depth, anchorX, size));
        o.Int(depth);
        for (std::size_t k = 0; k < calls[i].size; ++k) o.Put(calls[i].bytes[k]);
        depth += step;
    }
    return o;
}

}  // namespace reference

// ---------------------------------------------------------------------------
// The sweep

struct SweepResult {
    std::uint64_t digest = 0;
    Margins margins;
    long cases = 0;
    long mismatches = 0;
    std::string closestStore, closestInteger;  // the cases of the smallest margins
};

// Every case in a fixed order; with the reference, each compared as it comes.
SweepResult Sweep(bool compare) {
    SweepResult result;
    Digest digest;
    auto check = [&](auto&& program, auto&& theirs, auto&& describe) {
        const std::int64_t store = result.margins.store(), integer = result.margins.integer();
        const Outcome mine = program();
        if (result.margins.store() < store) result.closestStore = describe();
        if (result.margins.integer() < integer) result.closestInteger = describe();
        digest.Add(mine);
        ++result.cases;
        if (!compare) return;
        const Outcome expected = theirs();
        if (!(mine == expected) && ++result.mismatches <= 10) {
            ADD_FAILURE() << describe() << ": program " << Hex(mine) << ", long double " << Hex(expected);
        }
    };

    for (const int angle : SlipAngles()) {
        const Real real = angle;
        const Real rad = real * kPi / k180;
        const numbers::Ext sine = sin(rad), cosine = cos(rad);
        for (int amount = -kMaxAmount; amount <= kMaxAmount; ++amount) {
            check([&] { return program::Slip(real, amount, sine, cosine, result.margins); }, [&] { return reference::Slip(angle, amount); },
                  [&] { return "ProjectSlip " + std::to_string(angle) + " " + std::to_string(amount); });
        }
    }
    // MeasureAngle depends on u/v only through the quotient (and on u or v
    // being 0): the coprime pairs give every quotient once, with both signs.
    check([&] { return program::Angle(0, 5, result.margins); }, [&] { return reference::Angle(0, 5); }, [] { return "u = 0"; });
    check([&] { return program::Angle(5, 0, result.margins); }, [&] { return reference::Angle(5, 0); }, [] { return "v = 0"; });
    for (int u = 1; u <= kMaxDifference; ++u) {
        for (int v = 1; v <= kMaxDifference; ++v) {
            if (std::gcd(u, v) != 1) continue;
            for (const int sign : {1, -1}) {
                check([&] { return program::Angle(sign * u, v, result.margins); }, [&] { return reference::Angle(sign * u, v); },
                      [&] { return "MeasureAngle " + std::to_string(sign * u) + "/" + std::to_string(v); });
            }
        }
    }
    // The rake depends on the slips through |dipSlip| / |strikeSlip| (or one
    // of them being 0): the coprime pairs give every quotient once.
    for (int dipSlip = 0; dipSlip <= kMaxRakeSlip; ++dipSlip) {
        for (int strikeSlip = 0; strikeSlip <= kMaxRakeSlip; ++strikeSlip) {
            if (std::gcd(dipSlip, strikeSlip) != 1 && !(dipSlip == 0 && strikeSlip == 0)) continue;
            check([&] { return program::Rake(dipSlip, strikeSlip, result.margins); }, [&] { return reference::Rake(dipSlip, strikeSlip); },
                  [&] { return "rake " + std::to_string(dipSlip) + "/" + std::to_string(strikeSlip); });
        }
    }
    for (int dip = kMinDip; dip <= kMaxDip; ++dip) {
        for (int size = kMinSize; size <= kMaxSize; ++size) {
            check([&] { return program::Layout(dip, size); }, [&] { return reference::Layout(dip, size); },
                  [&] { return "layout dip " + std::to_string(dip) + " size " + std::to_string(size); });
        }
    }
    result.digest = digest.value();
    return result;
}

void Report(const SweepResult& r) {
    std::printf("%ld cases, digest 0x%016llX\nsmallest margins: Real store %lld ulp (%s), integer rounding %lld ulp (%s)\n",
                r.cases, static_cast<unsigned long long>(r.digest), static_cast<long long>(r.margins.store()),
                r.closestStore.c_str(), static_cast<long long>(r.margins.integer()), r.closestInteger.c_str());
    ::testing::Test::RecordProperty("digest", std::to_string(r.digest));
    ::testing::Test::RecordProperty("store_margin_ulp", std::to_string(r.margins.store()));
    ::testing::Test::RecordProperty("integer_margin_ulp", std::to_string(r.margins.integer()));
}

TEST(Sweep, DigestOfEveryResultIsTheRecordedOne) {
    const SweepResult r = Sweep(false);
    Report(r);
    EXPECT_EQ(r.digest, kRecordedDigest);
}

TEST(Sweep, EveryResultAsLongDoubleGaveIt) {
    if (!kLongDoubleIsExtended) GTEST_SKIP() << "long double is not the x87 extended format here";
    const SweepResult r = Sweep(true);
    Report(r);
    EXPECT_EQ(r.mismatches, 0);
}

#if defined(FAULTBLOCK_HAVE_QUADMATH)

// Where the quad value decides the rounding beyond doubt, the program's sin,
// cos and atan give that rounding, for every argument the program makes.
TEST(Sweep, FunctionsAreCorrectlyRoundedOverTheDomain) {
    if (!kLongDoubleIsExtended) GTEST_SKIP() << "needs the x87 format to convert from quadruple precision";
    long checked = 0, undecided = 0;
    auto expect = [&](numbers::Ext mine, testing_support::Quad exact, auto&& describe) {
        const numbers::Ext nearest = testing_support::NearestExt(exact);
        if (nearest.IsNaN()) {
            ++undecided;
            return;
        }
        ++checked;
        EXPECT_PRED2(numbers::SameBits, mine, nearest) << describe();
    };
    for (const int angle : SlipAngles()) {
        const Real rad = Real(angle) * kPi / k180;
        expect(sin(rad), sinq(testing_support::QuadOf(rad)), [&] { return "sin at " + std::to_string(angle); });
        expect(cos(rad), cosq(testing_support::QuadOf(rad)), [&] { return "cos at " + std::to_string(angle); });
    }
    // Every quotient of MeasureAngle, and so of the rake too (atan is odd).
    for (int u = 1; u <= kMaxDifference; ++u) {
        for (int v = 1; v <= kMaxDifference; ++v) {
            if (std::gcd(u, v) != 1) continue;
            const numbers::Ext q = numbers::Ext(u) / numbers::Ext(v);
            expect(atan(q), atanq(testing_support::QuadOf(q)), [&] { return "atan " + std::to_string(u) + "/" + std::to_string(v); });
        }
    }
    std::printf("%ld results correctly rounded, %ld too close to a midpoint to decide in 113 bits\n", checked, undecided);
    EXPECT_EQ(undecided, 0);
}

#endif

}  // namespace
}  // namespace model
