// SPDX-License-Identifier: GPL-3.0-or-later
// The graph's fast plot against the plain per-point loop, pixel for pixel: random coefficients a, b, c,
// scale k and device pixel ratio. Input: "a,b,c,k,dpr" as text; fields that do not read as numbers are 0,
// k is brought into 1 to maxScaleFactor and the ratio into 1 up to 4.
#include "quadratic/graph.hpp"
#include "support/plotreference.hpp"

#include <QImage>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::vector<double> fields(const std::uint8_t* data, std::size_t size, std::size_t count) {
    std::vector<double> out;
    std::string text;
    for (std::size_t i = 0; i <= size && out.size() < count; ++i) {
        if (i == size || data[i] == ',' || data[i] == '\n') {
            const double v = std::strtod(text.c_str(), nullptr);
            out.push_back(std::isfinite(v) ? v : 0);
            text.clear();
        } else if (text.size() < 64) {
            text += static_cast<char>(data[i]);
        }
    }
    out.resize(count, 0);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<double> f = fields(data, size, 5);
    const double a = f[0], b = f[1], c = f[2];
    constexpr double kMax = calvenor::maxScaleFactor;
    const int k = 1 + static_cast<int>(std::fmod(std::fabs(std::trunc(f[3])) + kMax - 1, kMax)); // 1 stays 1
    const double dpr = 1 + std::fmod(std::fabs(f[4] - 1), 3);                                    // 1 stays 1
    static std::vector<QRgb> expectedMemory, fastMemory; // kept from one input to the next
    QImage expected = calvenor::test::blackPanel(dpr, expectedMemory);
    QImage fast = calvenor::test::blackPanel(dpr, fastMemory);
    calvenor::test::plotPerPoint(expected, a, b, c, k);
    calvenor::test::plotFast(fast, a, b, c, k);
    QPoint first;
    if (const long n = calvenor::test::differingPixels(expected, fast, &first)) {
        std::fprintf(stderr,
                     "plotParabola(%.17g, %.17g, %.17g, k %d) at device pixel ratio %.17g: %ld pixels differ "
                     "from plotting point by point, the first at (%d, %d)\n",
                     a, b, c, k, dpr, n, first.x(), first.y());
        std::abort();
    }
    return 0;
}
