// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/accessibility.hpp"
#include "app/application.hpp"
#include "widgets/look.hpp"

#include <QAbstractButton>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGlyphRun>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <QtTest>

#include <set>
#include <vector>

using namespace calvenor;

namespace {

// Glyphs that text would be drawn with, after Qt's font fallback; glyph 0 is the empty box.
QList<QGlyphRun> glyphsOf(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    // Runs are only complete once every line has been created; the loop ends on the first invalid
    // line, which means no text is left.
    while (layout.createLine().isValid()) {
    }
    layout.endLayout();
    return layout.glyphRuns();
}

QImage render(const QString& text, const QFont& font) {
    const QFontMetrics metrics(font);
    // The extra 4 leaves a 2 pixel margin on each side, so a stroke that slightly overhangs its
    // advance is not cut off.
    QImage image(metrics.horizontalAdvance(text) + 4, metrics.height() + 4, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setFont(font);
    p.setPen(Qt::black);
    // drawText takes the baseline, not the top, hence the ascent added to the margin.
    p.drawText(2, 2 + metrics.ascent(), text);
    return image;
}

} // namespace

class GlyphsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this once before the other slots, so every font and window below is made with
    // both installed.
    void initTestCase() {
        ui::installLook();
        installAccessibility();
    }
    void songResolvesToChineseFont();
    void titleHasRealGlyphs();
    void noTextIsDrawnAsBoxes_data();
    void noTextIsDrawnAsBoxes();
};

// "宋体" resolves to an installed font that carries simplified Chinese.
void GlyphsTest::songResolvesToChineseFont() {
    const QFont font = ui::songFont(18, true);
    // QFontInfo gives the family really matched, which may differ from the one asked for.
    const QString family = QFontInfo(font).family();
    QVERIFY2(QFontDatabase::writingSystems(family).contains(QFontDatabase::SimplifiedChinese),
             qPrintable(family));
    // A raw font is a single physical font, so a character borrowed from a fallback font does not
    // count as supported.
    const QRawFont raw = QRawFont::fromFont(font, QFontDatabase::SimplifiedChinese);
    for (QChar ch : QStringLiteral("解一元二次方程三输入栏函数图象"))
        QVERIFY2(raw.supportsCharacter(ch),
                 qPrintable(QString(ch) + QStringLiteral(" missing in ") + family));
}

// Drawn one by one, the title's characters are seven different, non-empty pictures (missing glyphs
// would all come out as the same box).
void GlyphsTest::titleHasRealGlyphs() {
    const QFont font = ui::songFont(18, true);
    // Identical pictures collapse into one entry, so the size reaches 7 only if all differ.
    std::set<QByteArray> seen;
    for (QChar ch : QStringLiteral("解一元二次方程")) {
        const QImage image = render(ch, font);
        // Counts pixels darker than mid grey. A blank picture has none and fails here; the set
        // alone would let a single blank one through.
        int ink = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ink += qGray(image.pixel(x, y)) < 128;
        QVERIFY2(ink > 10, qPrintable(QString(ch)));
        seen.insert(QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()));
    }
    QCOMPARE(seen.size(), std::size_t(7));
}

void GlyphsTest::noTextIsDrawnAsBoxes_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("captions"); // texts of labels, buttons and menu entries that are not empty
    // The counts are exact: adding or removing a caption in a window means changing its number
    // here.
    QTest::newRow("quadratic") << int(WindowKind::Quadratic) << 42;
    QTest::newRow("cubic") << int(WindowKind::Cubic) << 35;
    QTest::newRow("login") << int(WindowKind::Login) << 3;
}

// Every caption of every window, in the font its control uses, has a glyph for each character.
void GlyphsTest::noTextIsDrawnAsBoxes() {
    QFETCH(int, kind);
    QFETCH(int, captions);
    Application app([] {});
    QWidget* window = app.window(WindowKind(kind));
    struct Text {
        QString owner, text;
        QFont font;
    };
    std::vector<Text> texts;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (auto* label = qobject_cast<QLabel*>(w))
            texts.push_back({w->objectName(), label->text(), w->font()});
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            texts.push_back({w->objectName(), button->text(), w->font()});
        else if (qobject_cast<QMenuBar*>(w) || qobject_cast<QMenu*>(w))
            for (const QAction* action : w->actions())
                texts.push_back({action->objectName(), action->text(), w->font()});
    }
    int checked = 0;
    for (Text& t : texts) {
        // The mnemonic mark and line breaks are not drawn as glyphs: "&File" is checked as "File".
        t.text.remove(QLatin1Char('&')).remove(QLatin1Char('\n'));
        if (t.text.isEmpty()) continue;
        ++checked;
        int glyphs = 0;
        // Fallback can split one caption into several runs, each with its own font, which the
        // failure message names.
        for (const QGlyphRun& run : glyphsOf(t.text, t.font)) {
            for (quint32 index : run.glyphIndexes()) {
                QVERIFY2(index != 0,
                         qPrintable(t.owner + QStringLiteral(": a box in \"") + t.text +
                                    QStringLiteral("\" (") + run.rawFont().familyName() + QLatin1Char(')')));
                ++glyphs;
            }
        }
        // With no glyphs at all the loop above checks nothing, so that case needs its own failure.
        QVERIFY2(glyphs > 0, qPrintable(t.owner));
    }
    // Keeps the test from passing emptily, as when no captions were found in the window.
    QCOMPARE(checked, captions);
}

QTEST_MAIN(GlyphsTest)
#include "tst_glyphs.moc"
