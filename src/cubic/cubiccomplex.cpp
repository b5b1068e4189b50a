// SPDX-License-Identifier: GPL-3.0-or-later
#include "cubic/cubiccomplex.hpp"

#include "cubic/cubicrational.hpp"
#include "exact/complexroots.hpp"
#include "exact/surd.hpp"
#include "forms/complexforms.hpp"

namespace calvenor {

// Works from the sign of the discriminant: only a cubic classified as OneRealRoot has a non-real
// pair. A zero leading coefficient is classified as LeadingZero and gives three empty texts, as
// does a root that could not be computed. X3 is not computed separately but is the conjugate of
// X2.
std::array<std::string, 3> cubicComplexRoots(const Equation& equation, int digits) {
    const Polynomial& p = equation.coefficients;
    const CubicCases cases = classifyCubic(p);
    if (cases.kind != CubicCase::OneRealRoot) return {};
    const std::optional<ComplexDecimal> z = cubicComplexRoot(p, cases.A, cases.B, cases.delta, digits);
    if (!z) return {};
    return {std::string(), complexNumberText(*z), complexNumberText(conjugate(*z))};
}

std::array<std::string, 3> cubicComplexRoots(std::string_view a, std::string_view b, std::string_view c,
                                             std::string_view d, int digits) {
    return cubicComplexRoots(parseExactEquation({a, b, c, d}), digits);
}

namespace {

// The value of a rational form text, "5" or "-7/2".
std::optional<Rational> rationalForm(const std::string& text) {
    const std::size_t slash = text.find('/');
    // Without a slash, find gives npos, so the numerator is the whole text and the denominator
    // "1".
    const std::string num = text.substr(0, slash), den = slash == std::string::npos ? "1" : text.substr(slash + 1);
    const auto integer = [](const std::string& s) {
        const std::size_t digits = !s.empty() && s.front() == '-' ? 1 : 0;
        // Takes an optional minus and digits without leading zeros: "0" and "-7" pass, "", "-" and
        // "07" do not.
        return s.size() > digits && s.find_first_not_of("0123456789", digits) == std::string::npos &&
               (s[digits] != '0' || s.size() == digits + 1);
    };
    if (!integer(num) || !integer(den) || den.front() == '-' || den == "0") return std::nullopt;
    return Rational(BigInt(num), BigInt(den));
}

} // namespace

// Slot 0 stays empty, and any check that fails returns the forms found so far, which is none.
std::array<RootForm, 3> cubicComplexForms(const Equation& equation, const RootForm& realRoot,
                                          const std::array<std::string, 3>& values) {
    std::array<RootForm, 3> out;
    if (values[1].empty() || realRoot.exact.empty()) return out;
    // Dividing out the common factor keeps the roots and makes the coefficients smaller before the
    // size limit is tested.
    const Polynomial p = primitivePart(equation.coefficients);
    if (p[0] == 0 || !withinExactLimit(p) || classifyCubic(p).kind != CubicCase::OneRealRoot) return out;
    // Proven again here: the real root divides out exactly.
    const std::optional<Rational> r = rationalForm(realRoot.exact);
    if (!r) return out;
    // For x³ − 1 and r = 1 this leaves x² + x + 1 up to a constant factor, whose roots are the
    // pair.
    const std::optional<Polynomial> q = divideOut(p, *r);
    if (!q) return out;
    const auto pair = complexQuadraticSurds((*q)[0], (*q)[1], (*q)[2]);
    if (!pair) return out;
    // pair[0] belongs to X2 and pair[1] to X3, hence the i + 1. Each is proven by itself, so one
    // may stay empty while the other is filled.
    for (std::size_t i = 0; i < 2; ++i)
        if (auto f = provenComplexForm(p, (*pair)[i], values[i + 1])) out[i + 1] = std::move(*f);
    return out;
}

std::array<RootForm, 3> cubicComplexForms(std::string_view a, std::string_view b, std::string_view c,
                                          std::string_view d, const RootForm& realRoot,
                                          const std::array<std::string, 3>& values) {
    return cubicComplexForms(parseExactEquation({a, b, c, d}), realRoot, values);
}

} // namespace calvenor
