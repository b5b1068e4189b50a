// SPDX-License-Identifier: GPL-3.0-or-later
#include "quadratic/quadraticmodel.hpp"

#include "quadratic/quadraticexact.hpp"
#include "quadratic/quadraticsolver.hpp"
#include "quadratic/quadraticsteps.hpp"

namespace calvenor {

// Keeps two records that outlast the call that made them: solve() stores the solution with its
// proven forms, and drawGraph() stores the curve it drew, with its roots taken from that solution.
// steps() writes the working from the first and graphReadout() answers hovering from the second;
// both give an empty string when their record is absent. Loading and clearing drop both.
EditorOptions QuadraticModel::editorOptions() {
    return {.coefficients = 3, .results = 2, .loadColourOfB = colour::threeDHighlight, .delClears = true};
}

QuadraticModel::QuadraticModel(MessageSink& messages)
    : SolverModel(editorOptions(), messages) {}

SolveOutcome QuadraticModel::solve() {
    QuadraticSolution s = solveQuadratic(equation());
    if (s.kind() == QuadraticCase::LeadingZero)
        return {.leadingZero = true, .message = Message::QuadraticLeadingZero};
    std::optional<Message> message;
    if (s.kind() == QuadraticCase::NoRealRoots) message = Message::NoRealRoots;
    // Must come before the two copies below, so that the stored solution and the returned roots
    // carry the same forms.
    proveQuadraticForms(s);
    m_solution = s;
    return {.message = message, .roots = {s.roots.begin(), s.roots.end()}};
}

void QuadraticModel::loaded() {
    m_graph.load();
    m_solution.reset();
    m_drawn.reset();
}

void QuadraticModel::cleared() {
    m_graph.reset();
    m_solution.reset();
    m_drawn.reset();
}

GraphOutcome QuadraticModel::drawGraph(const PanelMapping& mapping, PixelBuffer& pixels) {
    if (editor().inputMode()) return GraphOutcome::NotSolved;
    // A failed search also drops the earlier curve's record, so hovering stops describing a curve
    // the panel no longer shows.
    if (!m_graph.search(value(a), value(b), value(c))) {
        messages().show(Message::GraphTooLarge);
        m_graph.clearPanel();
        m_drawn.reset();
        return GraphOutcome::TooLarge;
    }
    const QuadraticVertex vertex = quadraticVertex(equation());
    m_graph.draw(value(a), value(b), value(c), vertex, mapping, pixels);
    m_drawn = DrawnCurve{equation(), m_graph.scaleFactor(), vertex, m_solution ? m_solution->roots : std::array<RootValue, 2>{}};
    return GraphOutcome::Drawn;
}

std::string QuadraticModel::steps() const {
    return m_solution ? quadraticSteps(equation(), *m_solution) : std::string();
}

std::string QuadraticModel::graphReadout(double x, double y, double unitsPerPixel) const {
    return m_drawn ? curveReadout(*m_drawn, x, y, unitsPerPixel) : std::string();
}

} // namespace calvenor

