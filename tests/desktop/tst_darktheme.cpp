// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/accessibility.hpp"
#include "cubic/form2.hpp"
#include "desktopsession.hpp"
#include "quadratic/form1.hpp"
#include "widgets/look.hpp"
#include "widgets/twips.hpp"

#include <QDir>
#include <QLabel>
#include <QLibraryInfo>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <map>

using namespace calvenor;
using calvenor::test::DesktopSession;
using test::WindowId;

// The real program under a dark GTK desktop theme looks exactly as under no theme at all, and every text
// stays readable: measured on screen, each label's text against what lies behind it.
class DarkThemeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void sameAsWithoutTheme();
    void textsReadable_data();
    void textsReadable();

private:
    struct Shots {
        QImage message, quadratic, cubic, login;
        int menuHeight = 0;
    };
    Shots shoot(const QProcessEnvironment& theme, const QString& folder);

    Shots m_plain, m_dark;
};

namespace {

double luminance(QRgb c) {
    const auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

double contrast(QRgb a, QRgb b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of the text in `rect` of a screenshot: its background is the commonest colour there, its
// text colour the one furthest from it in luminance (a glyph's stroke fully covers some pixels).
double textContrast(const QImage& image, const QRect& rect) {
    std::map<QRgb, int> count;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            ++count[image.pixel(x, y) | 0xFF000000u];
    const QRgb back =
        std::max_element(count.begin(), count.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    double best = 1;
    for (const auto& [colour, n] : count)
        best = std::max(best, contrast(colour, back));
    return best;
}

int differingPixels(const QImage& a, const QImage& b, const QRect& except = {}) {
    if (a.size() != b.size()) return -1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += !except.contains(x, y) && a.pixel(x, y) != b.pixel(x, y);
    return n;
}

// The account box, where the text cursor blinks.
const QRect accountBox = ui::twipsRect(1920, 2160, 2535, 375);

} // namespace

void DarkThemeTest::initTestCase() {
    const QString theme =
        QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platformthemes/libqgtk3.so");
    QVERIFY2(QFile::exists(theme), "Qt's GTK platform theme is not installed (qt6-gtk-platformtheme)");

    QProcessEnvironment plain;
    plain.insert(QStringLiteral("QT_QPA_PLATFORMTHEME"), QString());
    m_plain = shoot(plain, QStringLiteral("theme-none"));
    QProcessEnvironment dark;
    dark.insert(QStringLiteral("QT_QPA_PLATFORMTHEME"), QStringLiteral("gtk3"));
    dark.insert(QStringLiteral("GTK_THEME"), QStringLiteral("Adwaita:dark"));
    m_dark = shoot(dark, QStringLiteral("theme-dark"));
}

// The message of Enter with a empty, the quadratic window after 1 and Enter (X1 and X2 show 0, the
// input line 1), the cubic window and the login window, each once it has painted; kept in the screenshot
// folder.
DarkThemeTest::Shots DarkThemeTest::shoot(const QProcessEnvironment& theme, const QString& folder) {
    Shots shots;
    DesktopSession s;
    const QString problem = s.start(false, theme);
    if (!problem.isEmpty()) {
        QTest::qFail(qPrintable(problem), __FILE__, __LINE__);
        return shots;
    }
    const QString dir = QStringLiteral(CALVENOR_SCREENSHOTS "/") + folder;
    QDir().mkpath(dir);
    const auto painted = [&](WindowId w, QPoint at, QRgb colour) {
        QImage image;
        const bool ok = QTest::qWaitFor([&] {
            image = s.x().grab(w);
            return image.valid(at) && (image.pixel(at) & 0xFFFFFF) == (colour & 0xFFFFFF);
        });
        return ok ? image : QImage();
    };

    WindowId w = s.waitForWindow([](const QRect& g) { return g.width() == DesktopSession::quadraticWidth; });
    if (!w) return shots;
    const int mh = shots.menuHeight = s.x().geometry(w).height() - DesktopSession::clientHeight;
    const QPoint menu(0, mh);
    const QRect x2 = ui::twipsRect(4080, 1320, 1695, 495).translated(menu);
    const QPoint enter = ui::twipsRect(4680, 2880, 1095, 2775).center() + menu;

    // Enter with a empty: "二次项系数不能为0" in a message box, dismissed with Return over it.
    s.click(w, enter);
    const WindowId quadratic = w;
    const WindowId box = s.waitForWindow([&](const QRect& g) { return g.width() < DesktopSession::quadraticWidth / 2; });
    if (!box) return shots;
    const auto dark = [](const QImage& image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += qGray(image.pixel(x, y)) < 80;
        return n;
    };
    // Painted: the window colour in its top corners, text and button caption on it, and no change since the
    // grab before.
    QImage before;
    (void)QTest::qWaitFor([&] {
        const QImage now = s.x().grab(box);
        const bool done = !now.isNull() && now == before && dark(now) > 40 &&
                          (now.pixel(2, 2) & 0xFFFFFF) == 0xEFEFEF &&
                          (now.pixel(now.width() - 3, 2) & 0xFFFFFF) == 0xEFEFEF;
        before = now;
        return done;
    });
    shots.message = before;
    shots.message.save(dir + QStringLiteral("/message.png"));
    test::xdotool(s.display(), {QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(box),
                                QStringLiteral("5"), QStringLiteral("5")});
    test::xdotool(s.display(), {QStringLiteral("key"), QStringLiteral("Return")});
    if (!QTest::qWaitFor([&] { return s.windows().size() == 1; })) return shots;
    w = quadratic;

    s.click(w, ui::twipsRect(1800, 2880, 735, 615).center() + menu);   // 1
    s.click(w, enter);
    (void)QTest::qWaitFor([&] { return textContrast(s.x().grab(w, x2), QRect(2, 2, x2.width() - 4, x2.height() - 4)) > 1.5; });
    shots.quadratic = s.x().grab(w);
    shots.quadratic.save(dir + QStringLiteral("/quadratic.png"));

    s.click(w, {8, mh + 300});
    if (!s.switchToCubic()) return shots;
    w = s.waitForWindow([](const QRect& g) { return g.width() == DesktopSession::cubicWidth; });
    if (!w) return shots;
    shots.cubic = painted(w, ui::twipsRect(120, 480, 975, 495).center() + menu, qRgb(255, 255, 0)); // a, yellow
    shots.cubic.save(dir + QStringLiteral("/cubic.png"));

    s.click(w, {8, mh + 300});
    if (!s.openLogin()) return shots;
    w = s.waitForWindow([](const QRect& g) {
        return g.size() == QSize(DesktopSession::loginWidth, DesktopSession::loginHeight);
    });
    if (!w) return shots;
    shots.login = painted(w, {300, 4}, qRgb(0x2f, 0x5d, 0x8c)); // the title band
    shots.login.save(dir + QStringLiteral("/login.png"));
    return shots;
}

void DarkThemeTest::sameAsWithoutTheme() {
    for (const QImage* shot : {&m_plain.message, &m_plain.quadratic, &m_plain.cubic, &m_plain.login,
                               &m_dark.message, &m_dark.quadratic, &m_dark.cubic, &m_dark.login})
        QVERIFY2(!shot->isNull(), "a window did not show");
    QCOMPARE(m_dark.menuHeight, m_plain.menuHeight);
    QCOMPARE(differingPixels(m_dark.message, m_plain.message), 0);
    QCOMPARE(differingPixels(m_dark.quadratic, m_plain.quadratic), 0);
    QCOMPARE(differingPixels(m_dark.cubic, m_plain.cubic), 0);
    QCOMPARE(differingPixels(m_dark.login, m_plain.login, accountBox), 0);
}

void DarkThemeTest::textsReadable_data() {
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("ownColour");
    // Black texts must reach the contrast of 4.5 that readable text needs; the title's orange and the
    // maker's name in the highlight colour are the windows' own colours, below that on any desktop, and
    // keep the contrast they have without a theme.
    const struct {
        int window;
        const char* label;
        bool ownColour = false;
    } rows[] = {
        {0, "Label8"},            // the input caption
        {0, "s4"},     {0, "s5"}, // X1, X2
        {0, "s6"},                // the input line
        {0, "Label1"}, {0, "Label2"},       {0, "Label4"},       {0, "Label5"},  {0, "Label7"},
        {0, "Label9"}, {0, "Label6", true}, {0, "Label3", true}, {1, "Label14"}, {1, "Label2"},
        {1, "Label7"}, {1, "Label12"},      {1, "Label6", true},
    };
    for (const auto& r : rows)
        QTest::addRow("%s %s", r.window ? "cubic" : "quadratic", r.label)
            << r.window << QString::fromLatin1(r.label) << r.ownColour;
}

void DarkThemeTest::textsReadable() {
    QFETCH(int, window);
    QFETCH(QString, label);
    QFETCH(bool, ownColour);
    ui::installLook();
    installAccessibility();
    std::unique_ptr<QWidget> probe;
    if (window == 0)
        probe = std::make_unique<Form1>();
    else
        probe = std::make_unique<Form2>();
    const QLabel* l = probe->findChild<QLabel*>(label);
    QVERIFY(l);
    const QImage& shot = window == 0 ? m_dark.quadratic : m_dark.cubic;
    const QImage& plain = window == 0 ? m_plain.quadratic : m_plain.cubic;
    QVERIFY(!shot.isNull() && !plain.isNull());
    // The label short of other controls that reach into its right end (the input line into its caption,
    // showing through), clear of a border.
    QRect shown = l->geometry();
    for (const QObject* o : l->parent()->children()) {
        const auto* other = qobject_cast<const QWidget*>(o);
        if (other && other != l && !other->isHidden() && other->geometry().intersects(shown) &&
            other->x() > shown.x())
            shown.setRight(other->x() - 1);
    }
    const QRect rect = shown.translated(0, m_dark.menuHeight).adjusted(2, 2, -2, -2).intersected(shot.rect());
    const double c = textContrast(shot, rect), without = textContrast(plain, rect);
    qInfo("%s: contrast %.2f (%.2f without a theme)", qPrintable(label), c, without);
    QVERIFY2(c >= (ownColour ? without : 4.5), qPrintable(QStringLiteral("contrast %1").arg(c)));
}

QTEST_MAIN(DarkThemeTest)
#include "tst_darktheme.moc"
