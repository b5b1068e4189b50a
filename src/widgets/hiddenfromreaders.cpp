// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/hiddenfromreaders.hpp"

#include "widgets/accessibility.hpp"

#include <QAccessibleWidget>
#include <QLabel>

namespace calvenor::ui {

namespace {

constexpr const char* hiddenProperty = "calvenorHiddenFromReaders";

// A control another one speaks for: named and described as ever, never on screen.
class HiddenAccessible : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            if (const auto* label = qobject_cast<const QLabel*>(widget())) return label->text();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.invisible = true;
        return s;
    }
};

} // namespace

QAccessibleInterface* hiddenAccessible(const QString&, QObject* object) {
    if (!object->isWidgetType() || !object->property(hiddenProperty).toBool()) return nullptr;
    return new HiddenAccessible(static_cast<QWidget*>(object), QAccessible::StaticText);
}

void hideFromReaders(QWidget* widget) {
    widget->setProperty(hiddenProperty, true);
    dropMadeInterface(widget);
}

} // namespace calvenor::ui
