// The functions of the extended type, sin, cos and atan, correctly rounded
// from 128-bit fixed-point arithmetic: the series, the constants computed at
// compile time, and the argument reduction.
#include <array>
#include <cstddef>
#include <cstdint>

#include "numbers/ext.hpp"
#include "numbers/ext_kinds.hpp"

namespace numbers {

namespace {

using ext_detail::Kind;
using ext_detail::KindOf;
using ext_detail::Parts;
using ext_detail::Quiet;
using ext_detail::Round;
using ext_detail::Split;
using ext_detail::u128;

}  // namespace

// ---------------------------------------------------------------------------
// Fixed-point arithmetic for the functions. Q127: an unsigned 128-bit integer
// standing for itself times 2^-127, values in [0, 2).

namespace {

constexpr u128 kOne = u128{1} << 127;

// floor(a * b / 2^128) and floor(a * b / 2^127) (the latter for products below 2).
constexpr void Multiply(u128 a, u128 b, u128& high, u128& low) {
    const u128 a0 = static_cast<std::uint64_t>(a), a1 = a >> 64;
    const u128 b0 = static_cast<std::uint64_t>(b), b1 = b >> 64;
    const u128 p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const u128 middle = (p00 >> 64) + static_cast<std::uint64_t>(p01) + static_cast<std::uint64_t>(p10);
    low = (middle << 64) | static_cast<std::uint64_t>(p00);
    high = p11 + (p01 >> 64) + (p10 >> 64) + (middle >> 64);
}
constexpr u128 MulHigh(u128 a, u128 b) {
    u128 high = 0, low = 0;
    Multiply(a, b, high, low);
    return high;
}
constexpr u128 MulQ(u128 a, u128 b) {
    u128 high = 0, low = 0;
    Multiply(a, b, high, low);
    return (high << 1) | (low >> 127);
}
// floor(s * g / 2^64).
constexpr u128 MulTop(std::uint64_t s, u128 g) {
    return u128(s) * (g >> 64) + ((u128(s) * static_cast<std::uint64_t>(g)) >> 64);
}

// The sum over n < N of (-w)^n c[n] for 0 <= w < 1: an alternating series
// whose partial sums stay positive, by Horner's rule. The partial sums from
// term Split on enter the total multiplied by w^Split or less, so they are
// formed in 64 bits, at a scale of 2^(shift - 127) that fits c[Split].
template <std::size_t N, std::size_t Split>
struct Series {
    std::array<u128, Split> head{};               // Q127
    std::array<std::uint64_t, N - Split> tail{};  // Q(127 - shift)
    int shift = 0;
};

template <std::size_t Split, std::size_t N>
constexpr Series<N, Split> MakeSeries(const std::array<u128, N>& c) {
    Series<N, Split> s;
    for (std::size_t i = 0; i < Split; ++i) s.head[i] = c[i];
    int bits = 0;
    while ((c[Split] >> bits) != 0) ++bits;
    s.shift = bits > 64 ? bits - 64 : 0;
    for (std::size_t i = Split; i < N; ++i) s.tail[i - Split] = static_cast<std::uint64_t>(c[i] >> s.shift);
    return s;
}

template <std::size_t N, std::size_t Split>
constexpr u128 Evaluate(const Series<N, Split>& s, u128 w) {
    const auto w64 = static_cast<std::uint64_t>(w >> 63);  // Q64
    std::uint64_t low = s.tail[N - Split - 1];
    for (std::size_t i = N - Split - 1; i-- > 0;) low = s.tail[i] - static_cast<std::uint64_t>((u128(w64) * low) >> 64);
    u128 h = u128(low) << s.shift;
    for (std::size_t i = Split; i-- > 0;) h = s.head[i] - MulQ(w, h);
    return h;
}

// Coefficients, computed here: 1/(2n+1)! for sine, 1/(2n)! for cosine and
// 1/(2n+1) for arctangent, each the Q127 number just below.
template <std::size_t N>
constexpr std::array<u128, N> FactorialCoefficients(unsigned first) {
    std::array<u128, N> c{};
    u128 factorial = 1;
    for (unsigned k = 2; k <= first; ++k) factorial *= k;
    for (std::size_t n = 0; n < N; ++n) {
        if (n > 0) factorial *= u128(first + 2 * n - 1) * (first + 2 * n);
        c[n] = factorial == 1 ? kOne : kOne / factorial;
    }
    return c;
}
template <std::size_t N>
constexpr std::array<u128, N> OddReciprocals() {
    std::array<u128, N> c{};
    for (std::size_t n = 0; n < N; ++n) c[n] = n == 0 ? kOne : kOne / (2 * n + 1);
    return c;
}

// Enough terms for a truncation error below 2^-128, with w = r^2 <= (pi/4)^2
// for sine and cosine and w = z^2 <= 2^-10 for arctangent; the splits keep the
// 64-bit part's error times w^Split below a few units of 2^-124.
constexpr auto kSineSeries = MakeSeries<9>(FactorialCoefficients<17>(1));
constexpr auto kCosineSeries = MakeSeries<10>(FactorialCoefficients<17>(0));
constexpr auto kArctangentSeries = MakeSeries<6>(OddReciprocals<13>());

// Multi-word fixed point for the constants: limb N-1 is the integer part, the
// limbs below it the fraction, least significant first.
template <std::size_t N>
using Limbs = std::array<std::uint64_t, N>;

template <std::size_t N>
constexpr void DivideSmall(Limbs<N>& a, std::uint64_t d) {
    u128 remainder = 0;
    for (std::size_t i = N; i-- > 0;) {
        const u128 current = (remainder << 64) | a[i];
        a[i] = static_cast<std::uint64_t>(current / d);
        remainder = current % d;
    }
}
template <std::size_t N>
constexpr void MultiplySmall(Limbs<N>& a, std::uint64_t m) {
    u128 carry = 0;
    for (std::size_t i = 0; i < N; ++i) {
        const u128 current = u128(a[i]) * m + carry;
        a[i] = static_cast<std::uint64_t>(current);
        carry = current >> 64;
    }
}
template <std::size_t N>
constexpr void AddTo(Limbs<N>& a, const Limbs<N>& b, bool subtract) {
    u128 carry = 0;
    for (std::size_t i = 0; i < N; ++i) {
        if (subtract) {
            const u128 current = u128(a[i]) - b[i] - carry;
            a[i] = static_cast<std::uint64_t>(current);
            carry = (current >> 64) != 0 ? 1 : 0;
        } else {
            const u128 current = u128(a[i]) + b[i] + carry;
            a[i] = static_cast<std::uint64_t>(current);
            carry = current >> 64;
        }
    }
}
template <std::size_t N>
constexpr bool IsZero(const Limbs<N>& a) {
    for (const std::uint64_t limb : a) {
        if (limb != 0) return false;
    }
    return true;
}

// atan(1/m) by its power series.
template <std::size_t N>
constexpr Limbs<N> ArctangentOfReciprocal(std::uint64_t m) {
    Limbs<N> power{};
    power[N - 1] = 1;
    DivideSmall(power, m);
    Limbs<N> sum{};
    for (std::uint64_t k = 0; !IsZero(power); ++k) {
        Limbs<N> term = power;
        DivideSmall(term, 2 * k + 1);
        AddTo(sum, term, k % 2 == 1);
        DivideSmall(power, m * m);
    }
    return sum;
}

// pi/2 = 8 atan(1/5) - 2 atan(1/239), to 384 fraction bits less a few units.
constexpr Limbs<7> HalfPi384() {
    Limbs<7> sum = ArctangentOfReciprocal<7>(5);
    MultiplySmall(sum, 8);
    Limbs<7> other = ArctangentOfReciprocal<7>(239);
    MultiplySmall(other, 2);
    AddTo(sum, other, true);
    return sum;
}

// pi/2 with 320 fraction bits for the argument reduction.
constexpr Limbs<6> HalfPi320() {
    const Limbs<7> wide = HalfPi384();
    Limbs<6> p{};
    for (std::size_t i = 0; i < 6; ++i) p[i] = wide[i + 1];
    return p;
}
constexpr Limbs<6> kHalfPi = HalfPi320();
constexpr u128 kHalfPiQ127 = (u128(kHalfPi[5]) << 127) | (u128(kHalfPi[4]) << 63) | (kHalfPi[3] >> 1);

// 2/pi * 2^128, by long division of 2^254 by pi/2 in Q126.
constexpr u128 TwoOverPi128() {
    const u128 divisor = kHalfPiQ127 >> 1;
    u128 remainder = 0;
    u128 quotient = 0;
    for (int bit = 254; bit >= 0; --bit) {
        remainder = (remainder << 1) | (bit == 254 ? 1 : 0);
        quotient <<= 1;
        if (remainder >= divisor) {
            remainder -= divisor;
            quotient |= 1;
        }
    }
    return quotient;
}
constexpr u128 kTwoOverPi = TwoOverPi128();

// atan(j/16) for j = 0..16 in Q127, by Euler's series
// atan x = sum over n of (2^2n (n!)^2 / (2n+1)!) x^(2n+1) / (1 + x^2)^(n+1).
constexpr std::array<u128, 17> ArctangentTable() {
    std::array<u128, 17> table{};
    for (std::uint64_t j = 1; j <= 16; ++j) {
        const std::uint64_t denominator = 256 + j * j;  // 16^2 (1 + x^2)
        Limbs<4> term{};
        term[3] = 1;
        MultiplySmall(term, 16 * j);
        DivideSmall(term, denominator);
        Limbs<4> sum{};
        for (std::uint64_t n = 1; !IsZero(term); ++n) {
            AddTo(sum, term, false);
            MultiplySmall(term, 2 * n * j * j);
            DivideSmall(term, (2 * n + 1) * denominator);
        }
        table[j] = (u128(sum[2]) << 63) | (sum[1] >> 1);
    }
    return table;
}
constexpr std::array<u128, 17> kArctangentTable = ArctangentTable();

// ---------------------------------------------------------------------------
// Sine and cosine

// A reduced argument: r = (-1 if negative) m * 2^exponent, |r| <= pi/4, and
// the quadrant: the original argument is r + quadrant * pi/2 (mod 2 pi).
struct Reduced {
    bool negative;
    int exponent;
    u128 m;
    unsigned quadrant;
};

// |x| = s * 2^e with e + 63 < 63. r = |x| - k pi/2 is formed exactly from
// |x| and pi/2 to 320 fraction bits, so its error is below k 2^-320.
Reduced Reduce(const Parts& p) {
    const int leading = p.exponent + 63;
    if (leading < -1) return {false, p.exponent - 64, u128(p.significand) << 64, 0};  // below 1/2 < pi/4

    // k, the integer nearest |x| 2/pi.
    const u128 scaled = MulTop(p.significand, kTwoOverPi);  // |x| 2/pi 2^(127 - leading)
    const int shift = 127 - leading;                          // 65..128
    const std::uint64_t k = static_cast<std::uint64_t>(((scaled >> (shift - 1)) + 1) >> 1);

    // |x| and k pi/2 with 320 fraction bits.
    Limbs<6> x{};
    const int position = leading + 257;  // of the significand's lowest bit
    const int limb = position / 64;
    const int offset = position % 64;
    x[static_cast<std::size_t>(limb)] = p.significand << offset;
    if (offset != 0 && limb + 1 < 6) x[static_cast<std::size_t>(limb + 1)] = p.significand >> (64 - offset);
    Limbs<6> kp = kHalfPi;
    MultiplySmall(kp, k);

    bool negative = false;
    for (std::size_t i = 6; i-- > 0;) {
        if (x[i] != kp[i]) {
            negative = x[i] < kp[i];
            break;
        }
    }
    Limbs<6> r = negative ? kp : x;
    AddTo(r, negative ? x : kp, true);

    // The top 128 bits of the difference.
    std::size_t top = 5;
    while (top > 0 && r[top] == 0) --top;
    const int bit = 64 * static_cast<int>(top) + 63 - std::countl_zero(r[top]);
    u128 m = 0;
    for (int i = 0; i < 128; i += 64) {
        const int from = bit - 127 + i;  // lowest bit of this 64-bit piece
        std::uint64_t piece = 0;
        if (from + 63 >= 0) {
            const int l = from >= 0 ? from / 64 : -1;
            const int o = from >= 0 ? from % 64 : from + 64;
            if (l >= 0) piece = r[static_cast<std::size_t>(l)] >> o;
            if (o != 0 && l + 1 < 6) piece |= r[static_cast<std::size_t>(l + 1)] << (64 - o);
        }
        m |= u128(piece) << i;
    }
    return {negative, bit - 127 - 320, m, static_cast<unsigned>(k & 3)};
}

// |r| in Q127 (|r| < 1).
u128 FixedOf(const Reduced& r) {
    const int shift = -r.exponent - 127;
    return shift >= 128 ? 0 : r.m >> shift;
}

// sin(r + quadrant pi/2), negated if flip.
Ext SineOfReduced(const Reduced& r, unsigned quadrant, bool flip) {
    const u128 fixed = FixedOf(r);
    const u128 w = MulQ(fixed, fixed);
    const bool negative = flip != (quadrant >= 2);
    if (quadrant % 2 == 0) {
        // sin r = r (1 - r^2/3! + r^4/5! - ...)
        return Round(negative != r.negative, r.exponent + 1, MulHigh(r.m, Evaluate(kSineSeries, w)), false);
    }
    return Round(negative, -127, Evaluate(kCosineSeries, w), false);
}

// ---------------------------------------------------------------------------
// Arctangent

// 1/d in Q127 for d in Q127, 1 < d < 2: a 64-bit quotient refined by one Newton step.
u128 Reciprocal(u128 d) {
    const std::uint64_t high = static_cast<std::uint64_t>(d >> 64);
    const u128 estimate = (kOne / high) << 63;
    const u128 product = MulQ(d, estimate);
    return product <= kOne ? estimate + MulQ(estimate, kOne - product) : estimate - MulQ(estimate, product - kOne);
}

// atan u for u in Q127, 0 <= u <= 1, in Q127. With c = j/16 the nearest
// sixteenth, atan u = atan c + atan z, z = (u - c) / (1 + u c), |z| <= 1/32.
u128 ArctangentFixed(u128 u) {
    const std::uint64_t j = static_cast<std::uint64_t>((u + (u128{1} << 122)) >> 123);
    if (j == 0) return MulQ(u, Evaluate(kArctangentSeries, MulQ(u, u)));
    const u128 c = u128(j) << 123;
    const bool below = u < c;
    const u128 difference = below ? c - u : u - c;
    if (difference == 0) return kArctangentTable[j];
    const u128 uc = (u >> 4) * j + (((u & 15) * j) >> 4);  // floor(u j / 16)
    const u128 z = MulQ(difference, Reciprocal(kOne + uc));
    const u128 atanZ = MulQ(z, Evaluate(kArctangentSeries, MulQ(z, z)));
    return below ? kArctangentTable[j] - atanZ : kArctangentTable[j] + atanZ;
}

}  // namespace

// ---------------------------------------------------------------------------
// The functions

namespace {

Ext SineOrCosine(Ext x, unsigned quadrantShift) {
    switch (KindOf(x)) {
        case Kind::nan: return Quiet(x);
        case Kind::infinite:
        case Kind::invalid: return kExtIndefinite;
        case Kind::zero: return quadrantShift == 0 ? x : Ext(1);
        case Kind::finite: break;
    }
    const Parts p = Split(x);
    if (p.exponent >= 0) return kExtIndefinite;  // |x| >= 2^63
    const Reduced r = Reduce(p);
    // sin(-x) = -sin x, cos(-x) = cos x.
    return SineOfReduced(r, (r.quadrant + quadrantShift) % 4, quadrantShift == 0 && p.negative);
}

}  // namespace

Ext sin(Ext x) { return SineOrCosine(x, 0); }
Ext cos(Ext x) { return SineOrCosine(x, 1); }

Ext atan(Ext x) {
    switch (KindOf(x)) {
        case Kind::nan: return Quiet(x);
        case Kind::invalid: return kExtIndefinite;
        case Kind::zero: return x;
        case Kind::infinite: return Round(x.SignBit(), -127, kHalfPiQ127, false);
        case Kind::finite: break;
    }
    const Parts p = Split(x);
    const int leading = p.exponent + 63;
    if (leading >= 0) {
        // |x| >= 1: atan |x| = pi/2 - atan(1/|x|), 1/|x| = 2^(63 - leading) / s.
        u128 reciprocal = 0;
        if (p.significand == Ext::kIntegerBit) {
            reciprocal = leading >= 128 ? 0 : kOne >> leading;
        } else if (leading < 127) {
            const u128 first = kOne / p.significand;
            const u128 second = ((kOne % p.significand) << 64) / p.significand;
            reciprocal = ((first << 64) | second) >> (leading + 1);  // 2^191 / s, scaled to Q127
        }
        return Round(p.negative, -127, kHalfPiQ127 - ArctangentFixed(reciprocal), false);
    }
    // |x| < 1 in Q127 (exact for |x| >= 2^-64).
    const int shift = leading + 64;
    const u128 fixed = shift >= 0 ? u128(p.significand) << shift : (shift > -64 ? u128(p.significand >> -shift) : 0);
    if (fixed < (u128{1} << 122)) {
        // |x| < 1/32: atan x = x (1 - x^2/3 + x^4/5 - ...), relative to x itself.
        const u128 series = Evaluate(kArctangentSeries, MulQ(fixed, fixed));
        return Round(p.negative, leading - 126, MulTop(p.significand, series), false);
    }
    return Round(p.negative, -127, ArctangentFixed(fixed), false);
}

}  // namespace numbers
