#pragma once

#include "common/solvermenu.hpp"
#include "common/ui.hpp"
#include "cubic/cubicwindow.hpp"

#include <QMainWindow>

namespace calvenor {

class EditorView;

// The cubic window.
class Form2 : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int clientWidth = 6375 / 15 - 6;
    static constexpr int clientHeight = 6255 / 15;

    // Messages go to `messages` when given, otherwise to modal message boxes.
    explicit Form2(MessageSink* messages = nullptr);

    CubicWindow& model() { return m_model; }
    QWidget* client() const { return m_client; }
    void mirror();

signals:
    // A menu item other than the window's own equation type was chosen.
    void menuChosen(ui::MenuChoice choice);
    void closing();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    ui::MessageBoxSink m_boxes;
    CubicWindow m_model;
    QWidget* m_client = nullptr;
    EditorView* m_editor = nullptr;
};

} // namespace calvenor
