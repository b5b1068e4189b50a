// SPDX-License-Identifier: GPL-3.0-or-later
#include "quadratic/quadraticmodel.hpp"

#include "quadratic/quadraticexact.hpp"
#include "quadratic/quadraticsolver.hpp"

namespace calvenor {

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
    proveQuadraticForms(s);
    m_roots = s.roots;
    return {.message = message, .roots = {s.roots.begin(), s.roots.end()}};
}

void QuadraticModel::loaded() {
    m_graph.load();
    m_roots = {};
    m_drawn.reset();
}

void QuadraticModel::cleared() {
    m_graph.reset();
    m_roots = {};
    m_drawn.reset();
}

GraphOutcome QuadraticModel::drawGraph(const PanelMapping& mapping, PixelBuffer& pixels) {
    if (editor().inputMode()) return GraphOutcome::NotSolved;
    if (!m_graph.search(value(a), value(b), value(c))) {
        messages().show(Message::GraphTooLarge);
        m_graph.clearPanel();
        m_drawn.reset();
        return GraphOutcome::TooLarge;
    }
    const QuadraticVertex vertex = quadraticVertex(equation());
    m_graph.draw(value(a), value(b), value(c), vertex, mapping, pixels);
    m_drawn = DrawnCurve{equation(), m_graph.scaleFactor(), vertex, m_roots};
    return GraphOutcome::Drawn;
}

std::string QuadraticModel::graphReadout(double x, double y, double unitsPerPixel) const {
    return m_drawn ? curveReadout(*m_drawn, x, y, unitsPerPixel) : std::string();
}

} // namespace calvenor

#include "quadratic/quadraticsteps.hpp"

namespace calvenor {

std::string QuadraticModel::steps() const {
    const Equation& e = equation();
    const QuadraticSolution s = solveQuadratic(e);
    if (s.kind == QuadraticCase::LeadingZero) return {};
    const Polynomial& p = e.coefficients;
    std::array<RootStep, 2> roots;
    if (s.kind == QuadraticCase::NoRealRoots) {
        const auto z = quadraticComplexRoots(e);
        const auto f = quadraticComplexForms(e, z);
        for (std::size_t i = 0; i < 2; ++i)
            roots[i] = {z[i], f[i].exact, f[i].preciseIsExact && f[i].precise == z[i]};
    } else {
        const auto f = quadraticRootForms(e, s);
        roots[0] = {s.x1, f[0].exact, f[0].preciseIsExact && f[0].precise == s.x1};
        roots[1] = {s.x2, f[1].exact, f[1].preciseIsExact && f[1].precise == s.x2};
    }
    return quadraticSteps(e, p, s.kind, p[1] * p[1] - 4 * p[0] * p[2], roots);
}

} // namespace calvenor
