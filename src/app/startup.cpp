// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup.hpp"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace calvenor {

void prepareProcess() {
    qputenv("NO_AT_BRIDGE", "1");
    // Qt 6.4 reads the accessibility bus's IsEnabled and ScreenReaderEnabled once, as it starts, and never
    // hears of a later change: a screen reader started after the program would never find it. Qt's own
    // switch has it join the accessibility bus whenever one runs, as GTK programs do; where none runs it
    // changes nothing.
    if (!qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON")) qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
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
