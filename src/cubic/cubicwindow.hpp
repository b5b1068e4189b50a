#pragma once

#include "common/message.hpp"
#include "common/resultforms.hpp"
#include "entry/editor.hpp"

namespace calvenor {

// The model of the cubic window: its editor and the solver's values.
class CubicWindow {
public:
    explicit CubicWindow(MessageSink& messages);

    // Load and AC reset the same state.
    void load();
    void allClear() { load(); }
    // Enter: solve the typed equation.
    void enter();

    Editor& editor() { return m_editor; }
    const Editor& editor() const { return m_editor; }
    double value(int coefficient) const { return m_values[coefficient]; }
    // The exact forms of the results the last Enter showed.
    ResultForms& resultForms() { return m_forms; }

    static EditorOptions editorOptions();

private:
    MessageSink& m_messages;
    Editor m_editor;
    double m_values[4] = {0, 0, 0, 0};
    ResultForms m_forms;
};

} // namespace calvenor
