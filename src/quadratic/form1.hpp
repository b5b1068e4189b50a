#pragma once

#include "common/solvermenu.hpp"
#include "common/ui.hpp"
#include "quadratic/quadraticwindow.hpp"

#include <QMainWindow>

class QPushButton;

namespace calvenor {

class EditorView;
namespace ui {
class GraphPanel;
}

// The quadratic window.
class Form1 : public QMainWindow {
    Q_OBJECT
public:
    // Client width collapsed and with the graph shown, and height (outer twips less a nominal frame).
    static constexpr int collapsedWidth = 6465 / 15 - 6;
    static constexpr int expandedWidth = 12540 / 15 - 6;
    static constexpr int clientHeight = 6255 / 15;

    // Messages go to `messages` when given, otherwise to modal message boxes.
    explicit Form1(MessageSink* messages = nullptr);

    QuadraticWindow& model() { return m_model; }
    QWidget* client() const { return m_client; }
    ui::GraphPanel* graphPanel() const { return m_panel; }
    // Shows the model's state.
    void mirror();

signals:
    // A menu item other than the window's own equation type was chosen.
    void menuChosen(ui::MenuChoice choice);
    // The window is going away (its close box, or the program closing it).
    void closing();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void toggleGraph();
    void fitWidth();

    ui::MessageBoxSink m_boxes;
    QuadraticWindow m_model;
    QWidget* m_client = nullptr;
    EditorView* m_editor = nullptr;
    QPushButton* m_toggle = nullptr;
    ui::GraphPanel* m_panel = nullptr;
};

} // namespace calvenor
