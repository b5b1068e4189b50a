#pragma once

#include "forms/solvermodel.hpp"
#include "quadratic/graph.hpp"

namespace calvenor {

// The model of the quadratic window: the solver-window model with the quadratic solver and the graph.
class QuadraticModel : public SolverModel {
public:
    static constexpr int a = 0, b = 1, c = 2;

    explicit QuadraticModel(MessageSink& messages);

    // Click on the graph panel: draw the parabola of the solved equation into `pixels`; the too-large
    // case shows its message and clears the panel.
    GraphOutcome drawGraph(const PanelMapping& mapping, PixelBuffer& pixels);

    Graph& graph() { return m_graph; }
    const Graph& graph() const { return m_graph; }

    static EditorOptions editorOptions();

private:
    SolveOutcome solve() override;
    void loaded() override { m_graph.load(); }
    void cleared() override { m_graph.reset(); }

    Graph m_graph;
};

} // namespace calvenor
