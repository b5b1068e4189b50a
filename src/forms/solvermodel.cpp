// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/solvermodel.hpp"

namespace calvenor {

// Carries coefficient texts from the editor through the subclass's solve() and back into the
// result fields. load() and allClear() reset the editor, equation and forms before their hook
// runs, so a hook sees the fresh state.
SolverModel::SolverModel(const EditorOptions& options, MessageSink& messages)
    : m_messages(messages)
    , m_editor(options, messages) {
    resetValues();
}

void SolverModel::resetValues() {
    const std::vector<std::string_view> zeros(static_cast<std::size_t>(m_editor.coefficientCount()));
    m_equation = parseEquation(zeros);
}

void SolverModel::load() {
    m_editor.load();
    resetValues();
    m_forms = {};
    loaded();
}

void SolverModel::allClear() {
    m_editor.allClear();
    resetValues();
    m_forms = {};
    cleared();
}

void SolverModel::enter() {
    if (!m_editor.inputMode()) return;
    std::vector<std::string_view> texts;
    for (int i = 0; i < m_editor.coefficientCount(); ++i)
        texts.emplace_back(m_editor.coefficient(i).text);
    m_equation = parseEquation(texts);
    SolveOutcome outcome = solve();
    if (outcome.message) m_messages.show(*outcome.message);
    if (outcome.leadingZero) {
        m_editor.rejectLeading();
        return;
    }
    // Fits the roots to the result fields: with 3 fields, 2 roots gain a default one, keeping the
    // loop's index in range.
    outcome.roots.resize(static_cast<std::size_t>(m_editor.resultCount()));
    for (int i = 0; i < m_editor.resultCount(); ++i)
        m_editor.setResult(i, outcome.roots[static_cast<std::size_t>(i)].text());
    // Moves the roots away, so their texts must be written first.
    m_forms = ResultForms(std::move(outcome.roots));
    m_editor.setInputMode(false);
}

} // namespace calvenor
