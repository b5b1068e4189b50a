// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/look.hpp"
#include "cubic/form2.hpp"
#include "login/quelto000.hpp"
#include "quadratic/form1.hpp"
#include "quadratic/graphpanel.hpp"
#include "support/recordingsink.hpp"
#include "support/testaccounts.hpp"
#include "support/waylandsession.hpp"

#include <QApplication>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolTip>
#include <QtTest>

#include <cstdio>
#include <memory>

using namespace calvenor;
using calvenor::test::RecordingSink;

namespace {
test::PrivateWayland* compositor = nullptr;
}

// The windows on a headless Weston, through Qt's wayland platform, as a Wayland desktop runs them. The
// pointer is this process's own (events given to Qt as the compositor would send them); what shows is
// read from the compositor's screenshots.
class WaylandTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void windowsShowQuietly_data();
    void windowsShowQuietly();
    void readoutFollowsPointer();
};

void WaylandTest::initTestCase() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
    ui::installLook();
}

void WaylandTest::windowsShowQuietly_data() {
    QTest::addColumn<int>("window");
    QTest::newRow("quadratic") << 0;
    QTest::newRow("cubic") << 1;
    QTest::newRow("login") << 2;
}

// No window tries what Wayland does not offer (placing itself, taking the focus): no warning at all.
void WaylandTest::windowsShowQuietly() {
    QFETCH(int, window);
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    RecordingSink sink;
    LoginPolicy policy{HashLimits::minimum()};
    std::unique_ptr<QWidget> w;
    if (window == 0) w = std::make_unique<Form1>(&sink);
    if (window == 1) w = std::make_unique<Form2>(&sink);
    if (window == 2) w = std::make_unique<quelto000>(policy, test::testAccounts(), &sink);
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    w->hide();
}

namespace {

// Where the tooltip's face shows on the screenshot; empty when it does not.
QRect toolTipIn(const QImage& shot) {
    if (shot.isNull()) return {};
    const QRgb face = QToolTip::palette().color(QPalette::ToolTipBase).rgb() & 0xFFFFFF;
    QRect box;
    int n = 0;
    for (int y = 0; y < shot.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(shot.constScanLine(y));
        for (int x = 0; x < shot.width(); ++x)
            if ((line[x] & 0xFFFFFF) == face) {
                box |= QRect(x, y, 1, 1);
                ++n;
            }
    }
    return n >= 100 ? box : QRect();
}

} // namespace

// Hovering the drawn parabola reads it off in a tooltip, and the tooltip follows the pointer.
void WaylandTest::readoutFollowsPointer() {
    RecordingSink sink;
    Form1 form(&sink);
    form.findChild<QPushButton*>(QStringLiteral("c11"))->click();
    // A headless compositor has no seat to give a window the focus; tooltips show for a window that has it.
    form.setAttribute(Qt::WA_AlwaysShowToolTips);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::keyClick(form.windowHandle(), Qt::Key_1);
    QTest::keyClick(form.windowHandle(), Qt::Key_Return); // X² = 0
    GraphPanel* panel = form.graphPanel();
    panel->click();
    QVERIFY(!panel->readout(QPointF(100, 100)).isEmpty());

    const QPoint first = panel->mapTo(&form, QPoint(100, 120));
    QTest::mouseMove(form.windowHandle(), first);
    QTRY_VERIFY(QToolTip::isVisible());
    QRect before;
    QVERIFY2(QTest::qWaitFor([&] { return !(before = toolTipIn(compositor->screenshot())).isEmpty(); }),
             "no tooltip on the screen");

    const QPoint step(70, 50);
    QTest::mouseMove(form.windowHandle(), first + step);
    QTRY_VERIFY(QToolTip::isVisible());
    QRect after;
    (void)QTest::qWaitFor(
        [&] {
            after = toolTipIn(compositor->screenshot());
            return !after.isEmpty() && after.topLeft() != before.topLeft();
        },
        3000);
    QCOMPARE(after.topLeft() - before.topLeft(), step);
    QToolTip::hideText();
}

int main(int argc, char** argv) {
    test::PrivateWayland weston;
    if (!weston.running()) {
        std::fprintf(stderr, "no Wayland compositor: %s\n", qPrintable(weston.error()));
        return 1;
    }
    compositor = &weston;
    qputenv("QT_QPA_PLATFORM", "wayland");
    qputenv("WAYLAND_DISPLAY", weston.socket().toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", weston.runtimeDir().toLocal8Bit());
    qunsetenv("DISPLAY");
    QApplication app(argc, argv);
    WaylandTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_wayland.moc"
