// SPDX-License-Identifier: GPL-3.0-or-later
// The working (解题过程) of a solved equation: how long the steps take to write once an Enter has solved
// it, for a typical equation of each case, for 300-digit coefficients (the steps must take under 50 ms
// there) and for 10,000-digit ones. The solve itself is not timed.
#include "cubic/cubicmodel.hpp"
#include "quadratic/quadraticmodel.hpp"
#include "support/recordingsink.hpp"
#include "support/typing.hpp"

#include <benchmark/benchmark.h>

#include <boost/multiprecision/cpp_int.hpp>

#include <cstdlib>
#include <string>
#include <vector>

using namespace calvenor;

namespace {

using Coefficients = std::vector<std::string>;

// n digits that look random (a fixed linear congruential sequence), the first non-zero.
std::string digits(int n, unsigned seed) {
    std::string s;
    for (int i = 0; i < n; ++i) {
        seed = seed * 1103515245u + 12345u;
        s += static_cast<char>('0' + (seed >> 16) % 10);
    }
    if (s[0] == '0') s[0] = '7';
    return s;
}

// The coefficients of (X − r)²(X − s) and of (X − r)³, each root of 100 digits: cubics with 300-digit
// coefficients and a double or triple root.
Coefficients doubleRoot() {
    using boost::multiprecision::cpp_int;
    const cpp_int r(digits(100, 1)), s = -cpp_int(digits(100, 2));
    return {"1", cpp_int(-(2 * r + s)).str(), cpp_int(r * r + 2 * r * s).str(), cpp_int(-r * r * s).str()};
}

Coefficients tripleRoot() {
    using boost::multiprecision::cpp_int;
    const cpp_int r(digits(100, 3));
    return {"1", cpp_int(-3 * r).str(), cpp_int(3 * r * r).str(), cpp_int(-r * r * r).str()};
}

const std::string n300 = digits(300, 4), m300 = digits(300, 5), k300 = digits(300, 6);

template <class Model> void working(benchmark::State& state, const Coefficients& coefficients) {
    test::RecordingSink sink;
    Model model(sink);
    for (std::size_t i = 0; i < coefficients.size(); ++i)
        test::type(model.editor(), static_cast<int>(i), coefficients[i]);
    model.enter();
    if (model.working().empty()) {
        state.SkipWithError("not solved");
        return;
    }
    std::size_t size = 0;
    for (auto _ : state) {
        const std::string steps = model.working();
        size = steps.size();
        benchmark::DoNotOptimize(steps.data());
    }
    state.counters["bytes"] = static_cast<double>(size);
}

void quadratic(benchmark::State& state, const Coefficients& c) {
    working<QuadraticModel>(state, c);
}
void cubic(benchmark::State& state, const Coefficients& c) {
    working<CubicModel>(state, c);
}

} // namespace

BENCHMARK_CAPTURE(quadratic, surds, Coefficients{"1", "-3", "1"})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(quadratic, complex, Coefficients{"1", "1", "1"})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(quadratic, 300_real, Coefficients{n300, m300, "-" + k300})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(quadratic, 300_complex, Coefficients{n300, m300, k300})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(quadratic, 300_decimals,
                  Coefficients{"0." + n300, "-" + m300.substr(0, 150) + "." + m300.substr(150),
                               "0.00" + k300})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(cubic, three_rational, Coefficients{"1", "-6", "11", "-6"})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(cubic, one_real, Coefficients{"1", "0", "1", "1"})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(cubic, 300_one_real, Coefficients{"1", "0", n300, m300})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(cubic, 300_one_real_full, Coefficients{n300, "-" + m300, k300, "-" + n300})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(cubic, 300_three_real, Coefficients{"1", "0", "-" + n300, "1"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(cubic, 300_double, doubleRoot())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(cubic, 300_triple, tripleRoot())->Unit(benchmark::kMillisecond);

// Beyond the 300 digits: a keypad takes any length.
BENCHMARK_CAPTURE(quadratic, 10000_real,
                  Coefficients{digits(10000, 7), digits(10000, 8), "-" + digits(10000, 9)})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(cubic, 10000_one_real_full,
                  Coefficients{digits(10000, 7), "-" + digits(10000, 8), digits(10000, 9),
                               "-" + digits(10000, 10)})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
