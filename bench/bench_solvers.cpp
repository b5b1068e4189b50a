// SPDX-License-Identifier: GPL-3.0-or-later
// Solver timings over the root corpus: the typical equation, the whole corpus, its slowest equations
// (found by a first timing pass), and coefficients of 10,000 digits; the same with the exact forms of
// the roots, and with 300-digit coefficients; the complex roots behind the "虚根" fields (values and
// forms, and their 30-digit values), typical and with 300-digit coefficients; the closed forms of cubics
// without a rational root (nested cube roots, cosines), typical and with 300-digit coefficients.

#include "cubic/cubicexact.hpp"
#include "cubic/cubicsolver.hpp"
#include "quadratic/quadraticexact.hpp"
#include "quadratic/quadraticsolver.hpp"
#include "support/corpusfile.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

using corpus::Equation;

struct Corpus {
    std::vector<Equation> quadratics;
    std::vector<Equation> cubics;
};

const Corpus& equations() {
    static const Corpus c = [] {
        std::string error;
        const auto read = corpus::readFile(CALVENOR_BENCH_DATA "/roots.tsv", &error);
        if (!read) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::exit(1);
        }
        Corpus out;
        for (const Equation& e : *read)
            (e.kind == "Q" ? out.quadratics : out.cubics).push_back(e);
        if (out.quadratics.empty() || out.cubics.empty()) { // the benchmarks index both
            std::fprintf(stderr, "%s holds no %s equations\n", CALVENOR_BENCH_DATA "/roots.tsv",
                         out.quadratics.empty() ? "quadratic" : "cubic");
            std::exit(1);
        }
        return out;
    }();
    return c;
}

void solve(const Equation& e) {
    const auto& c = e.coefficients;
    if (c.size() == 3) {
        auto s = calvenor::solveQuadratic(c[0], c[1], c[2]);
        benchmark::DoNotOptimize(s);
    } else {
        auto s = calvenor::solveCubic(c[0], c[1], c[2], c[3]);
        benchmark::DoNotOptimize(s);
    }
}

// The solve and the exact forms of its roots, as Enter does them.
void solveWithForms(const Equation& e) {
    const auto& c = e.coefficients;
    if (c.size() == 3) {
        auto s = calvenor::solveQuadratic(c[0], c[1], c[2]);
        calvenor::proveQuadraticForms(s);
        benchmark::DoNotOptimize(s);
    } else {
        auto s = calvenor::solveCubic(c[0], c[1], c[2], c[3]);
        calvenor::proveCubicForms(s);
        benchmark::DoNotOptimize(s);
    }
}

// The same: the solution holds the complex values of "虚根" fields, and the forms include theirs.
void solveWithComplex(const Equation& e) {
    solveWithForms(e);
}

// The complex values to 15 and to 30 digits, by refining the roots of a solve.
template <int Digits>
void complexValues(const Equation& e) {
    const auto& c = e.coefficients;
    const auto refine = [](const auto& s) {
        for (const calvenor::RootValue& r : s.roots)
            if (!r.empty() && !r.isReal()) {
                auto v = r.refined(Digits);
                benchmark::DoNotOptimize(v);
            }
    };
    if (c.size() == 3)
        refine(calvenor::solveQuadratic(c[0], c[1], c[2]));
    else
        refine(calvenor::solveCubic(c[0], c[1], c[2], c[3]));
}

// The roots to 30 digits, as a tooltip first needs them.
void solvePrecise(const Equation& e) {
    const auto& c = e.coefficients;
    if (c.size() == 3) {
        auto s = calvenor::solveQuadratic(c[0], c[1], c[2], calvenor::preciseDigits);
        benchmark::DoNotOptimize(s);
    } else {
        auto s = calvenor::solveCubic(c[0], c[1], c[2], c[3], calvenor::preciseDigits);
        benchmark::DoNotOptimize(s);
    }
}

using Work = void (*)(const Equation&);

// Equations whose coefficients all have at most 12 characters: what a student types.
std::vector<Equation> typical(const std::vector<Equation>& all) {
    std::vector<Equation> out;
    for (const Equation& e : all)
        if (std::all_of(e.coefficients.begin(), e.coefficients.end(),
                        [](const std::string& c) { return c.size() <= 12; }))
            out.push_back(e);
    return out;
}

// One equation per iteration, cycling through the set: the time shown is the mean per equation.
void solveEach(benchmark::State& state, const std::vector<Equation>& set, Work work) {
    std::size_t i = 0;
    for (auto _ : state) {
        work(set[i]);
        if (++i == set.size()) i = 0;
    }
    state.counters["equations"] = static_cast<double>(set.size());
}

void solveOne(benchmark::State& state, const Equation& e, Work work) {
    for (auto _ : state)
        work(e);
}

// The equations of a set ordered by their fastest of a few runs, slowest first.
std::vector<Equation> slowest(const std::vector<Equation>& set, std::size_t count) {
    std::vector<std::pair<double, const Equation*>> times;
    for (const Equation& e : set) {
        double best = 1e30;
        for (int run = 0; run < 5; ++run) {
            const auto start = std::chrono::steady_clock::now();
            solve(e);
            best = std::min(best,
                            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        times.emplace_back(best, &e);
    }
    std::sort(times.begin(), times.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
    std::vector<Equation> out;
    for (std::size_t i = 0; i < count && i < times.size(); ++i)
        out.push_back(*times[i].second);
    return out;
}

std::string randomDigits(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> digit(0, 9);
    std::string s(1, static_cast<char>('1' + digit(rng) % 9));
    while (s.size() < n)
        s += static_cast<char>('0' + digit(rng));
    return s;
}

} // namespace

int main(int argc, char** argv) {
    static const Corpus& c = equations();
    static const std::vector<Equation> typicalQ = typical(c.quadratics), typicalC = typical(c.cubics);
    benchmark::RegisterBenchmark("quadratic/typical", solveEach, typicalQ, solve);
    benchmark::RegisterBenchmark("cubic/typical", solveEach, typicalC, solve);
    benchmark::RegisterBenchmark("quadratic/corpus", solveEach, c.quadratics, solve);
    benchmark::RegisterBenchmark("cubic/corpus", solveEach, c.cubics, solve);
    benchmark::RegisterBenchmark("quadratic/typical + exact forms", solveEach, typicalQ, solveWithForms);
    benchmark::RegisterBenchmark("cubic/typical + exact forms", solveEach, typicalC, solveWithForms);
    benchmark::RegisterBenchmark("quadratic/corpus + exact forms", solveEach, c.quadratics, solveWithForms);
    benchmark::RegisterBenchmark("cubic/corpus + exact forms", solveEach, c.cubics, solveWithForms);
    benchmark::RegisterBenchmark("quadratic/typical to 30 digits", solveEach, typicalQ, solvePrecise);
    benchmark::RegisterBenchmark("cubic/typical to 30 digits", solveEach, typicalC, solvePrecise);
    for (const auto* set : {&c.quadratics, &c.cubics})
        for (const Equation& e : slowest(*set, 3))
            benchmark::RegisterBenchmark(
                ((set == &c.quadratics ? "quadratic/slowest/line " : "cubic/slowest/line ") +
                 std::to_string(e.line))
                    .c_str(),
                solveOne, e, solve);

    // 10,000-digit coefficients: two roots near ±10^±9999, and a cubic with three real roots of which two
    // lie near ±10^-5000.
    const std::string big = randomDigits(10000, 1);
    static const Equation hugeQ{.coefficients = {"1", big, "-1"}};
    static const Equation hugeC{.coefficients = {"1", big, "-1", "-" + randomDigits(9990, 2)}};
    static const Equation longC{.coefficients = {randomDigits(10000, 3), "-" + randomDigits(10000, 4),
                                                 "0." + randomDigits(10000, 5), randomDigits(10000, 6)}};
    benchmark::RegisterBenchmark("quadratic/10000 digits", solveOne, hugeQ, solve)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("cubic/10000 digits", solveOne, hugeC, solve)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("cubic/4 x 10000 digits", solveOne, longC, solve)
        ->Unit(benchmark::kMillisecond);

    // 300-digit coefficients with exact forms: a quadratic with a long radicand, one with rational roots,
    // a cubic with no rational root and one with a rational root and a surd pair (found by Newton's
    // method, the shown root being far too coarse for the rational root test).
    const std::string zeros(299, '0');
    static const Equation surdQ{
        .coefficients = {randomDigits(300, 7), randomDigits(300, 8), "-" + randomDigits(300, 9)}};
    static const Equation rationalQ{.coefficients = {"1", "-1" + zeros + "1", "1" + zeros + "0"}};
    static const Equation plainC{.coefficients = {randomDigits(300, 10), "-" + randomDigits(300, 11),
                                                  "-" + randomDigits(300, 12), randomDigits(300, 13)}};
    static const Equation rationalC{.coefficients = {"2", "-3" + zeros + "0", "-1", "15" + zeros}};
    // The hardest radicand to prove square-free: two primes near 2^30, found by Pollard's rho.
    static const Equation semiprimeQ{.coefficients = {"1", "0", "-1152922610560928777"}};
    // Closed forms (no rational root): nested cube roots and the trigonometric form of typical cubics, and
    // 300-digit ones whose roots have a short form (2x³ − 3·10^299: 10^99·∛150) or none (too long).
    static const Equation radicalsC{.coefficients = {"2", "3", "-1", "-5"}};
    static const Equation cosinesC{.coefficients = {"1", "-1", "-2", "1"}};
    static const Equation angleC{.coefficients = {"1", "0", "-3", "1"}};
    static const Equation shortLongC{.coefficients = {"2", "0", "0", "-3" + zeros}};
    static const Equation trigLongC{.coefficients = {"1", "0", "-3" + zeros, "1" + zeros}};
    for (const auto& [name, e] : {std::pair{"quadratic/radicand of two 30-bit primes", &semiprimeQ},
                                  std::pair{"quadratic/300 digits, surd", &surdQ},
                                  std::pair{"quadratic/300 digits, rational", &rationalQ},
                                  std::pair{"cubic/300 digits, no rational root", &plainC},
                                  std::pair{"cubic/300 digits, rational root", &rationalC},
                                  std::pair{"cubic/closed forms, radicals 2x³+3x²-x-5", &radicalsC},
                                  std::pair{"cubic/closed forms, cosines x³-x²-2x+1", &cosinesC},
                                  std::pair{"cubic/closed forms, cosines of π/9 x³-3x+1", &angleC},
                                  std::pair{"cubic/closed forms, 300 digits, ∛", &shortLongC},
                                  std::pair{"cubic/closed forms, 300 digits, three real roots", &trigLongC}}) {
        benchmark::RegisterBenchmark(name, solveOne, *e, solve)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string(name) + " + exact forms").c_str(), solveOne, *e,
                                     solveWithForms)
            ->Unit(benchmark::kMicrosecond);
    }

    // Complex pairs: typical ones with and without a form, and 300-digit ones (a quadratic, a cubic without a
    // rational root, one with a rational root and the pair (-1±√3i)/2).
    static const Equation complexQ{.coefficients = {"1", "1", "1"}};
    static const Equation complexQ2{.coefficients = {"3", "-2.5", "7.25"}};
    static const Equation complexC{.coefficients = {"1", "0", "0", "-2"}};
    static const Equation complexC2{.coefficients = {"2", "1", "1", "-1"}};
    static const Equation longComplexQ{
        .coefficients = {"9" + randomDigits(299, 14), randomDigits(300, 15), "9" + randomDigits(299, 16)}};
    static const Equation longComplexC{.coefficients = {randomDigits(300, 17), "0", "0", randomDigits(300, 18)}};
    const std::string nines = "2" + std::string(298, '9') + "8";
    static const Equation longRationalC{.coefficients = {"2", "-" + nines, "-" + nines, "-3" + zeros}};
    for (const auto& [name, e] : {std::pair{"quadratic/complex x²+x+1", &complexQ},
                                  std::pair{"quadratic/complex 3x²-2.5x+7.25", &complexQ2},
                                  std::pair{"cubic/complex x³-2", &complexC},
                                  std::pair{"cubic/complex (2x-1)(x²+x+1)", &complexC2},
                                  std::pair{"quadratic/complex 300 digits", &longComplexQ},
                                  std::pair{"cubic/complex 300 digits, no rational root", &longComplexC},
                                  std::pair{"cubic/complex 300 digits, rational root", &longRationalC}}) {
        benchmark::RegisterBenchmark(name, solveOne, *e, solve)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string(name) + " + forms and complex roots").c_str(), solveOne, *e,
                                     solveWithComplex)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string(name) + ", complex values").c_str(), solveOne, *e,
                                     complexValues<15>)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string(name) + ", complex values to 30 digits").c_str(), solveOne, *e,
                                     complexValues<30>)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("quadratic/typical + forms and complex roots", solveEach, typicalQ,
                                 solveWithComplex);
    benchmark::RegisterBenchmark("cubic/typical + forms and complex roots", solveEach, typicalC, solveWithComplex);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
