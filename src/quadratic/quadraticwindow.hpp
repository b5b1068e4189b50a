#pragma once

#include "common/message.hpp"
#include "common/resultforms.hpp"
#include "entry/editor.hpp"
#include "quadratic/graph.hpp"
#include "quadratic/graphreadout.hpp"

#include <optional>

namespace calvenor {

// The model of the quadratic window: its editor, the solver's values and the graph state.
class QuadraticWindow {
public:
    static constexpr int a = 0, b = 1, c = 2;

    explicit QuadraticWindow(MessageSink& messages);

    void load();
    // AC: editor, solver values and graph start over.
    void allClear();
    // Enter: solve the typed equation.
    void enter();
    // Click on the graph panel: draw the parabola of the solved equation into `pixels`; the too-large
    // case shows its message and clears the panel.
    GraphOutcome drawGraph(const PanelMapping& mapping, PixelBuffer& pixels);
    // Hovering the panel at (x, y) in panel units: the read-out of the curve drawn last (curveReadout);
    // empty when none has been drawn since load, AC or a graph too large.
    std::string graphReadout(double x, double y, double unitsPerPixel) const;

    Editor& editor() { return m_editor; }
    const Editor& editor() const { return m_editor; }
    // The exact forms of the results the last Enter showed.
    ResultForms& resultForms() { return m_forms; }
    Graph& graph() { return m_graph; }
    const Graph& graph() const { return m_graph; }
    // Coefficient values the last Enter read (0 after load and AC).
    double value(int coefficient) const { return m_values[coefficient]; }

    static EditorOptions editorOptions();

private:
    MessageSink& m_messages;
    Editor m_editor;
    Graph m_graph;
    double m_values[3] = {0, 0, 0};
    std::optional<DrawnCurve> m_drawn;
    ResultForms m_forms;
};

} // namespace calvenor
