// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/keypadshortcuts.hpp"

#include "entry/paste.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

namespace calvenor {

namespace {

using Command = EditorView::Command;

// How long a key pressed by its shortcut shows pressed, as a click's press would.
constexpr int shownDownMs = 100;

// Modifiers that leave a key a shortcut: Shift (some layouts need it for digits) and the keypad's.
bool plain(const QKeyEvent* event) {
    return (event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == Qt::NoModifier;
}

} // namespace

KeypadShortcuts::KeypadShortcuts(QWidget* window, EditorView& view, QWidget* firstStop)
    : QObject(window)
    , m_window(window)
    , m_view(view)
    , m_firstStop(firstStop) {
    qApp->installEventFilter(this);
    m_release.setSingleShot(true);
    m_release.setInterval(shownDownMs);
    connect(&m_release, &QTimer::timeout, this, [this] {
        if (m_shownDown) m_shownDown->setDown(false);
    });

    auto* pasteShortcut = new QShortcut(QKeySequence::Paste, window);
    connect(pasteShortcut, &QShortcut::activated, this, &KeypadShortcuts::paste);

    const QString keypad = QStringLiteral("快捷键：%1（含数字小键盘）");
    for (int digit = 0; digit <= 9; ++digit)
        view.keyButton(Editor::digitKey(digit))->setToolTip(keypad.arg(digit));
    view.keyButton(Editor::pointKey)->setToolTip(keypad.arg(QLatin1Char('.')));
    view.commandButton(Command::Minus)->setToolTip(keypad.arg(QLatin1Char('-')));
    view.commandButton(Command::AllClear)->setToolTip(QStringLiteral("快捷键：Esc"));
    view.commandButton(Command::Del)->setToolTip(QStringLiteral("快捷键：Backspace"));
    view.commandButton(Command::Left)->setToolTip(QStringLiteral("快捷键：左方向键"));
    view.commandButton(Command::Right)->setToolTip(QStringLiteral("快捷键：右方向键"));
    view.commandButton(Command::Enter)->setToolTip(QStringLiteral("快捷键：Return 或数字小键盘的 Enter"));
}

bool KeypadShortcuts::inWindow(QObject* object) const {
    auto* widget = qobject_cast<QWidget*>(object);
    return widget && widget->window() == m_window;
}

QAbstractButton* KeypadShortcuts::keyFor(const QKeyEvent* event) const {
    if (!plain(event)) return nullptr;
    const int key = event->key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return m_view.keyButton(Editor::digitKey(key - Qt::Key_0));
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    // The keypad's decimal key gives "," in some layouts.
    if (key == Qt::Key_Period || (keypad && key == Qt::Key_Comma)) return m_view.keyButton(Editor::pointKey);
    if (key == Qt::Key_Minus) return m_view.commandButton(Command::Minus);
    if (key == Qt::Key_Left) return m_view.commandButton(Command::Left);
    if (key == Qt::Key_Right) return m_view.commandButton(Command::Right);
    // One press of a command, however long the key is held.
    if (event->isAutoRepeat()) return nullptr;
    switch (key) {
    case Qt::Key_Backspace:
        return m_view.commandButton(Command::Del);
    case Qt::Key_Escape:
        return m_view.commandButton(Command::AllClear);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return m_view.commandButton(Command::Enter);
    default:
        return nullptr;
    }
}

bool KeypadShortcuts::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        return inWindow(watched) && keyPress(watched, static_cast<QKeyEvent*>(event));
    case QEvent::FocusIn:
        if (inWindow(watched)) {
            switch (static_cast<QFocusEvent*>(event)->reason()) {
            case Qt::TabFocusReason:
            case Qt::BacktabFocusReason:
                m_focusChosen = true;
                break;
            case Qt::ActiveWindowFocusReason: // the focus coming back after a menu or a box
            case Qt::PopupFocusReason:
            case Qt::MenuBarFocusReason:
                break;
            default:
                m_focusChosen = false;
            }
        }
        break;
    case QEvent::Show:
        if (watched == m_window && !event->spontaneous()) {
            // The focus starts on the first control; its ring shows once the keyboard is used, so that
            // a mouse user sees the window as it always was.
            m_focusChosen = false;
            m_firstStop->setFocus(Qt::OtherFocusReason);
        }
        break;
    default:
        break;
    }
    return false;
}

bool KeypadShortcuts::keyPress(QObject* receiver, QKeyEvent* event) {
    // The menu bar walked with the keyboard keeps its keys; so do open menus and message boxes.
    if (qobject_cast<QMenuBar*>(receiver) || QApplication::activePopupWidget() ||
        QApplication::activeModalWidget())
        return false;
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        QWidget* focus = m_window->focusWidget();
        if (!focus || !focus->isEnabled()) return false;
        const QPoint at = focus->rect().center();
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, focus->mapToGlobal(at), event->modifiers());
        QApplication::sendEvent(focus, &menu);
        return true;
    }
    QAbstractButton* key = keyFor(event);
    if (!key) return false;
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && m_focusChosen) return false; // the focused control's own activation
    press(key);
    return true;
}

void KeypadShortcuts::press(QAbstractButton* key) {
    m_focusChosen = false;
    // Clicked at once, so that quick presses all count and in order; then shown pressed for a moment.
    if (m_shownDown && m_shownDown != key) m_shownDown->setDown(false);
    const QPointer<QAbstractButton> guard(key);
    m_view.pressFromKeyboard(key);
    if (!guard) return;
    key->setDown(true);
    m_shownDown = key;
    m_release.start();
}

bool KeypadShortcuts::paste() {
    if (QApplication::activeModalWidget()) return false;
    const QByteArray text = QGuiApplication::clipboard()->text().toUtf8();
    const PasteOutcome outcome =
        pasteOutcome(m_view.editor(), std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    m_view.paste(outcome);
    return outcome.refusal == Refusal::None;
}

} // namespace calvenor
