// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QAccessibleWidget>

#include <functional>
#include <initializer_list>

class QWidget;

namespace calvenor::ui {

// The accessible side of a control that takes clicks: the press action does what a click does, and is
// offered while the control is enabled and shown.
class ClickAccessible : public QAccessibleWidget {
public:
    ClickAccessible(QWidget* widget, QAccessible::Role role, std::function<void()> click);

    QStringList actionNames() const override;
    QStringList keyBindingsForAction(const QString& action) const override;
    void doAction(const QString& action) override;

private:
    bool pressable() const;

    std::function<void()> m_click;
};

// Drops the interface Qt made for `object` before a factory could know it as one of its own, so that
// the next one is asked for anew.
void dropMadeInterface(QObject* object);

// Installs the accessible interfaces of the fields and, after them, the given factories of a program's
// own controls. Call once before the first window; installing a factory again changes nothing.
void installAccessibleInterfaces(std::initializer_list<QAccessible::InterfaceFactory> factories = {});

} // namespace calvenor::ui
