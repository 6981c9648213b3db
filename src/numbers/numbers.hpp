// The fault model's number convention.
//
// Ext is the evaluation type: the extended format, 64-bit significand, every
// operation rounded to nearest with ties to even. Real is the stored type:
// 40 significant bits, a store rounds by the first dropped bit (halves away
// from zero), magnitudes below 2^-128 become 0, beyond the range is run-time
// error 205. Conversions to integers round half to even and are range-checked
// (run-time error 201). Every computation of the model goes through this header.
#pragma once

#include <array>
#include <cstdint>
#include <type_traits>

#include "numbers/ext.hpp"
#include "numbers/runtime.hpp"

namespace numbers {

// A value held at Real precision. Constructing or assigning from Ext is the store.
class Real {
public:
    constexpr Real() = default;
    Real(Ext value, SourcePlace where = SourcePlace::Here());  // the store: rounds to 40 bits
    // An integer variable assigned to a Real (exact for every int16).
    template <typename T>
        requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
    Real(T value, SourcePlace where = SourcePlace::Here()) : Real(Ext(value), where) {}
    constexpr Ext value() const { return v_; }
    constexpr operator Ext() const { return v_; }  // every Real takes part in an expression exactly
    // The 6-byte form: byte 0 exponent biased by 129 (0 means zero), bytes 1..5
    // the 39 fraction bits least significant first, sign in bit 7 of byte 5.
    std::array<std::uint8_t, 6> Bytes() const;
    // The Real held by a 6-byte form (the inverse of Bytes).
    static Real FromBytes(const std::array<std::uint8_t, 6>& bytes);

private:
    Ext v_{};
};

// Constants at the widths at which they take part in expressions.
// pi: extended, significand C90FDAA22168C235 (pi rounded up at 64 bits).
inline constexpr Ext kPi = Ext::Scaled(0xC90FDAA22168C235ULL, -62);
// 0.1: extended, significand CCCCCCCCCCCCCCCD.
inline constexpr Ext kOneTenth = Ext::Scaled(0xCCCCCCCCCCCCCCCDULL, -67);
// Single-precision constants, promoted exactly.
inline constexpr Ext k180 = Ext(180.0f);
inline constexpr Ext kTwoAndHalf = Ext(2.5f);
inline constexpr Ext kThree = Ext(3.0f);
// The Real nearest to 0.01: bytes 7A 71 3D 0A D7 23 (0.010000000000005116).
inline constexpr std::array<std::uint8_t, 6> kOneHundredthBytes = {0x7A, 0x71, 0x3D, 0x0A, 0xD7, 0x23};
Real OneHundredth();

// Rounds an Ext to 40 significant bits as a Real store does (error 205 beyond the range).
Ext RoundToReal(Ext value, SourcePlace where = SourcePlace::Here());

// Round to nearest, halves to even, then range-check into int16 (error 201).
int16 RoundToInt16(Ext value, SourcePlace where = SourcePlace::Here());

}  // namespace numbers
