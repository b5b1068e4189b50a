// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/accessibility.hpp"
#include "app/startup.hpp"
#include "common/message.hpp"
#include "widgets/look.hpp"
#include "widgets/lookstyle.hpp"
#include "widgets/messagebox.hpp"
#include "widgets/picturebutton.hpp"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProxyStyle>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyleFactory>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <future>
#include <memory>
#include <thread>

using namespace calvenor;

// Qt's own texts come in Chinese like the windows' whatever the locale; the look's start-up work.
class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        ui::installLook();
        installAccessibility();
        QVERIFY2(installQtTranslation(), "Qt's zh_CN translation was not found");
    }

    void overflowIconOnFirstUse(); // first: nothing before it may have loaded an image plugin
    void pictureButtonsDrawOverTheApplicationStyle();
    void songFaceIsTheFirstInstalled();
    void startupIdEndsTheEnvironment();
    void environmentLeftAloneBesideAThread();
    void messageBoxButtonReadsOk();
    void textBoxMenuIsChinese();
};

namespace {

// Image plugins already loaded into this process, of those installed.
QStringList loadedImagePlugins() {
    QStringList loaded;
    const QString folder = QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/imageformats/");
    for (const char* name : {"libqgif.so", "libqico.so", "libqjpeg.so"}) {
        const QByteArray path = QFile::encodeName(folder + QLatin1String(name));
        if (void* handle = dlopen(path.constData(), RTLD_LAZY | RTLD_NOLOAD)) {
            dlclose(handle);
            loaded << QLatin1String(name);
        }
    }
    return loaded;
}

QImage iconImage(const QIcon& icon, int size) {
    return icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

// A shown window with a menu bar has not read the overflow button's icon, so no image plugin is loaded;
// once asked for, the icon is the style's own.
void StartupTest::overflowIconOnFirstUse() {
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("文件(&S)"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(loadedImagePlugins(), QStringList());

    const auto* overflow = window.menuBar()->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
    QVERIFY(overflow);
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    const QIcon expected = fusion->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    const QIcon icon = overflow->icon();
    QVERIFY(!icon.isNull());
    QCOMPARE(icon.availableSizes(), expected.availableSizes());
    for (int size : {8, 16, 24, 32}) {
        QCOMPARE(icon.actualSize(QSize(size, size)), expected.actualSize(QSize(size, size)));
        QCOMPARE(iconImage(icon, size), iconImage(expected, size));
    }
}

// The application style is a proxy, whose own name is empty: picture buttons take its base's.
void StartupTest::pictureButtonsDrawOverTheApplicationStyle() {
    QCOMPARE(ui::applicationStyleName().toLower(), QStringLiteral("fusion"));
    QPushButton button;
    ui::setPictureStyle(&button);
    const auto* picture = qobject_cast<const QProxyStyle*>(button.style());
    QVERIFY(picture);
    QCOMPARE(picture->baseStyle()->name(), ui::applicationStyleName());
}

// The face the windows' fonts name is the one QFontDatabase::hasFamily finds first among "宋体" and its
// substitutes, in their order.
void StartupTest::songFaceIsTheFirstInstalled() {
    const QString song = QStringLiteral("宋体");
    QString expected = song;
    const QStringList candidates = QStringList{song} + QFont::substitutes(song);
    QVERIFY(candidates.size() > 1);
    for (const QString& family : candidates)
        if (QFontDatabase::hasFamily(family)) {
            expected = family;
            break;
        }
    // QFont::substitutes gives the names in lower case
    QCOMPARE(ui::songFont(10.5).family().toLower(), expected.toLower());
    QCOMPARE(QApplication::font().family().toLower(), expected.toLower());
}

// The startup id, which Qt and GTK take out of the environment while other threads read it, is its last entry:
// removing it moves no other. Run where the program runs it, in a process of one thread (this test's own
// executable, as --prepare-process).
void StartupTest::startupIdEndsTheEnvironment() {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DESKTOP_STARTUP_ID"), QStringLiteral("calvenor_TIME0"));
    env.insert(QStringLiteral("CALVENOR_AFTER_THE_ID"), QStringLiteral("1"));
    env.insert(QStringLiteral("ZZ_CALVENOR_LAST"), QStringLiteral("1")); // so that the id is not last before
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--prepare-process")});
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitCode(), 0);
    const QList<QByteArray> lines = child.readAllStandardOutput().split('\n');
    QCOMPARE(lines.size(), 4);
    QVERIFY(lines[0] != "DESKTOP_STARTUP_ID=calvenor_TIME0"); // the last entry before
    QCOMPARE(lines[1], QByteArray("DESKTOP_STARTUP_ID=calvenor_TIME0"));
    QCOMPARE(lines[2], QByteArray("CALVENOR_AFTER_THE_ID set"));
}

// Beside another thread, which could be reading it, the environment is left as it is, entry for entry.
void StartupTest::environmentLeftAloneBesideAThread() {
    qputenv("DESKTOP_STARTUP_ID", "calvenor_TIME0");
    qputenv("CALVENOR_AFTER_THE_ID", "1");
    const auto entries = [] {
        QList<QByteArray> all;
        for (char** e = environ; *e; ++e)
            all << QByteArray(*e);
        return all;
    };
    const QList<QByteArray> before = entries();
    std::promise<void> done;
    std::thread other([ended = done.get_future()] { ended.wait(); });
    const bool prepared = prepareProcess();
    done.set_value();
    other.join();
    QVERIFY(!prepared);
    QCOMPARE(entries(), before);
    qunsetenv("DESKTOP_STARTUP_ID");
    qunsetenv("CALVENOR_AFTER_THE_ID");
}

void StartupTest::messageBoxButtonReadsOk() {
    QString button;
    int boxes = 0;
    // Reads and dismisses whatever message box is up; the message shows a modal box and waits for it.
    QTimer dismiss;
    dismiss.setInterval(10);
    connect(&dismiss, &QTimer::timeout, this, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            ++boxes;
            const QList<QAbstractButton*> buttons = box->buttons();
            button = buttons.size() == 1 ? buttons.front()->text() : QStringLiteral("%1 buttons").arg(buttons.size());
            box->accept();
        }
    });
    dismiss.start();
    ui::MessageBoxSink(nullptr, "message").show(Message::QuadraticLeadingZero);
    QCOMPARE(boxes, 1);
    QCOMPARE(button, QStringLiteral("确定"));
}

// The login boxes' context menu: undo (Qt's translation writes 撤消), redo, cut, copy, paste, delete and select
// all, without access keys and shortcuts.
void StartupTest::textBoxMenuIsChinese() {
    QLineEdit box;
    box.setText(QStringLiteral("quelto"));
    const std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    QStringList texts;
    for (const QAction* a : menu->actions())
        if (!a->isSeparator())
            texts << a->text().remove(QRegularExpression(QStringLiteral("\\(&.\\)|&|\\t.*$")));
    QCOMPARE(texts, (QStringList{QStringLiteral("撤消"), QStringLiteral("重做"), QStringLiteral("剪切"),
                                 QStringLiteral("复制"), QStringLiteral("粘贴"), QStringLiteral("删除"),
                                 QStringLiteral("全选")}));
}

// As QTEST_MAIN, and as `tst_startup --prepare-process` the program's start-up on the one thread: prints the
// environment's last entry before and after prepareProcess() and whether CALVENOR_AFTER_THE_ID is still set.
int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--prepare-process") == 0) {
        const auto last = [] {
            char** e = environ;
            while (e[1])
                ++e;
            return *e;
        };
        std::printf("%s\n", last());
        if (!prepareProcess()) return 2;
        std::printf("%s\nCALVENOR_AFTER_THE_ID %s\n", last(), qEnvironmentVariableIsSet("CALVENOR_AFTER_THE_ID") ? "set" : "unset");
        return 0;
    }
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    StartupTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_startup.moc"
