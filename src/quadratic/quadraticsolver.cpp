#include "quadratic/quadraticsolver.hpp"

#include "common/coefficient.hpp"
#include "common/numbertext.hpp"

#include <cmath>

namespace calvenor {

// Provisional double-precision version.
QuadraticSolution solveQuadratic(std::string_view at, std::string_view bt, std::string_view ct) {
    const double a = coefficientValue(at), b = coefficientValue(bt), c = coefficientValue(ct);
    if (a == 0) return {QuadraticCase::LeadingZero, {}, {}};
    const double d = b * b - (a * 4) * c;
    if (d < 0)
        return {QuadraticCase::NoRealRoots, std::string(complexRootText), std::string(complexRootText)};
    const double s = std::sqrt(d);
    return {d == 0 ? QuadraticCase::DoubleRoot : QuadraticCase::TwoRoots, numberText((s - b) / (2 * a)),
            numberText((-b - s) / (2 * a))};
}

QuadraticVertex quadraticVertex(std::string_view at, std::string_view bt, std::string_view ct) {
    const double a = coefficientValue(at), b = coefficientValue(bt), c = coefficientValue(ct);
    const double x = -b / (2 * a), y = (4 * a * c - b * b) / (4 * a);
    return {numberText(x), numberText(y), x, y};
}

} // namespace calvenor
