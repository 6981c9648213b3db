// The cost of each operation of the number type, beside the same operation in
// the compiler's long double (the x87 extended format on x86). Operands cycle
// through a table of values of the kinds the model makes.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "ext_support.hpp"
#include "numbers/numbers.hpp"
#include "x87_reference.hpp"

namespace {

using numbers::Ext;

constexpr std::size_t kOperands = 256;  // a power of two

// Quotients of screen distances, radians of the angles in use, products of slips.
struct Operands {
    std::array<Ext, kOperands> a{}, b{}, radians{};
    std::array<long double, kOperands> la{}, lb{}, lradians{};
    Operands() {
        for (std::size_t i = 0; i < kOperands; ++i) {
            const int u = static_cast<int>((i * 37) % 1707) + 1;
            const int v = static_cast<int>((i * 101) % 1000) + 1;
            a[i] = Ext(u) / Ext(v);
            b[i] = Ext(v) / Ext(7);
            radians[i] = numbers::Real(Ext(static_cast<int>(i % 99) - 20) * numbers::kPi / numbers::k180);
            la[i] = testing_support::LongDoubleOf(a[i]);
            lb[i] = testing_support::LongDoubleOf(b[i]);
            lradians[i] = testing_support::LongDoubleOf(radians[i]);
        }
    }
};
const Operands operands;

template <typename Op>
void Binary(benchmark::State& state, Op op) {
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(op(operands.a[i], operands.b[i]));
        i = (i + 1) % kOperands;
    }
}
template <typename Op>
void BinaryLongDouble(benchmark::State& state, Op op) {
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(op(operands.la[i], operands.lb[i]));
        i = (i + 1) % kOperands;
    }
}

void BM_Add(benchmark::State& state) { Binary(state, [](Ext x, Ext y) { return x + y; }); }
void BM_Subtract(benchmark::State& state) { Binary(state, [](Ext x, Ext y) { return x - y; }); }
void BM_Multiply(benchmark::State& state) { Binary(state, [](Ext x, Ext y) { return x * y; }); }
void BM_Divide(benchmark::State& state) { Binary(state, [](Ext x, Ext y) { return x / y; }); }
void BM_Add_LongDouble(benchmark::State& state) { BinaryLongDouble(state, [](long double x, long double y) { return x + y; }); }
void BM_Subtract_LongDouble(benchmark::State& state) { BinaryLongDouble(state, [](long double x, long double y) { return x - y; }); }
void BM_Multiply_LongDouble(benchmark::State& state) { BinaryLongDouble(state, [](long double x, long double y) { return x * y; }); }
void BM_Divide_LongDouble(benchmark::State& state) { BinaryLongDouble(state, [](long double x, long double y) { return x / y; }); }
BENCHMARK(BM_Add);
BENCHMARK(BM_Add_LongDouble);
BENCHMARK(BM_Subtract);
BENCHMARK(BM_Subtract_LongDouble);
BENCHMARK(BM_Multiply);
BENCHMARK(BM_Multiply_LongDouble);
BENCHMARK(BM_Divide);
BENCHMARK(BM_Divide_LongDouble);

template <typename F>
void Unary(benchmark::State& state, const std::array<Ext, kOperands>& args, F f) {
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(f(args[i]));
        i = (i + 1) % kOperands;
    }
}
template <typename F>
void UnaryLongDouble(benchmark::State& state, const std::array<long double, kOperands>& args, F f) {
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(f(args[i]));
        i = (i + 1) % kOperands;
    }
}

void BM_Sin(benchmark::State& state) { Unary(state, operands.radians, [](Ext x) { return sin(x); }); }
void BM_Cos(benchmark::State& state) { Unary(state, operands.radians, [](Ext x) { return cos(x); }); }
void BM_Atan(benchmark::State& state) { Unary(state, operands.a, [](Ext x) { return atan(x); }); }
void BM_Sin_LongDouble(benchmark::State& state) { UnaryLongDouble(state, operands.lradians, [](long double x) { return std::sin(x); }); }
void BM_Cos_LongDouble(benchmark::State& state) { UnaryLongDouble(state, operands.lradians, [](long double x) { return std::cos(x); }); }
void BM_Atan_LongDouble(benchmark::State& state) { UnaryLongDouble(state, operands.la, [](long double x) { return std::atan(x); }); }
BENCHMARK(BM_Sin);
BENCHMARK(BM_Sin_LongDouble);
BENCHMARK(BM_Cos);
BENCHMARK(BM_Cos_LongDouble);
BENCHMARK(BM_Atan);
BENCHMARK(BM_Atan_LongDouble);

// The Real store: rounding to 40 bits with the range checks; beside it the
// same store as it was made on long double, reading the x87 format's bytes.
void BM_RealStore(benchmark::State& state) { Unary(state, operands.a, [](Ext x) { return numbers::Real(x); }); }

void BM_RealStore_LongDouble(benchmark::State& state) { UnaryLongDouble(state, operands.la, x87_reference::Store); }
BENCHMARK(BM_RealStore);
BENCHMARK(BM_RealStore_LongDouble);

// The conversion to an integer, half to even, with the range check.
void BM_RoundToInt16(benchmark::State& state) { Unary(state, operands.b, [](Ext x) { return numbers::RoundToInt16(x); }); }
void BM_RoundToInt16_LongDouble(benchmark::State& state) { UnaryLongDouble(state, operands.lb, [](long double x) { return static_cast<long double>(x87_reference::Round(x)); }); }
BENCHMARK(BM_RoundToInt16);
BENCHMARK(BM_RoundToInt16_LongDouble);

}  // namespace
