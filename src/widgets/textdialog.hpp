// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QString>

class QPlainTextEdit;
class QPushButton;

namespace calvenor::ui {

// A modal dialog titled "Calvenor" with a text of several lines: read-only and selectable, with the
// keyboard focus (a screen reader reads it line by line through its Text interface), "复制", which copies
// all of it as plain text, and "确定". Return and Escape close it. Shown centred over its parent's window.
class TextDialog : public QDialog {
    Q_OBJECT
public:
    // `name`: what the text is, the accessible name of the dialog and of the text ("解题过程").
    TextDialog(QWidget* parent, const QString& name, const QString& text);

    QPlainTextEdit* view() const { return m_view; }
    QPushButton* copyButton() const { return m_copy; }
    QPushButton* okButton() const { return m_ok; }

    // Shows it modally and returns once it is closed; the keyboard focus goes back where it was.
    static void show(QWidget* parent, const QString& name, const QString& text);

private:
    QPlainTextEdit* m_view = nullptr;
    QPushButton* m_copy = nullptr;
    QPushButton* m_ok = nullptr;
};

} // namespace calvenor::ui
