// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "forms/solvermodel.hpp"

namespace calvenor {

// The model of the cubic window: the solver-window model with the cubic solver.
class CubicModel : public SolverModel {
public:
    explicit CubicModel(MessageSink& messages);

    static EditorOptions editorOptions();

private:
    SolveOutcome solve() override;
    std::string steps() const override;
};

} // namespace calvenor
