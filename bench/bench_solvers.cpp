// Solver timings over the root corpus: the typical equation, the whole corpus, its slowest equations
// (found by a first timing pass), and coefficients of 10,000 digits.

#include "cubic/cubicsolver.hpp"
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
void solveEach(benchmark::State& state, const std::vector<Equation>& set) {
    std::size_t i = 0;
    for (auto _ : state) {
        solve(set[i]);
        if (++i == set.size()) i = 0;
    }
    state.counters["equations"] = static_cast<double>(set.size());
}

void solveOne(benchmark::State& state, const Equation& e) {
    for (auto _ : state)
        solve(e);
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
    benchmark::RegisterBenchmark("quadratic/typical", solveEach, typicalQ);
    benchmark::RegisterBenchmark("cubic/typical", solveEach, typicalC);
    benchmark::RegisterBenchmark("quadratic/corpus", solveEach, c.quadratics);
    benchmark::RegisterBenchmark("cubic/corpus", solveEach, c.cubics);
    for (const auto* set : {&c.quadratics, &c.cubics})
        for (const Equation& e : slowest(*set, 3))
            benchmark::RegisterBenchmark(
                ((set == &c.quadratics ? "quadratic/slowest/line " : "cubic/slowest/line ") +
                 std::to_string(e.line))
                    .c_str(),
                solveOne, e);

    // 10,000-digit coefficients: two roots near ±10^±9999, and a cubic with three real roots of which two
    // lie near ±10^-5000.
    const std::string big = randomDigits(10000, 1);
    static const Equation hugeQ{.coefficients = {"1", big, "-1"}};
    static const Equation hugeC{.coefficients = {"1", big, "-1", "-" + randomDigits(9990, 2)}};
    static const Equation longC{.coefficients = {randomDigits(10000, 3), "-" + randomDigits(10000, 4),
                                                 "0." + randomDigits(10000, 5), randomDigits(10000, 6)}};
    benchmark::RegisterBenchmark("quadratic/10000 digits", solveOne, hugeQ)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("cubic/10000 digits", solveOne, hugeC)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("cubic/4 x 10000 digits", solveOne, longC)->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
