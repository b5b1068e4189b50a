#include "app/application.hpp"
#include "app/startup.hpp"
#include "common/ui.hpp"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QTimer>
#include <QWindow>

#include <fontconfig/fontconfig.h>

#include <thread>

namespace {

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
    calvenor::prepareProcess(); // sets the environment: before any other thread runs
    // Reading the font configuration takes a good part of start-up; it runs while the display
    // connection is set up, and is done before the first window asks for a font.
    std::thread fonts([] { FcInit(); });
    QApplication qapp(argc, argv);
    calvenor::installQtTranslation();
    QApplication::setApplicationName(QStringLiteral("Calvenor"));
    QApplication::setApplicationDisplayName(QStringLiteral("Calvenor"));
    QApplication::setDesktopFileName(QStringLiteral("org.calvenor.Calvenor")); // the installed desktop entry
    QApplication::setQuitOnLastWindowClosed(false); // the application object decides when to end
    calvenor::ui::installLook();
    const IconAfterFirstFrame icon;

    fonts.join();
    calvenor::Application app;
    app.start();
    return QApplication::exec();
}
