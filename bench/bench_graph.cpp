// SPDX-License-Identifier: GPL-3.0-or-later
// The draw of a click on the graph panel against plotting every point on its own.
#include "common/message.hpp"
#include "exact/coefficient.hpp"
#include "quadratic/quadraticmodel.hpp"
#include "support/plotreference.hpp"
#include "support/recordingsink.hpp"
#include "support/typing.hpp"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <string>

using namespace calvenor;
using calvenor::test::type;

namespace {

struct Equation {
    const char* a;
    const char* b;
    const char* c;
};
// The first benchmark argument indexes this table, so the ranges registered below must stay within
// it. The second equation has roots 0 and 200 and its vertex at (100, -10000), far from the
// origin.
constexpr Equation equations[] = {{"1", "0", "0"}, {"1", "-200", "0"}};

// The ratio is cut to a whole number, which suits the registered 1 and 2; 1.5 would be labelled 1.
void label(benchmark::State& state, const Equation& eq, double dpr) {
    state.SetLabel(std::string(eq.a) + "," + eq.b + "," + eq.c + " dpr " +
                   std::to_string(static_cast<int>(dpr)));
}

// Searches, labels and the points into the image, as a click does.
void BM_Draw(benchmark::State& state) {
    const Equation& eq = equations[state.range(0)];
    const double dpr = static_cast<double>(state.range(1));
    test::RecordingSink messages;
    QuadraticModel window(messages);
    type(window.editor(), 0, eq.a);
    type(window.editor(), 1, eq.b);
    type(window.editor(), 2, eq.c);
    window.enter();
    QImage img = test::blackPanel(dpr);
    // A view of the image's own memory, not a copy, so img must outlive it. The stride is counted
    // in 32-bit pixels, hence bytes per line divided by 4.
    PixelBuffer pixels{reinterpret_cast<std::uint32_t*>(img.bits()), img.width(), img.height(),
                       static_cast<int>(img.bytesPerLine() / 4)};
    const PanelMapping mapping = PanelMapping::forViewport(test::panelSide, test::panelSide, dpr);
    // Typing, Enter and the mapping stay outside the timing. The image isn't cleared between
    // rounds, so each draw lands on the previous one; BM_ClearImage gives the cost of clearing
    // separately.
    for (auto _ : state) {
        const GraphOutcome outcome = window.drawGraph(mapping, pixels);
        benchmark::DoNotOptimize(outcome);
        benchmark::DoNotOptimize(img.constBits());
    }
    label(state, eq, dpr);
}

// The pixel tests' reference, point by point onto a fresh black panel each time.
void BM_PerPointBaseline(benchmark::State& state) {
    const Equation& eq = equations[state.range(0)];
    const double dpr = static_cast<double>(state.range(1));
    const double a = coefficientValue(eq.a), b = coefficientValue(eq.b), c = coefficientValue(eq.c);
    // The scale is found once before the loop, so this baseline times plotting without the search,
    // while BM_Draw includes it.
    const int k = searchScale(a, b, c).scaleFactor;
    for (auto _ : state) {
        const QImage img = calvenor::test::perPointPlot(a, b, c, k, dpr);
        benchmark::DoNotOptimize(img.constBits());
    }
    label(state, eq, dpr);
}

// For scale: clearing the panel's image.
void BM_ClearImage(benchmark::State& state) {
    // Here the first argument is the pixel ratio, not an equation index.
    QImage img = test::blackPanel(static_cast<double>(state.range(0)));
    for (auto _ : state) {
        img.fill(Qt::black);
        benchmark::DoNotOptimize(img.constBits());
    }
}

} // namespace

// The product gives four runs: both equations, each at ratios 1 and 2.
BENCHMARK(BM_Draw)->ArgsProduct({{0, 1}, {1, 2}})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PerPointBaseline)->ArgsProduct({{0, 1}, {1, 2}})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClearImage)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    // Must precede the application object, which picks its platform plugin on construction. A
    // non-empty value already in the environment is kept, so the benchmark can still be run on a
    // real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
