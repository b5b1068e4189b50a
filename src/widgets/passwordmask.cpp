// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/passwordmask.hpp"

#include <QAccessible>
#include <QLineEdit>

namespace calvenor::ui {

namespace {

bool isSecret(const QObject* object) {
    const auto* box = qobject_cast<const QLineEdit*>(object);
    return box && box->echoMode() != QLineEdit::Normal;
}

QString masked(const QString& text) {
    return QString(text.size(), QLatin1Char('*'));
}

} // namespace

std::unique_ptr<QAccessibleEvent> maskedForReaders(QAccessibleEvent* event) {
    QObject* object = event->object();
    if (!isSecret(object)) return nullptr;
    switch (event->type()) {
    case QAccessible::TextInserted: {
        const auto* e = static_cast<QAccessibleTextInsertEvent*>(event);
        return std::make_unique<QAccessibleTextInsertEvent>(object, e->changePosition(), masked(e->textInserted()));
    }
    case QAccessible::TextRemoved: {
        const auto* e = static_cast<QAccessibleTextRemoveEvent*>(event);
        return std::make_unique<QAccessibleTextRemoveEvent>(object, e->changePosition(), masked(e->textRemoved()));
    }
    case QAccessible::TextUpdated: {
        const auto* e = static_cast<QAccessibleTextUpdateEvent*>(event);
        return std::make_unique<QAccessibleTextUpdateEvent>(object, e->changePosition(), masked(e->textRemoved()),
                                                            masked(e->textInserted()));
    }
    default:
        return nullptr;
    }
}

} // namespace calvenor::ui
