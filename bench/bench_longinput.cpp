// SPDX-License-Identifier: GPL-3.0-or-later
// Long input: 10,000 digit presses on one coefficient, then Enter, in each window. The other
// coefficients hold an ordinary equation (1, -3, 2 and 1, -6, 11, -6); arguments: the coefficient typed
// into and whether its digits follow a point. Each run must end with result texts, never "inf" or "nan".
#include "cubic/cubicmodel.hpp"
#include "quadratic/quadraticmodel.hpp"
#include "support/recordingsink.hpp"
#include "support/typing.hpp"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace calvenor;
using calvenor::test::type;

namespace {

constexpr int presses = 10000;

bool plausible(const std::string& t) {
    return !t.empty() && t.find("inf") == std::string::npos && t.find("nan") == std::string::npos;
}

template <class Window> void longInput(benchmark::State& state, const std::vector<std::string>& others) {
    const int coefficient = static_cast<int>(state.range(0));
    const bool fraction = state.range(1) != 0;
    for (auto _ : state) {
        test::RecordingSink sink;
        Window w(sink);
        Editor& e = w.editor();
        for (int k = 0; k < e.coefficientCount(); ++k)
            if (k != coefficient) type(e, k, others[static_cast<std::size_t>(k)]);
        e.selectCoefficient(coefficient);
        if (fraction) e.key(Editor::pointKey);
        for (int i = 0; i < presses; ++i)
            e.key(i % 10);
        w.enter();
        benchmark::DoNotOptimize(e.result(0).text.data());
        for (int r = 0; r < e.resultCount(); ++r)
            if (e.inputMode() || !plausible(e.result(r).text)) {
                state.SkipWithError(("no result: \"" + e.result(r).text + "\"").c_str());
                return;
            }
    }
}

void quadratic(benchmark::State& state) {
    longInput<QuadraticModel>(state, {"1", "-3", "2"});
}
void cubic(benchmark::State& state) {
    longInput<CubicModel>(state, {"1", "-6", "11", "-6"});
}

} // namespace

BENCHMARK(quadratic)
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->ArgNames({"coefficient", "fraction"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(cubic)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}})
    ->ArgNames({"coefficient", "fraction"})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
