#include "cubic/cubicmodel.hpp"

#include "common/coefficient.hpp"
#include "cubic/cubicsolver.hpp"

namespace calvenor {

EditorOptions CubicWindow::editorOptions() {
    EditorOptions o;
    o.coefficients = 4;
    o.results = 3;
    o.loadColourOfB = colour::white;
    o.delClears = false;
    return o;
}

CubicWindow::CubicWindow(MessageSink& messages)
    : m_messages(messages)
    , m_editor(editorOptions(), messages) {
    load();
}

void CubicWindow::load() {
    m_editor.load();
    for (double& v : m_values)
        v = 0;
}

void CubicWindow::enter() {
    if (!m_editor.inputMode()) return;
    const auto text = [this](int i) -> const std::string& { return m_editor.coefficient(i).text; };
    for (int i = 0; i < 4; ++i)
        m_values[i] = coefficientValue(text(i));
    CubicSolution s = solveCubic(text(0), text(1), text(2), text(3));
    if (s.kind == CubicCase::LeadingZero) {
        m_messages.show(Message::CubicLeadingZero);
        m_editor.rejectLeading();
        return;
    }
    m_editor.setResult(0, std::move(s.x1));
    m_editor.setResult(1, std::move(s.x2));
    m_editor.setResult(2, std::move(s.x3));
    m_editor.setInputMode(false);
}

} // namespace calvenor
