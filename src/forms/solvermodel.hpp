// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/message.hpp"
#include "entry/editor.hpp"
#include "exact/equation.hpp"
#include "entry/resultforms.hpp"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace calvenor {

// What an equation's solver makes of the typed coefficients.
struct SolveOutcome {
    // A zero leading coefficient: the message is shown and a is emptied and selected again.
    bool leadingZero = false;
    // Shown before the results are written.
    std::optional<Message> message{};
    // One root for each result field: the fields show their texts, the result forms keep them.
    std::vector<RootValue> roots{};
};

// The model of a solver window: the editor, the equation the last Enter read, and Enter's
// read-solve-show flow. An equation plugs in its solver and, where it has more state (the graph), the
// load and AC hooks.
class SolverModel {
public:
    virtual ~SolverModel() = default;

    // State as the window loads (a new model starts in it).
    void load();
    // AC: the editor and the values start over.
    void allClear();
    // Enter: read the coefficients, solve, show the results and end input mode; refused once solved.
    Refusal enter();

    Editor& editor() { return m_editor; }
    const Editor& editor() const { return m_editor; }
    // Coefficient values the last Enter read (0 after load and AC).
    double value(int coefficient) const { return m_equation.values[static_cast<std::size_t>(coefficient)]; }
    // The equation the last Enter read, its texts parsed once (all zero after load and AC).
    const Equation& equation() const { return m_equation; }
    // The roots the last Enter showed, with their forms (none after load and AC).
    ResultForms& resultForms() { return m_forms; }
    // How the last Enter solved the equation, a step a line; empty until an Enter has solved it (in input
    // mode, after a zero leading coefficient).
    std::string working() const { return m_editor.inputMode() ? std::string() : steps(); }

protected:
    SolverModel(const EditorOptions& options, MessageSink& messages);

    MessageSink& messages() { return m_messages; }

private:
    virtual SolveOutcome solve() = 0;
    // The working of the solve the editor shows.
    virtual std::string steps() const { return {}; }
    virtual void loaded() {}
    virtual void cleared() {}
    void resetValues();

    MessageSink& m_messages;
    Editor m_editor;
    Equation m_equation;
    ResultForms m_forms;
};

} // namespace calvenor
