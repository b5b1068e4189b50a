// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/announce.hpp"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace calvenor::ui {

namespace {

// A control's own description while an announcement stands in for it.
constexpr const char* ownDescriptionProperty = "calvenorOwnDescription";

// Once the focus has moved on, a screen reader no longer reads the old control's changes out.
class AnnouncementReset : public QObject {
public:
    AnnouncementReset()
        : QObject(qApp) {
        connect(qApp, &QApplication::focusChanged, this, [](QWidget* old, QWidget*) {
            if (!old || !old->property(ownDescriptionProperty).isValid()) return;
            // After the focus event has gone out, so that the reader has left the control.
            QTimer::singleShot(0, old, [w = QPointer<QWidget>(old)] {
                if (!w || w->hasFocus()) return;
                const QVariant own = w->property(ownDescriptionProperty);
                if (!own.isValid()) return;
                w->setProperty(ownDescriptionProperty, QVariant());
                w->setAccessibleDescription(own.toString());
            });
        });
    }
};

} // namespace

void installAnnouncementReset() {
    new AnnouncementReset; // lives as long as the application
}

void announce(QWidget* window, const QString& text, const QWidget* except) {
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus == except || focus->window() != window->window() || text.isEmpty()) return;
    if (!focus->property(ownDescriptionProperty).isValid())
        focus->setProperty(ownDescriptionProperty, focus->accessibleDescription());
    // The same words again are still a change: a screen reader reads every description change out.
    QString words = text;
    if (focus->accessibleDescription() == words) words += QLatin1Char(' ');
    focus->setAccessibleDescription(words);
}

void setOwnDescription(QWidget* widget, const QString& description) {
    if (widget->property(ownDescriptionProperty).isValid())
        widget->setProperty(ownDescriptionProperty, description);
    else if (widget->accessibleDescription() != description)
        widget->setAccessibleDescription(description);
}

} // namespace calvenor::ui
