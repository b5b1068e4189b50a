/*
 * Solves the four coefficient texts held by the editor when Enter is pressed, and keeps their
 * values and the exact forms beside the root texts shown. Input mode guards this: a successful
 * solve switches it off, so another Enter does nothing until it is on again. A zero leading
 * coefficient is reported and leaves it on for retyping. Loading resets editor, forms and values
 * together.
 */
#include "cubic/cubicwindow.hpp"

#include "common/coefficient.hpp"
#include "cubic/cubicexact.hpp"
#include "cubic/cubicsolver.hpp"

#include <array>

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
    m_forms.clear();
    for (double& v : m_values)
        v = 0;
}

void CubicWindow::enter() {
    if (!m_editor.inputMode()) return;
    // Field::text refers to the editor's own string, so the result outlives the temporary Field
    // that coefficient() returns.
    const auto text = [this](int i) -> const std::string& { return m_editor.coefficient(i).text; };
    for (int i = 0; i < 4; ++i)
        m_values[i] = coefficientValue(text(i));
    CubicSolution s = solveCubic(text(0), text(1), text(2), text(3));
    if (s.kind == CubicCase::LeadingZero) {
        m_messages.show(Message::CubicLeadingZero);
        m_editor.rejectLeading();
        return;
    }
    const auto forms = cubicRootForms(text(0), text(1), text(2), text(3), s);
    // The array holds copies of the texts, so later typing cannot change the high-precision run.
    // The strings in s are read here and may only be moved from afterwards.
    m_forms.set({s.x1, s.x2, s.x3}, {forms.begin(), forms.end()},
                [t = std::array{text(0), text(1), text(2), text(3)}] {
                    CubicSolution p = solveCubic(t[0], t[1], t[2], t[3], preciseDigits);
                    return std::vector<std::string>{std::move(p.x1), std::move(p.x2), std::move(p.x3)};
                });
    m_editor.setResult(0, std::move(s.x1));
    m_editor.setResult(1, std::move(s.x2));
    m_editor.setResult(2, std::move(s.x3));
    m_editor.setInputMode(false);
}

} // namespace calvenor
