// SPDX-License-Identifier: GPL-3.0-or-later
#include "cubic/cubicmodel.hpp"

#include "cubic/cubicexact.hpp"
#include "cubic/cubicsolver.hpp"

namespace calvenor {

EditorOptions CubicModel::editorOptions() {
    return {.coefficients = 4, .results = 3, .loadColourOfB = colour::white, .delClears = false};
}

CubicModel::CubicModel(MessageSink& messages)
    : SolverModel(editorOptions(), messages) {}

SolveOutcome CubicModel::solve() {
    CubicSolution s = solveCubic(equation());
    if (s.kind() == CubicCase::LeadingZero) return {.leadingZero = true, .message = Message::CubicLeadingZero};
    proveCubicForms(s);
    return {.roots = {s.roots.begin(), s.roots.end()}};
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
