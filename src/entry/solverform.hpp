#pragma once

#include "common/solvermenu.hpp"
#include "common/ui.hpp"
#include "entry/editorview.hpp"

#include <QMainWindow>

#include <functional>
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
    void menuChosen(ui::MenuChoice choice);
    // The window is going away (its close box, or the program closing it).
    void closing();

protected:
    SolverForm(const QString& name, Qt::WindowFlags flags, ui::SolverKind kind);

    // Builds the controls; Enter and AC run `enter` and `allClear` on the window's model, then mirror.
    // `forms`: the model's exact forms of the results.
    void buildEditor(Editor& editor, const KeypadNames& names, std::span<const ui::ControlSpec> controls,
                     std::function<void()> enter, std::function<void()> allClear, ResultForms& forms);

    void closeEvent(QCloseEvent* event) override;

    // Where messages go unless the window is given another sink.
    ui::MessageBoxSink m_boxes;

private:
    QWidget* m_client = nullptr;
    EditorView* m_editor = nullptr;
};

} // namespace calvenor
