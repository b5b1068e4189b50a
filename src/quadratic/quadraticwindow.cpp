/*
 * Carries a quadratic equation from typed coefficients to results and a graph. Enter reads the
 * editor's texts twice: as doubles, kept for plotting, and exactly, for the roots, their forms and
 * the vertex. It then ends input mode, which drawGraph requires, so a graph can follow only a
 * solved equation. A successful draw remembers its curve for graphReadout; load, allClear and a
 * graph too large forget it.
 */
#include "quadratic/quadraticwindow.hpp"

#include "common/coefficient.hpp"
#include "quadratic/quadraticexact.hpp"
#include "quadratic/quadraticsolver.hpp"

#include <array>

namespace calvenor {

EditorOptions QuadraticWindow::editorOptions() {
    EditorOptions o;
    o.coefficients = 3;
    o.results = 2;
    o.loadColourOfB = colour::threeDHighlight;
    o.delClears = true;
    return o;
}

QuadraticWindow::QuadraticWindow(MessageSink& messages)
    : m_messages(messages)
    , m_editor(editorOptions(), messages) {
    load();
}

// Editor, graph, remembered curve, forms and values describe one equation, so they are reset
// together; leaving one out would mix old and new state.
void QuadraticWindow::load() {
    m_editor.load();
    m_graph.load();
    m_drawn.reset();
    m_forms.clear();
    for (double& v : m_values)
        v = 0;
}

void QuadraticWindow::allClear() {
    m_editor.allClear();
    m_graph.reset();
    m_drawn.reset();
    m_forms.clear();
    for (double& v : m_values)
        v = 0;
}

void QuadraticWindow::enter() {
    // Outside input mode the results already stand, and a repeated Enter changes nothing.
    if (!m_editor.inputMode()) return;
    for (int i = 0; i < 3; ++i)
        m_values[i] = coefficientValue(m_editor.coefficient(i).text);
    QuadraticSolution s = solveQuadratic(m_editor.coefficient(a).text, m_editor.coefficient(b).text,
                                         m_editor.coefficient(c).text);
    switch (s.kind) {
    case QuadraticCase::LeadingZero:
        // Returns before any result is set and before input mode is ended below, so no graph can
        // be drawn from a rejected equation.
        m_messages.show(Message::QuadraticLeadingZero);
        m_editor.rejectLeading();
        return;
    case QuadraticCase::NoRealRoots:
        m_messages.show(Message::NoRealRoots);
        break;
    case QuadraticCase::DoubleRoot:
    case QuadraticCase::TwoRoots:
        break;
    }
    const auto forms = quadraticRootForms(m_editor.coefficient(a).text, m_editor.coefficient(b).text,
                                          m_editor.coefficient(c).text, s);
    // This call copies the two texts and must stay ahead of the moves into the editor below. The
    // lambda keeps its own array of coefficient texts, so more digits can be computed later
    // without asking the editor, whose fields may have changed by then.
    m_forms.set({s.x1, s.x2}, {forms.begin(), forms.end()},
                [t = std::array{m_editor.coefficient(a).text, m_editor.coefficient(b).text,
                                m_editor.coefficient(c).text}] {
                    QuadraticSolution p = solveQuadratic(t[0], t[1], t[2], preciseDigits);
                    return std::vector<std::string>{std::move(p.x1), std::move(p.x2)};
                });
    m_editor.setResult(0, std::move(s.x1));
    m_editor.setResult(1, std::move(s.x2));
    // Comes last, once values, forms and both results are in place, because it is what lets
    // drawGraph proceed.
    m_editor.setInputMode(false);
}

GraphOutcome QuadraticWindow::drawGraph(const PanelMapping& mapping, PixelBuffer& pixels)
{
    if (m_editor.inputMode())
        return GraphOutcome::NotSolved;
    // A failed search ends the click before anything is drawn into `pixels`.
    if (!m_graph.search(m_values[a], m_values[b], m_values[c])) {
        m_messages.show(Message::GraphTooLarge);
        m_graph.clearPanel();
        m_drawn.reset();
        return GraphOutcome::TooLarge;
    }
    const QuadraticVertex vertex =
        quadraticVertex(m_editor.coefficient(a).text, m_editor.coefficient(b).text, m_editor.coefficient(c).text);
    m_graph.draw(m_values[a], m_values[b], m_values[c], vertex, mapping, pixels);
    const auto text = [this](int field) { return m_editor.field(field).text; };
    const int x1 = m_editor.coefficientCount();
    m_drawn = DrawnCurve{text(a), text(b), text(c), m_graph.scaleFactor(), vertex, text(x1), text(x1 + 1)};
    return GraphOutcome::Drawn;
}

std::string QuadraticWindow::graphReadout(double x, double y, double unitsPerPixel) const {
    return m_drawn ? curveReadout(*m_drawn, x, y, unitsPerPixel) : std::string();
}

} // namespace calvenor
