// SPDX-License-Identifier: GPL-3.0-or-later
#include "cubic/cubicmodel.hpp"

#include "cubic/cubiccomplex.hpp"
#include "cubic/cubicexact.hpp"
#include "cubic/cubicsolver.hpp"

#include <array>

namespace calvenor {

EditorOptions CubicModel::editorOptions() {
    return {.coefficients = 4, .results = 3, .loadColourOfB = colour::white, .delClears = false};
}

CubicModel::CubicModel(MessageSink& messages)
    : SolverModel(editorOptions(), messages) {}

SolveOutcome CubicModel::solve() {
    const Equation& e = equation();
    CubicSolution s = solveCubic(e);
    if (s.kind == CubicCase::LeadingZero) return {.leadingZero = true, .message = Message::CubicLeadingZero};
    auto forms = cubicRootForms(e, s);
    std::array<std::string, 3> complex;
    if (s.kind == CubicCase::OneRealRoot) {
        complex = cubicComplexRoots(e);
        const auto pair = cubicComplexForms(e, forms[0], complex);
        forms[1] = pair[1];
        forms[2] = pair[2];
    }
    return {.results = {std::move(s.x1), std::move(s.x2), std::move(s.x3)},
            .forms = {forms.begin(), forms.end()},
            .precise = [e] {
                CubicSolution p = solveCubic(e, preciseDigits);
                if (p.kind == CubicCase::OneRealRoot) {
                    auto z = cubicComplexRoots(e, preciseDigits);
                    return std::vector<std::string>{std::move(p.x1), std::move(z[1]), std::move(z[2])};
                }
                return std::vector<std::string>{std::move(p.x1), std::move(p.x2), std::move(p.x3)};
            },
            .complexValues = {complex.begin(), complex.end()}};
}

} // namespace calvenor

#include "cubic/cubicrational.hpp"
#include "cubic/cubicsteps.hpp"

namespace calvenor {

std::string CubicModel::steps() const {
    const Equation& e = equation();
    const CubicSolution s = solveCubic(e);
    if (s.kind == CubicCase::LeadingZero) return {};
    const Polynomial p = primitivePart(e.coefficients);
    const CubicCases cases = classifyCubic(p);
    auto forms = cubicRootForms(e, s);
    std::array<std::string, 3> values{s.x1, s.x2, s.x3};
    if (s.kind == CubicCase::OneRealRoot) {
        const auto complex = cubicComplexRoots(e);
        const auto pair = cubicComplexForms(e, forms[0], complex);
        forms[1] = pair[1];
        forms[2] = pair[2];
        values[1] = complex[1];
        values[2] = complex[2];
    }
    std::optional<Rational> rational;
    std::optional<Polynomial> quotient;
    if (s.kind == CubicCase::OneRealRoot || s.kind == CubicCase::ThreeRealRoots)
        for (const std::string* t : {&s.x1, &s.x2, &s.x3})
            if (auto d = parseNumberText(*t); d && !rational) rational = rationalRootNear(p, Rational(*d));
    if (rational) quotient = divideOut(p, *rational);
    std::array<RootStep, 3> roots;
    for (std::size_t i = 0; i < 3; ++i)
        roots[i] = {values[i], forms[i].exact, forms[i].preciseIsExact && forms[i].precise == values[i]};
    return cubicSteps({e, p, cases, rational, quotient, roots});
}

} // namespace calvenor
