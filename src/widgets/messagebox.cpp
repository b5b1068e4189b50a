// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/messagebox.hpp"

#include "widgets/screenreader.hpp"
#include "widgets/text.hpp"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QIcon>
#include <QMessageBox>

namespace calvenor::ui {

void MessageBoxSink::show(Message m) {
    QMessageBox box(QMessageBox::NoIcon, qs(applicationTitle), qs(messageText(m)), QMessageBox::Ok, m_parent);
    box.setObjectName(QLatin1String(m_objectName));
    // Qt's own OK text ("确定" in Chinese, as Qt's platform themes translate it) and no icon, whatever
    // a platform theme would give its buttons.
    QAbstractButton* ok = box.button(QMessageBox::Ok);
    ok->setText(QCoreApplication::translate("QPlatformTheme", "OK"));
    ok->setIcon(QIcon());
    const FocusReturn back(m_parent);
    box.exec();
}

} // namespace calvenor::ui
