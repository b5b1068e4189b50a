#include "cubic/cubicsolver.hpp"

#include "common/coefficient.hpp"
#include "common/numbertext.hpp"

#include <cmath>

namespace calvenor {

// Provisional double-precision version.
CubicSolution solveCubic(std::string_view at, std::string_view bt, std::string_view ct, std::string_view dt) {
    const double a = coefficientValue(at), b = coefficientValue(bt), c = coefficientValue(ct),
                 d = coefficientValue(dt);
    if (a == 0) return {};
    const double A = b * b - 3 * a * c, B = b * c - 9 * a * d, C = c * c - 3 * b * d;
    if (A == 0 && B == 0) {
        const std::string t = numberText(-b / (3 * a));
        return {CubicCase::TripleRoot, t, t, t};
    }
    const double delta = B * B - 4 * A * C;
    if (delta > 0) {
        const double s = std::sqrt(delta);
        const double y1 = A * b + 3 * a * (-B + s) / 2, y2 = A * b + 3 * a * (-B - s) / 2;
        const double x = (-b - std::cbrt(y1) - std::cbrt(y2)) / (3 * a);
        return {CubicCase::OneRealRoot, numberText(x), std::string(complexRootText),
                std::string(complexRootText)};
    }
    if (delta == 0) {
        const double k = B / A;
        return {CubicCase::DoubleRoot, numberText(-b / a + k), numberText(-k / 2), numberText(-k / 2)};
    }
    const double t = (2 * A * b - 3 * a * B) / (2 * std::pow(A, 1.5));
    const double th = std::acos(std::fmax(-1.0, std::fmin(1.0, t)));
    const double sa = std::sqrt(A), cs = std::cos(th / 3), sn = std::sin(th / 3);
    return {CubicCase::ThreeRealRoots, numberText((-b - 2 * sa * cs) / (3 * a)),
            numberText((-b + sa * (cs + std::sqrt(3.0) * sn)) / (3 * a)),
            numberText((-b + sa * (cs - std::sqrt(3.0) * sn)) / (3 * a))};
}

} // namespace calvenor
