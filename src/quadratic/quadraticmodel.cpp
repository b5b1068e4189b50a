#include "quadratic/quadraticmodel.hpp"

#include "quadratic/quadraticsolver.hpp"

namespace calvenor {

EditorOptions QuadraticModel::editorOptions() {
    return {.coefficients = 3, .results = 2, .loadColourOfB = colour::threeDHighlight, .delClears = true};
}

QuadraticModel::QuadraticModel(MessageSink& messages)
    : SolverModel(editorOptions(), messages) {}

SolveOutcome QuadraticModel::solve() {
    const auto t = coefficientTexts();
    QuadraticSolution s = solveQuadratic(t[a], t[b], t[c]);
    if (s.kind == QuadraticCase::LeadingZero)
        return {.leadingZero = true, .message = Message::QuadraticLeadingZero};
    std::optional<Message> message;
    if (s.kind == QuadraticCase::NoRealRoots) message = Message::NoRealRoots;
    return {.message = message, .results = {std::move(s.x1), std::move(s.x2)}};
}

GraphOutcome QuadraticModel::drawGraph(const PanelMapping& mapping, PixelBuffer& pixels) {
    if (editor().inputMode()) return GraphOutcome::NotSolved;
    if (!m_graph.search(value(a), value(b), value(c))) {
        messages().show(Message::GraphTooLarge);
        m_graph.clearPanel();
        return GraphOutcome::TooLarge;
    }
    const auto t = coefficientTexts();
    m_graph.draw(value(a), value(b), value(c), quadraticVertex(t[a], t[b], t[c]), mapping, pixels);
    return GraphOutcome::Drawn;
}

} // namespace calvenor
