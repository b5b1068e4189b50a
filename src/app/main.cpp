#include "app/application.hpp"
#include "common/ui.hpp"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Calvenor"));
    QApplication::setApplicationDisplayName(QStringLiteral("Calvenor"));
    QApplication::setDesktopFileName(QStringLiteral("calvenor"));
    QApplication::setQuitOnLastWindowClosed(false); // the application object decides when to end
    calvenor::ui::installLook();

    calvenor::Application app;
    app.start();
    return QApplication::exec();
}
