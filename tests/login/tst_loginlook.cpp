// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/accessibility.hpp"
#include "login/quelto000.hpp"
#include "widgets/colours.hpp"
#include "widgets/look.hpp"

#include <QPushButton>
#include <QTest>

#include <map>

using namespace calvenor;

// The login window's two buttons are picture-style: a flat face in their own colour (确定 grey
// &H00C0C0C0, 取消 the plain button face), not the style's shaded one.
class TestLoginLook : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        ui::installLook();
        installAccessibility();
    }
    void flatFaces_data();
    void flatFaces();
};

void TestLoginLook::flatFaces_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QColor>("face");
    QTest::newRow("确定") << "quelto06" << QColor(0xc0, 0xc0, 0xc0);
    QTest::newRow("取消") << "quelto07" << ui::colourOf(colour::buttonFace, QApplication::palette());
}

// Each row of the face, left and right of the picture and caption, is the face colour through and
// through: no gradient from top to bottom.
void TestLoginLook::flatFaces() {
    QFETCH(QString, button);
    QFETCH(QColor, face);
    LoginPolicy policy(HashLimits::minimum());
    quelto000 window(policy, {});
    window.show();
    auto* b = window.findChild<QPushButton*>(button);
    QVERIFY(b);
    const QImage image = b->grab().toImage();
    const qreal dpr = image.devicePixelRatio();
    int rows = 0;
    for (int y = int(3 * dpr); y < image.height() - int(3 * dpr); ++y, ++rows)
        for (int x : {int(3 * dpr), image.width() - 1 - int(3 * dpr)})
            QVERIFY2(image.pixelColor(x, y) == face,
                     qPrintable(QStringLiteral("%1 at %2,%3").arg(image.pixelColor(x, y).name()).arg(x).arg(y)));
    QVERIFY(rows >= 15);
}

QTEST_MAIN(TestLoginLook)
#include "tst_loginlook.moc"
