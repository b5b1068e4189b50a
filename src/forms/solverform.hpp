// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "entry/editorview.hpp"
#include "forms/solvermenu.hpp"
#include "forms/solvermodel.hpp"
#include "widgets/controls.hpp"
#include "widgets/messagebox.hpp"

#include <QMainWindow>

#include <optional>
#include <span>

namespace calvenor {

// What both solver windows share: the menu, the client area with its background picture, the
// table's controls with the keypad block over them, and the end of the window.
class SolverForm : public QMainWindow {
    Q_OBJECT
public:
    // Client height: every control of the tables fits (the lowest ends at 6255 twips).
    static constexpr int clientHeight = 6255 / 15;

    QWidget* client() const { return m_client; }
    // Shows the model's state.
    virtual void mirror();

signals:
    // A menu item other than the window's own equation type was chosen.
    void menuChosen(MenuChoice choice);
    // The window is going away (its close box, or the program closing it).
    void closing();

protected:
    SolverForm(const char* name, Qt::WindowFlags flags, SolverKind kind, const MenuNames& menu);

    // Builds the table's controls and the keypad block over its fields; Enter and AC go to `model`.
    void buildControls(SolverModel& model, std::span<const ui::ControlRow> controls,
                       const KeypadNames& keypad);
    const ui::ControlSet& controlSet() const { return *m_controls; }
    // The last control Tab visits among those of the tables.
    QWidget* lastTabStop() const { return m_lastTabStop; }

    void closeEvent(QCloseEvent* event) override;

    // Where messages go unless the window is given another sink.
    ui::MessageBoxSink m_boxes;

private:
    QWidget* m_client = nullptr;
    std::optional<ui::ControlSet> m_controls;
    EditorView* m_editor = nullptr;
    QWidget* m_lastTabStop = nullptr;
};

} // namespace calvenor
