// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup.hpp"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QLibraryInfo>
#include <QTranslator>

namespace calvenor {

void prepareProcess() {
    qputenv("NO_AT_BRIDGE", "1");
}

bool installQtTranslation() {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(translator))
        return true;
    delete translator;
    return false;
}

std::thread connectSessionBus() {
    if (QCoreApplication::testAttribute(Qt::AA_DontUseNativeMenuBar)) return {};
    return std::thread([] { QDBusConnection::sessionBus(); });
}

} // namespace calvenor
