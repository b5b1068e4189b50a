// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup.hpp"

#include <QCoreApplication>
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

} // namespace calvenor
