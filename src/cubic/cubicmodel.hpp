// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cubic/cubicsolver.hpp"
#include "forms/solvermodel.hpp"

#include <optional>

namespace calvenor {

// The model of the cubic window: the solver-window model with the cubic solver.
class CubicModel : public SolverModel {
public:
    explicit CubicModel(MessageSink& messages);

    static EditorOptions editorOptions();

private:
    SolveOutcome solve() override;
    std::string steps() const override;
    void loaded() override;
    void cleared() override;

    // What the last Enter made of the equation, for the working (none after load and AC).
    std::optional<CubicSolution> m_solution;
};

} // namespace calvenor
