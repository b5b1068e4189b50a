// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "forms/solvermodel.hpp"
#include "quadratic/graph.hpp"
#include "quadratic/graphreadout.hpp"
#include "quadratic/quadraticsolver.hpp"

#include <array>
#include <optional>

namespace calvenor {

// The model of the quadratic window: the solver-window model with the quadratic solver and the graph.
class QuadraticModel : public SolverModel {
public:
    static constexpr int a = 0, b = 1, c = 2;

    explicit QuadraticModel(MessageSink& messages);

    // Click on the graph panel: draw the parabola of the solved equation into `pixels`; the too-large
    // case shows its message and clears the panel.
    GraphOutcome drawGraph(const PanelMapping& mapping, PixelBuffer& pixels);
    // Hovering the panel at (x, y) in panel units: the read-out of the curve drawn last (curveReadout);
    // empty when none has been drawn since load, AC or a graph too large.
    std::string graphReadout(double x, double y, double unitsPerPixel) const;
    // The curve drawn last, with the roots and the vertex as numbers; none as for graphReadout.
    const std::optional<DrawnCurve>& drawnCurve() const { return m_drawn; }

    Graph& graph() { return m_graph; }
    const Graph& graph() const { return m_graph; }

    static EditorOptions editorOptions();

private:
    SolveOutcome solve() override;
    std::string steps() const override;
    void loaded() override;
    void cleared() override;

    Graph m_graph;
    // What the last Enter made of the equation, for the graph and the working (none after load and AC).
    std::optional<QuadraticSolution> m_solution;
    std::optional<DrawnCurve> m_drawn;
};

} // namespace calvenor
