// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/focusorder.hpp"

#include <QAccessible>
#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace calvenor::ui {

namespace {

// The control the last focus event told of.
QPointer<QObject> announcedFocus;

} // namespace

bool beforeItsFocusEvent(const QAccessibleEvent* event) {
    if (event->type() == QAccessible::Focus) {
        announcedFocus = event->object();
        return false;
    }
    if (event->type() != QAccessible::TextSelectionChanged && event->type() != QAccessible::TextCaretMoved)
        return false;
    QObject* object = event->object();
    return object && object == QApplication::focusWidget() && announcedFocus != object;
}

} // namespace calvenor::ui
