// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "entry/editorview.hpp"

#include <QObject>
#include <QPointer>
#include <QTimer>

class QAbstractButton;
class QKeyEvent;
class QWidget;

namespace calvenor {

// The keyboard's keys as shortcuts for a solver window's on-screen keys, whatever control has the focus:
// the digits and the point (the numeric keypad's too), the minus, Backspace for DEL, Escape for AC, the
// Left and Right arrows, and Return or the keypad's Enter for Enter. A shortcut clicks its key, so it
// does exactly what a click does, and shows the key pressed for a moment.
// Return and Enter still activate the focused control while the user has moved the focus there with
// Tab or Shift+Tab and pressed no shortcut since; otherwise they press Enter.
// Ctrl+V and Shift+Insert paste a number into the selected coefficient, key by key; Shift+F10 opens the
// focused control's context menu, as the Menu key does. No shortcut acts with Ctrl, Alt or Meta held,
// while a menu or a message box is open, or in another window.
// The window opens with the keyboard focus on `firstStop`.
class KeypadShortcuts : public QObject {
    Q_OBJECT
public:
    KeypadShortcuts(QWidget* window, EditorView& view, QWidget* firstStop);

    // The on-screen key a key press stands for, or null; Return and Enter always stand for Enter here.
    QAbstractButton* keyFor(const QKeyEvent* event) const;
    // Pastes the clipboard's text into the selected coefficient; false when it changes nothing (the
    // view says why).
    bool paste();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool inWindow(QObject* object) const;
    bool keyPress(QObject* receiver, QKeyEvent* event);
    void press(QAbstractButton* key);

    QWidget* m_window;
    EditorView& m_view;
    QWidget* m_firstStop;
    // The focus was moved by Tab or Shift+Tab, and no shortcut was pressed since.
    bool m_focusChosen = false;
    QPointer<QAbstractButton> m_shownDown;
    QTimer m_release;
};

} // namespace calvenor
