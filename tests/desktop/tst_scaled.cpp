// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktopsession.hpp"
#include "support/panelimage.hpp"
#include "widgets/twips.hpp"

#include <QDir>
#include <QtTest>

#include <cmath>

using namespace calvenor;
using calvenor::test::DesktopSession;
using test::redPixels;
using test::WindowId;

// Every window at the screen scales 1, 1.5 and 2 (QT_SCALE_FACTOR), shot into the screenshot folder
// (scale-1, scale-1.5, scale-2) to be looked at: the windows grow with the scale, nothing is cut off,
// the login window's picture and the parabola are drawn at the screen's resolution.
class ScaledTest : public QObject {
    Q_OBJECT

private slots:
    void everyWindow_data();
    void everyWindow();
};

namespace {

int scaled(int px, double f) {
    return static_cast<int>(std::lround(px * f));
}
QPoint scaled(QPoint p, double f) {
    return {scaled(p.x(), f), scaled(p.y(), f)};
}
QRect scaled(const QRect& r, double f) {
    const QPoint tl = scaled(r.topLeft(), f);
    return {tl, scaled(r.topLeft() + QPoint(r.width(), r.height()), f) - QPoint(1, 1)};
}

bool near(int got, int want) {
    return std::abs(got - want) <= 1;
}

// How sharp the drawing in `rect` is: the steepest step between neighbouring pixels as a share of the
// whole range of grey there. A picture blown up from a smaller one steps over two or more pixels and
// stays near half; one drawn at the screen's resolution steps at once.
double sharpness(const QImage& image, const QRect& rect) {
    int lo = 255, hi = 0, step = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const int g = qGray(image.pixel(x, y));
            lo = std::min(lo, g);
            hi = std::max(hi, g);
            if (x > rect.left()) step = std::max(step, std::abs(g - qGray(image.pixel(x - 1, y))));
            if (y > rect.top()) step = std::max(step, std::abs(g - qGray(image.pixel(x, y - 1))));
        }
    return hi > lo ? double(step) / (hi - lo) : 0;
}

// Share of the 2×2 blocks in `rect` that are one colour: near 1 for a picture doubled pixel by pixel.
double flatBlocks(const QImage& image, const QRect& rect) {
    int flat = 0, all = 0;
    for (int y = rect.top(); y + 1 <= rect.bottom(); y += 2)
        for (int x = rect.left(); x + 1 <= rect.right(); x += 2) {
            const QRgb c = image.pixel(x, y);
            flat += image.pixel(x + 1, y) == c && image.pixel(x, y + 1) == c && image.pixel(x + 1, y + 1) == c;
            ++all;
        }
    return all ? double(flat) / all : 1;
}

} // namespace

void ScaledTest::everyWindow_data() {
    QTest::addColumn<double>("factor");
    QTest::newRow("1") << 1.0;
    QTest::newRow("1.5") << 1.5;
    QTest::newRow("2") << 2.0;
}

void ScaledTest::everyWindow() {
    QFETCH(double, factor);
    DesktopSession s;
    QProcessEnvironment env;
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(factor));
    const QString problem = s.start(false, env, {2560, 1600}); // room for the widened window at scale 2
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    const QString dir = QStringLiteral(CALVENOR_SCREENSHOTS "/scale-") + QString::number(factor);
    QVERIFY(QDir().mkpath(dir));
    const auto save = [&](const QImage& image, const char* name) {
        QVERIFY(image.save(dir + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png")));
    };

    // The quadratic window, collapsed: as wide as the table says, times the scale.
    WindowId w = s.waitForWindow(
        [&](const QRect& g) { return near(g.width(), scaled(DesktopSession::quadraticWidth, factor)); });
    QVERIFY2(w, "the quadratic window did not appear at its scaled width");
    const int menu = s.x().geometry(w).height() - scaled(DesktopSession::clientHeight, factor);
    QVERIFY2(menu >= scaled(15, factor) && menu <= scaled(40, factor), qPrintable(QString::number(menu)));
    const auto at = [&](const QRect& twips) { return scaled(ui::twipsRect(twips.x(), twips.y(), twips.width(), twips.height()), factor).translated(0, menu); };
    QImage shot;
    const auto paintedAt = [&](QPoint p, QRgb colour) {
        return QTest::qWaitFor([&] {
            shot = s.x().grab(w);
            return shot.valid(p) && (shot.pixel(p) & 0xFFFFFF) == (colour & 0xFFFFFF);
        });
    };
    QVERIFY(paintedAt(at({360, 480, 1095, 495}).center(), qRgb(255, 255, 0))); // a, yellow
    save(shot, "quadratic-collapsed");

    // Widened, 1·X² = 0 solved on the keypad and drawn on the panel.
    QVERIFY(s.click(w, at({6000, 840, 375, 4095}).center()));
    QVERIFY(s.waitForWindow([&](const QRect& g) { return near(g.width(), scaled(12540 / 15 - 6, factor)); }));
    QVERIFY(s.click(w, at({1800, 2880, 735, 615}).center()));  // 1
    QVERIFY(s.click(w, at({4680, 2880, 1095, 2775}).center())); // Enter
    const QRect panel = at({6480, 120, 5896, 5896});
    QVERIFY(s.click(w, panel.center()));
    long red = 0;
    const bool drawn = QTest::qWaitFor([&] { return (red = redPixels(shot = s.x().grab(w), panel)) > 200; });
    save(shot, "quadratic-graph");
    QVERIFY2(drawn, "no parabola on the panel");
    QTRY_VERIFY(redPixels(shot = s.x().grab(w), panel) == red); // the whole curve
    save(shot, "quadratic-graph");
    // The curve is one device-independent pixel wide: its red area, with the vertex label's, grows with
    // the square of the scale (about 440 pixels at scale 1).
    qInfo("red pixels of X² at scale %g: %ld", factor, red);
    QVERIFY2(red > 400 * factor * factor && red < 490 * factor * factor, qPrintable(QString::number(red)));
    QVERIFY(s.click(w, at({6000, 840, 375, 4095}).center()));
    QVERIFY(s.waitForWindow(
        [&](const QRect& g) { return near(g.width(), scaled(DesktopSession::quadraticWidth, factor)); }));

    // The cubic window.
    QVERIFY(s.click(w, at({120, 4500, 15, 15}).center()));
    QVERIFY(s.switchToCubic());
    w = s.waitForWindow([&](const QRect& g) { return near(g.width(), scaled(DesktopSession::cubicWidth, factor)); });
    QVERIFY2(w, "the cubic window did not appear at its scaled width");
    QCOMPARE(s.x().geometry(w).height(), menu + scaled(DesktopSession::clientHeight, factor));
    QVERIFY(paintedAt(at({120, 480, 975, 495}).center(), qRgb(255, 255, 0))); // a, yellow
    save(shot, "cubic");

    // The login window: its picture, captions included, as sharp as at scale 1.
    QVERIFY(s.click(w, at({120, 4500, 15, 15}).center()));
    QVERIFY(s.openLogin());
    w = s.waitForWindow([&](const QRect& g) {
        return near(g.width(), scaled(DesktopSession::loginWidth, factor)) &&
               near(g.height(), scaled(DesktopSession::loginHeight, factor));
    });
    QVERIFY2(w, "the login window did not appear at its scaled size");
    QVERIFY(paintedAt(scaled(QPoint(300, 4), factor), qRgb(0x2f, 0x5d, 0x8c))); // the title band
    save(shot, "login");
    const QRect captions = scaled(QRect(48, 142, 80, 54), factor); // 账户：and 密码：left of the boxes
    const double sharp = sharpness(shot, captions), flat = flatBlocks(shot, captions);
    qInfo("login captions at scale %g: sharpness %.2f, flat 2x2 blocks %.2f", factor, sharp, flat);
    QVERIFY2(sharp > 0.7, qPrintable(QString::number(sharp)));
    if (factor == 2) QVERIFY2(flat < 0.9, qPrintable(QString::number(flat)));
}

QTEST_MAIN(ScaledTest)
#include "tst_scaled.moc"
