#include "cubic/cubicmodel.hpp"

#include "cubic/cubicsolver.hpp"

namespace calvenor {

EditorOptions CubicModel::editorOptions() {
    return {.coefficients = 4, .results = 3, .loadColourOfB = colour::white, .delClears = false};
}

CubicModel::CubicModel(MessageSink& messages)
    : SolverModel(editorOptions(), messages) {}

SolveOutcome CubicModel::solve() {
    const auto t = coefficientTexts();
    CubicSolution s = solveCubic(t[0], t[1], t[2], t[3]);
    if (s.kind == CubicCase::LeadingZero) return {.leadingZero = true, .message = Message::CubicLeadingZero};
    return {.results = {std::move(s.x1), std::move(s.x2), std::move(s.x3)}};
}

} // namespace calvenor
