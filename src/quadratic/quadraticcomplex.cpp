// SPDX-License-Identifier: GPL-3.0-or-later
#include "quadratic/quadraticcomplex.hpp"

#include "exact/complexroots.hpp"
#include "exact/surd.hpp"
#include "forms/complexforms.hpp"

namespace calvenor {

// Only one root is computed. The other is its conjugate, so the two cannot disagree in their
// parts. No root gives two empty texts.
std::array<std::string, 2> quadraticComplexRoots(const Equation& equation, int digits) {
    const std::optional<ComplexDecimal> z = quadraticComplexRoot(equation.coefficients, digits);
    if (!z) return {};
    return {complexNumberText(*z), complexNumberText(conjugate(*z))};
}

std::array<std::string, 2> quadraticComplexRoots(std::string_view a, std::string_view b, std::string_view c,
                                                 int digits) {
    return quadraticComplexRoots(parseExactEquation({a, b, c}), digits);
}

std::array<RootForm, 2> quadraticComplexForms(const Equation& equation, const std::array<std::string, 2>& values) {
    std::array<RootForm, 2> out;
    const Polynomial& p = equation.coefficients;
    // The surds need a quadratic, so a leading zero leaves here with both forms empty, as do
    // coefficients beyond the limit, before any exact work is spent on them.
    if (p[0] == 0 || !withinExactLimit(p)) return out;
    const auto roots = complexQuadraticSurds(p[0], p[1], p[2]);
    if (!roots) return out;
    // Root i is proven against text i, so `values` must keep the order p + q·i, p − q·i. Each
    // proof stands alone, and one form may be filled while the other stays empty.
    for (std::size_t i = 0; i < 2; ++i)
        if (auto f = provenComplexForm(p, (*roots)[i], values[i])) out[i] = std::move(*f);
    return out;
}

std::array<RootForm, 2> quadraticComplexForms(std::string_view a, std::string_view b, std::string_view c,
                                              const std::array<std::string, 2>& values) {
    return quadraticComplexForms(parseExactEquation({a, b, c}), values);
}

} // namespace calvenor
