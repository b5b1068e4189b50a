// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/accessibility.hpp"
#include "desktopsession.hpp"
#include "widgets/colours.hpp"
#include "widgets/look.hpp"
#include "widgets/twips.hpp"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPalette>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

using namespace calvenor;
using test::WindowId;

// The real program on a private X server, looked at the way a person sees it. Positions come from the
// layout tables in twips; each window's client area starts below its menu bar. Every test starts the
// program afresh and begins at its first window; nothing waits a fixed time, each step waits until what
// it is after shows (or a few seconds have passed).
class OnScreenTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void quadraticCollapsed();
    void quadraticExpanded();
    void cubic();
    void login();

private:
    using Checks = std::function<QStringList(const QImage&)>;

    std::vector<WindowId> windows() const;
    WindowId waitForWindow(const std::function<bool(const QRect&)>& wanted, int timeoutMs = 10000);
    QImage shoot(WindowId window, const QString& name, const Checks& checks);
    bool key(const QString& keys, const std::function<bool()>& done);
    bool menuKey(const QString& keys);

    std::unique_ptr<test::DesktopSession> m_desktop; // a server and the program of its own for each test
    WindowId m_first = 0; // the quadratic window the program opens with
    int m_menuHeight = 0;
};

namespace {

using test::DesktopSession;
constexpr int clientHeight = DesktopSession::clientHeight; // down to the bottom of the maker's name
constexpr int quadraticWidth = DesktopSession::quadraticWidth;
constexpr int quadraticWideWidth = DesktopSession::quadraticWideWidth;
constexpr int cubicWidth = DesktopSession::cubicWidth;

QColor colourOf(ColourValue value) {
    return ui::colourOf(value, QApplication::palette());
}

// Exactly `rect` is `colour`: at least `inside` of its pixels are, and few on the one-pixel ring around it.
QString filled(const QImage& image, const QRect& rect, const QColor& colour, double inside = 0.99) {
    const QRgb want = colour.rgb();
    int in = 0, ring = 0, ringSame = 0;
    for (int y = rect.top() - 1; y <= rect.bottom() + 1; ++y) {
        for (int x = rect.left() - 1; x <= rect.right() + 1; ++x) {
            if (!image.rect().contains(x, y)) continue;
            const bool same = (image.pixel(x, y) & 0xFFFFFF) == (want & 0xFFFFFF);
            if (rect.contains(x, y)) {
                in += same;
            } else {
                ++ring;
                ringSame += same;
            }
        }
    }
    const double area = double(rect.width()) * rect.height();
    if (in < inside * area)
        return QStringLiteral("only %1 of %2 pixels in (%3,%4 %5x%6) are %7")
            .arg(in)
            .arg(area)
            .arg(rect.x())
            .arg(rect.y())
            .arg(rect.width())
            .arg(rect.height())
            .arg(colour.name());
    if (ringSame > ring / 10)
        return QStringLiteral("%1 is wider than (%2,%3 %4x%5): %6 of %7 pixels around it")
            .arg(colour.name())
            .arg(rect.x())
            .arg(rect.y())
            .arg(rect.width())
            .arg(rect.height())
            .arg(ringSame)
            .arg(ring);
    return {};
}

// Text in `colour` is drawn, only inside `rect`, and at least `minWidth` wide. Antialiased strokes blend the
// colour with the background, so a pixel counts when it lies on the way from the background to the colour.
QString textIn(const QImage& image, const QRect& rect, const QColor& colour, int minWidth = 0) {
    const QRect area = rect.adjusted(-8, -8, 8, 8).intersected(image.rect());
    const QColor back = image.pixelColor(area.topLeft());
    const double f[3] = {colour.redF() - back.redF(), colour.greenF() - back.greenF(),
                         colour.blueF() - back.blueF()};
    const double ff = f[0] * f[0] + f[1] * f[1] + f[2] * f[2];
    QRect box;
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const double d[3] = {c.redF() - back.redF(), c.greenF() - back.greenF(),
                                 c.blueF() - back.blueF()};
            const double t = (d[0] * f[0] + d[1] * f[1] + d[2] * f[2]) / ff;
            double off = 0;
            for (int i = 0; i < 3; ++i)
                off += (d[i] - t * f[i]) * (d[i] - t * f[i]);
            if (t > 0.5 && std::sqrt(off) < 0.08) {
                box |= QRect(x, y, 1, 1);
                ++count;
            }
        }
    if (count < 20)
        return QStringLiteral("no text in %1 near (%2,%3) (%4 pixels)")
            .arg(colour.name())
            .arg(rect.x())
            .arg(rect.y())
            .arg(count);
    if (!rect.contains(box))
        return QStringLiteral("%1 text at (%2,%3 %4x%5) leaves its control")
            .arg(colour.name())
            .arg(box.x())
            .arg(box.y())
            .arg(box.width())
            .arg(box.height());
    if (box.width() < minWidth)
        return QStringLiteral("%1 text only %2 px wide").arg(colour.name()).arg(box.width());
    return {};
}

// The face of a control drawn with shading (a styled button or box): the median colour inside `rect`,
// which its caption barely moves, is near `colour`.
QString faceNear(const QImage& image, const QRect& rect, const QColor& colour, int tolerance = 24) {
    std::vector<int> channel[3];
    for (int y = rect.top() + 3; y <= rect.bottom() - 3; ++y)
        for (int x = rect.left() + 3; x <= rect.right() - 3; ++x) {
            const QColor c = image.pixelColor(x, y);
            channel[0].push_back(c.red());
            channel[1].push_back(c.green());
            channel[2].push_back(c.blue());
        }
    int median[3];
    for (int i = 0; i < 3; ++i) {
        std::nth_element(channel[i].begin(), channel[i].begin() + channel[i].size() / 2, channel[i].end());
        median[i] = channel[i][channel[i].size() / 2];
    }
    const QColor got(median[0], median[1], median[2]);
    if (qAbs(got.red() - colour.red()) > tolerance || qAbs(got.green() - colour.green()) > tolerance ||
        qAbs(got.blue() - colour.blue()) > tolerance)
        return QStringLiteral("face of (%1,%2 %3x%4) is %5, not near %6")
            .arg(rect.x())
            .arg(rect.y())
            .arg(rect.width())
            .arg(rect.height())
            .arg(got.name(), colour.name());
    return {};
}

// A push button's or a text box's outline lies on the rectangle's edges: darker there than just outside.
QString buttonAt(const QImage& image, const QRect& r) {
    const QPoint edges[][2] = {{{r.left(), r.center().y()}, {r.left() - 3, r.center().y()}},
                               {{r.right(), r.center().y()}, {r.right() + 3, r.center().y()}},
                               {{r.center().x(), r.top()}, {r.center().x(), r.top() - 3}},
                               {{r.center().x(), r.bottom()}, {r.center().x(), r.bottom() + 3}}};
    for (const auto& e : edges) {
        const int edge = qGray(image.pixel(e[0]));
        if (edge > 200) return QStringLiteral("no outline at (%1,%2)").arg(e[0].x()).arg(e[0].y());
        if (image.rect().contains(e[1]) && qGray(image.pixel(e[1])) < edge + 25)
            return QStringLiteral("outline does not end at (%1,%2)").arg(e[0].x()).arg(e[0].y());
    }
    return {};
}

// The problems a list of checks found, one a line; empty when there are none.
QString problems(const QStringList& found) {
    QStringList out;
    for (const QString& p : found)
        if (!p.isEmpty()) out << p;
    return out.join(QLatin1Char('\n'));
}

#define CHECK(expr)                                                                                          \
    do {                                                                                                     \
        const QString problem = (expr);                                                                      \
        QVERIFY2(problem.isEmpty(), qPrintable(problem));                                                    \
    } while (false)

} // namespace

void OnScreenTest::initTestCase() {
    ui::installLook(); // the program's palette, for the expected system colours
    installAccessibility();
    QVERIFY(QDir().mkpath(QStringLiteral(CALVENOR_SCREENSHOTS)));
}

void OnScreenTest::init() {
    m_desktop = std::make_unique<test::DesktopSession>();
    const QString problem = m_desktop->start(false);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));

    m_first = waitForWindow([](const QRect&) { return true; });
    QVERIFY2(m_first, "the quadratic window did not appear");
    const QRect g = m_desktop->x().geometry(m_first);
    QCOMPARE(g.width(), quadraticWidth);
    m_menuHeight = g.height() - clientHeight;
    QVERIFY2(m_menuHeight >= 15 && m_menuHeight <= 40, qPrintable(QString::number(g.height())));
}

void OnScreenTest::cleanup() {
    m_desktop.reset(); // ends the program and its server
    m_first = 0;
    m_menuHeight = 0;
}

// The program's mapped windows, its menus included, bottom of the stack first.
std::vector<WindowId> OnScreenTest::windows() const {
    return m_desktop->x().visibleWindows(m_desktop->pid());
}

WindowId OnScreenTest::waitForWindow(const std::function<bool(const QRect&)>& wanted, int timeoutMs) {
    WindowId found = 0;
    const bool appeared = QTest::qWaitFor(
        [&] {
            for (WindowId w : windows())
                if (m_desktop->x().title(w) == QStringLiteral("Calvenor") && wanted(m_desktop->x().geometry(w))) found = w;
            return found != 0;
        },
        timeoutMs);
    return appeared ? found : 0;
}

// What the window shows once `checks` find nothing wrong with it, or after five seconds: the program
// may still be drawing when it is first looked at. The last picture is kept as the screenshot `name`.
QImage OnScreenTest::shoot(WindowId window, const QString& name, const Checks& checks) {
    QImage image;
    static_cast<void>(QTest::qWaitFor( // the callers check the picture and say what is wrong with it
        [&] {
            image = m_desktop->x().grab(window);
            return !image.isNull() && problems(checks(image)).isEmpty();
        },
        5000));
    image.save(QStringLiteral(CALVENOR_SCREENSHOTS "/") + name + QStringLiteral(".png"));
    return image;
}

// Sends the keys, then waits until `done`.
bool OnScreenTest::key(const QString& keys, const std::function<bool()>& done) {
    return test::xdotool(m_desktop->display(), {QStringLiteral("key"), keys}) && QTest::qWaitFor(done, 3000);
}

// A key in an open menu, or one that opens it: done once a menu opens or what the top menu shows changes.
bool OnScreenTest::menuKey(const QString& keys) {
    const std::vector<WindowId> before = windows();
    const QImage top = before.size() > 1 ? m_desktop->x().grab(before.back()) : QImage();
    return key(keys, [&] {
        const std::vector<WindowId> now = windows();
        return now.size() > before.size() ||
               (now.size() == before.size() && before.size() > 1 && m_desktop->x().grab(now.back()) != top);
    });
}

void OnScreenTest::quadraticCollapsed() {
    const QRect g = m_desktop->x().geometry(m_first);
    const auto checks = [&](const QImage& shot) {
        const QImage client = shot.copy(0, m_menuHeight, g.width(), clientHeight);
        QStringList found{
            shot.size() == g.size() ? QString() : QStringLiteral("the picture is not the window's size"),
            filled(client, ui::twipsRect(360, 480, 1095, 495),
                   colourOf(colour::highlightYellow)), // a, selected
            filled(client, ui::twipsRect(2160, 480, 1095, 495), colourOf(colour::threeDHighlight)), // b
            filled(client, ui::twipsRect(3960, 480, 1095, 495), colourOf(colour::white)),           // c
            filled(client, ui::twipsRect(1200, 1320, 1575, 495), colourOf(colour::buttonFace)),     // X1
            filled(client, ui::twipsRect(4080, 1320, 1695, 495), colourOf(colour::buttonFace)),     // X2
            filled(client, ui::twipsRect(1440, 2160, 4335, 495).adjusted(1, 1, -1, -1),
                   colourOf(colour::threeDHighlight)), // input line inside its border
            textIn(client, ui::twipsRect(1800, 0, 2775, 375), colourOf(colour::orange),
                   150), // seven characters
            textIn(client, ui::twipsRect(4440, 5880, 2055, 375), colourOf(colour::systemHighlight))};
        for (const QRect& r : {ui::twipsRect(600, 2880, 975, 615), ui::twipsRect(600, 5040, 975, 615),
                               ui::twipsRect(1800, 2880, 735, 615), ui::twipsRect(3720, 5040, 735, 615),
                               ui::twipsRect(4680, 2880, 1095, 2775), ui::twipsRect(6000, 840, 375, 4095)})
            found << buttonAt(client, r);
        return found;
    };
    CHECK(problems(checks(shoot(m_first, QStringLiteral("quadratic-collapsed"), checks))));
}

void OnScreenTest::quadraticExpanded() {
    const WindowId w = m_first;
    const QPoint menu(0, m_menuHeight);
    const QRect toggle = ui::twipsRect(6000, 840, 375, 4095);
    const QRect panel = ui::twipsRect(6480, 120, 5896, 5896);
    QVERIFY(m_desktop->click(w, toggle.center() + menu));
    QVERIFY2(waitForWindow([](const QRect& g) { return g.width() == quadraticWideWidth; }, 3000),
             "the graph button did not widen the window");
    QCOMPARE(m_desktop->x().geometry(w).height(), clientHeight + m_menuHeight);

    const auto checks = [&](const QImage& shot) {
        const QImage client = shot.copy(0, m_menuHeight, shot.width(), clientHeight);
        return QStringList{
            filled(client, panel, colourOf(colour::black), 0.8),
            filled(client, ui::twipsRect(360, 480, 1095, 495), colourOf(colour::highlightYellow))};
    };
    const QImage shot = shoot(w, QStringLiteral("quadratic-expanded"), checks);
    CHECK(problems(checks(shot)));

    // Solve X² = 0 on the keypad and click the panel: the parabola appears on it.
    const auto lit = [&](const QImage& image) {
        int n = 0;
        for (int y = panel.top(); y <= panel.bottom(); ++y)
            for (int x = panel.left(); x <= panel.right(); ++x)
                n += (image.pixel(x, y + m_menuHeight) & 0xFFFFFF) != 0;
        return n;
    };
    const int axes = lit(shot);
    QVERIFY(m_desktop->click(w, ui::twipsRect(1800, 2880, 735, 615).center() + menu));   // "1"
    QVERIFY(m_desktop->click(w, ui::twipsRect(4680, 2880, 1095, 2775).center() + menu)); // Enter
    QVERIFY(m_desktop->click(w, panel.center() + menu));
    const QImage drawn = shoot(w, QStringLiteral("quadratic-graph"), [&](const QImage& image) {
        return QStringList{lit(image) >= axes + 200 ? QString() : QStringLiteral("no parabola on the panel")};
    });
    QVERIFY2(lit(drawn) >= axes + 200, "no parabola on the panel");

    QVERIFY(m_desktop->click(w, toggle.center() + menu));
    QVERIFY2(waitForWindow([](const QRect& g) { return g.width() == quadraticWidth; }, 3000),
             "the graph button did not narrow the window again");
}

void OnScreenTest::cubic() {
    // 文件 → 类型 → 一元三次方程, by keyboard; the pointer over the window gives it the keyboard.
    QVERIFY(test::xdotool(m_desktop->display(),
                          {QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(m_first),
                           QStringLiteral("200"), QStringLiteral("300")}));
    for (const char* k : {"alt+s", "Down", "Right", "Down"})
        QVERIFY2(menuKey(QLatin1String(k)), k);
    QVERIFY(test::xdotool(m_desktop->display(), {QStringLiteral("key"), QStringLiteral("Return")}));
    const WindowId w = waitForWindow([](const QRect& g) { return g.width() == cubicWidth; });
    QVERIFY2(w, "the cubic window did not appear");
    QCOMPARE(m_desktop->x().geometry(w).height(), clientHeight + m_menuHeight);
    QVERIFY2(QTest::qWaitFor([&] { return windows().size() == 1; }, 3000), "the quadratic window stayed");

    const auto checks = [&](const QImage& shot) {
        const QImage client = shot.copy(0, m_menuHeight, cubicWidth, clientHeight);
        QStringList found{
            filled(client, ui::twipsRect(120, 480, 975, 495), colourOf(colour::highlightYellow))};
        for (int x : {1680, 3240, 4680})
            found << filled(client, ui::twipsRect(x, 480, 975, 495), colourOf(colour::white));
        for (int x : {720, 2880, 5040})
            found << filled(client, ui::twipsRect(x, 1320, 1215, 495), colourOf(colour::buttonFace));
        found << textIn(client, ui::twipsRect(1800, 0, 2775, 375), colourOf(colour::orange),
                        150) // seven characters
              << buttonAt(client, ui::twipsRect(4680, 2880, 1095, 2775));
        return found;
    };
    CHECK(problems(checks(shoot(w, QStringLiteral("cubic"), checks))));
}

void OnScreenTest::login() {
    // 文件 → 菜单, by keyboard.
    QVERIFY(test::xdotool(m_desktop->display(),
                          {QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(m_first),
                           QStringLiteral("200"), QStringLiteral("300")}));
    QVERIFY(menuKey(QStringLiteral("alt+s")));
    QVERIFY(test::xdotool(m_desktop->display(), {QStringLiteral("key"), QStringLiteral("Return")}));
    // No frame: the client is the whole window.
    const QRect expected(0, 0, DesktopSession::loginWidth, DesktopSession::loginHeight);
    const WindowId w = waitForWindow([&](const QRect& g) { return g.size() == expected.size(); });
    QVERIFY2(w, "the login window did not appear");
    const QRect account = ui::twipsRect(1920, 2160, 2535, 375),
                password = ui::twipsRect(1920, 2880, 2535, 375);
    const QRect ok = ui::twipsRect(5040, 2170, 1095, 375), cancel = ui::twipsRect(5040, 2820, 1095, 375);
    const auto checks = [&](const QImage& shot) {
        QStringList found;
        for (const QRect& r : {account, password, ok, cancel})
            found << buttonAt(shot, r);
        found << faceNear(shot, account, colourOf(colour::white))
              << faceNear(shot, password, colourOf(colour::white))
              << faceNear(shot, ok, colourOf(colour::grey))
              << textIn(shot, ui::twipsRect(5400, 3720, 1695, 255), colourOf(colour::systemHighlight));
        return found;
    };
    CHECK(problems(checks(shoot(w, QStringLiteral("login"), checks))));
}

QTEST_MAIN(OnScreenTest)
#include "tst_onscreen.moc"
