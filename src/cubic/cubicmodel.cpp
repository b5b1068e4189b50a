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
    const Equation& e = equation();
    CubicSolution s = solveCubic(e);
    if (s.kind == CubicCase::LeadingZero) return {.leadingZero = true, .message = Message::CubicLeadingZero};
    const auto forms = cubicRootForms(e, s);
    return {.results = {std::move(s.x1), std::move(s.x2), std::move(s.x3)},
            .forms = {forms.begin(), forms.end()},
            .precise = [e] {
                CubicSolution p = solveCubic(e, preciseDigits);
                return std::vector<std::string>{std::move(p.x1), std::move(p.x2), std::move(p.x3)};
            }};
}

} // namespace calvenor
