// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/accessibility.hpp"
#include "app/application.hpp"
#include "app/startup.hpp"
#include "widgets/look.hpp"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QTimer>
#include <QWindow>

#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

bool isSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

// Whether Qt has somewhere to show the windows: a display in the environment, or a platform chosen with
// QT_QPA_PLATFORM or -platform (Qt also takes --platform). Without one Qt would abort.
bool haveDisplay(int argc, char** argv) {
    if (isSet("DISPLAY") || isSet("WAYLAND_DISPLAY") || isSet("QT_QPA_PLATFORM")) return true;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) return true;
    return false;
}

// Sets the window icon once the first window has drawn itself: decoding its pictures, and loading the
// image plugins to do so, would otherwise hold up the first frame.
class IconAfterFirstFrame : public QObject {
public:
    IconAfterFirstFrame() { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && watched->isWindowType() &&
            static_cast<QWindow*>(watched)->isExposed()) {
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, this, [] { // the window paints itself while handling the expose
                QIcon icon;
                icon.addFile(QStringLiteral(":/icons/48x48/org.calvenor.Calvenor.png"), QSize(48, 48));
                icon.addFile(QStringLiteral(":/icons/256x256/org.calvenor.Calvenor.png"), QSize(256, 256));
                QApplication::setWindowIcon(icon);
            });
        }
        return false;
    }
};

} // namespace

int main(int argc, char** argv) {
    if (!haveDisplay(argc, argv)) {
        std::fputs("calvenor: no display to show its windows on (DISPLAY and WAYLAND_DISPLAY are not set); "
                   "start it in a graphical session, or on a virtual X server with: xvfb-run calvenor\n",
                   stderr);
        return 1;
    }
    if (!calvenor::prepareProcess()) // sets the environment: before any other thread runs
        std::fputs("calvenor: another thread runs before start-up; the environment is left as it is\n", stderr);
    // Reading the font configuration takes a good part of start-up; it runs while the display
    // connection is set up, and is done before the first window asks for a font.
    std::thread fonts([] { FcInit(); });
    std::thread sessionBus = calvenor::connectSessionBus(); // as the display connection is set up
    QApplication qapp(argc, argv);
    if (!calvenor::installQtTranslation())
        std::fputs("calvenor: Qt's Chinese translation (qtbase_zh_CN) is not installed; its own buttons and "
                   "menus show English texts\n",
                   stderr);
    QApplication::setApplicationName(QStringLiteral("Calvenor"));
    QApplication::setApplicationDisplayName(QStringLiteral("Calvenor"));
    QApplication::setDesktopFileName(QStringLiteral("org.calvenor.Calvenor")); // the installed desktop entry
    QApplication::setQuitOnLastWindowClosed(false); // the application object decides when to end
    fonts.join(); // before the first font is matched, or fontconfig would load its configuration twice
    calvenor::ui::installLook();
    calvenor::installAccessibility();
    const IconAfterFirstFrame icon;
    if (sessionBus.joinable()) sessionBus.join(); // before the first menu bar asks the bus

    calvenor::Application app;
    app.start();
    return QApplication::exec();
}
