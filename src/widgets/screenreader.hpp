// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QAbstractButton;
class QMenu;

namespace calvenor::ui {

// Once, before the first window (installAccessibility() calls it): password boxes tell screen readers
// nothing of what is typed (the text events Qt sends for them carry "*" in place of each character);
// the name, description, expanded and selected changes Qt 6.4's AT-SPI bridge leaves out go out with their
// values; a text box reached by Tab is told of before its selection; expandable toggles and controls
// hidden from readers get their interfaces; announcements made with announce() are undone when the
// focus moves on.
void installScreenReaderSupport();

// Says `text` through a screen reader: it becomes the accessible description of the control that has the
// keyboard focus in `window`, which a screen reader reads out as it changes; the control's own description
// comes back once the focus leaves it. Nothing happens while the focus is elsewhere, or on `except`.
void announce(QWidget* window, const QString& text, const QWidget* except = nullptr);
// Sets a control's own accessible description; one that announce() holds for the moment is kept until
// the focus leaves.
void setOwnDescription(QWidget* widget, const QString& description);

// While it lives, a modal box of `parent` is open: at its end the keyboard focus goes back to the window
// and the control that had it, also where the window manager would keep it.
class FocusReturn {
public:
    explicit FocusReturn(QWidget* parent);
    ~FocusReturn();
    FocusReturn(const FocusReturn&) = delete;
    FocusReturn& operator=(const FocusReturn&) = delete;

private:
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_focus;
};

// A context menu opened from the keyboard starts on its first item, as a screen reader then hears the
// menu open; one opened by the mouse starts on none, as always. Call before exec().
void startOnFirstItem(QMenu* menu, bool byKeyboard);
// Whether a context menu asked for now comes from the keyboard (the menu key or Shift+F10) rather than
// from the right mouse button.
bool contextMenuFromKeyboard();

// A control whose words another one carries (an exponent drawn beside its "X", say): screen readers
// keep it in the tree but see it as not on screen, so that a flat review skips it. Call as it is made.
void hideFromReaders(QWidget* widget);

// A button that shows or hides part of its window: screen readers see it as expandable, expanded or not.
// Call as the button is made, before it is shown.
void makeExpandable(QAbstractButton* button);
void setExpanded(QAbstractButton* button, bool expanded);

} // namespace calvenor::ui
