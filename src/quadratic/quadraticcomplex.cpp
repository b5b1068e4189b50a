// SPDX-License-Identifier: GPL-3.0-or-later
#include "quadratic/quadraticcomplex.hpp"

#include "common/complexforms.hpp"
#include "common/complexroots.hpp"

namespace calvenor {

std::array<std::string, 2> quadraticComplexRoots(std::string_view at, std::string_view bt, std::string_view ct,
                                                 int digits) {
    const Polynomial p = scaleTextsToIntegers({at, bt, ct}).values;
    const std::optional<ComplexDecimal> z = quadraticComplexRoot(p, digits);
    if (!z) return {};
    return {complexNumberText(*z), complexNumberText(conjugate(*z))};
}

std::array<RootForm, 2> quadraticComplexForms(std::string_view at, std::string_view bt, std::string_view ct,
                                              const std::array<std::string, 2>& values) {
    std::array<RootForm, 2> out;
    const Polynomial p = scaleTextsToIntegers({at, bt, ct}).values;
    if (p[0] == 0 || !withinExactLimit(p)) return out;
    const auto roots = complexQuadraticSurds(p[0], p[1], p[2]);
    if (!roots) return out;
    for (std::size_t i = 0; i < 2; ++i)
        if (auto f = provenComplexForm(p, (*roots)[i], values[i])) out[i] = std::move(*f);
    return out;
}

} // namespace calvenor
