// SPDX-License-Identifier: GPL-3.0-or-later
#include "cubic/cubicmodel.hpp"

#include "cubic/cubicexact.hpp"
#include "cubic/cubicsolver.hpp"
#include "cubic/cubicsteps.hpp"

namespace calvenor {

// Runs the cubic solver for the window and keeps the solution, from which steps() writes the
// working until a load or a clear drops it.
EditorOptions CubicModel::editorOptions() {
    return {.coefficients = 4, .results = 3, .loadColourOfB = colour::white, .delClears = false};
}

CubicModel::CubicModel(MessageSink& messages)
    : SolverModel(editorOptions(), messages) {}

SolveOutcome CubicModel::solve() {
    CubicSolution s = solveCubic(equation());
    if (s.kind() == CubicCase::LeadingZero) return {.leadingZero = true, .message = Message::CubicLeadingZero};
    // Has to come before the copy and the return, so that the working and the returned roots both
    // carry the exact forms.
    proveCubicForms(s);
    m_solution = s;
    return {.roots = {s.roots.begin(), s.roots.end()}};
}

std::string CubicModel::steps() const {
    return m_solution ? cubicSteps(equation(), *m_solution) : std::string();
}

void CubicModel::loaded() {
    m_solution.reset();
}

void CubicModel::cleared() {
    m_solution.reset();
}

} // namespace calvenor

