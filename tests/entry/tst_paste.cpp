// SPDX-License-Identifier: GPL-3.0-or-later
#include "cubic/cubicmodel.hpp"
#include "entry/paste.hpp"
#include "quadratic/quadraticmodel.hpp"
#include "support/recordingsink.hpp"

#include <QTest>

using namespace calvenor;
using calvenor::test::RecordingSink;

// A paste presses the keys that type the pasted number, or changes nothing at all.
class TestPaste : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs paste() once for each row that paste_data() adds and pairs the two by the
    // "_data" suffix alone, so rename them together.
    void paste_data();
    void paste();
    void lengthLimit_data();
    void lengthLimit();
    void nothingAfterEnter();
};

namespace {

// `typed` goes on the keypad first ("-" the minus key), then `pasted` is pasted.
struct Typed {
    // afterPaste() declares the sink before this struct, so the sink outlives the editor built on
    // it.
    Editor editor;
    explicit Typed(bool cubic, RecordingSink& sink, const QString& typed)
        : editor(cubic ? CubicModel::editorOptions() : QuadraticModel::editorOptions(), sink) {
        // The entry is built with single key presses, so the state before a paste does not depend
        // on the paste code. `typed` may hold digits, "-" and "." and nothing else: digitValue()
        // is -1 for other characters such as letters. "1.5" presses 1, the point, 5.
        for (QChar c : typed)
            c == QLatin1Char('-')   ? editor.minus()
            : c == QLatin1Char('.') ? editor.key(Editor::pointKey)
                                    : editor.key(Editor::digitKey(c.digitValue()));
    }
};

// The brackets keep a refusal apart from a field's text, as both share the `shown` column. A
// reason without a case here becomes "(refused)", which no row expects, so it fails its row.
QString refusalName(Refusal r) {
    switch (r) {
    case Refusal::Solved:
        return QStringLiteral("(solved)");
    case Refusal::PointTaken:
        return QStringLiteral("(point taken)");
    case Refusal::MinusTaken:
        return QStringLiteral("(minus taken)");
    case Refusal::NotANumber:
        return QStringLiteral("(not a number)");
    case Refusal::TooLong:
        return QStringLiteral("(too long)");
    default:
        return QStringLiteral("(refused)");
    }
}

// What a coefficient shows after the paste; why the paste was refused, in brackets, where it was.
QString afterPaste(bool cubic, const QString& typed, const QString& pasted) {
    RecordingSink sink;
    Typed t(cubic, sink, typed);
    const PasteOutcome outcome = pasteOutcome(t.editor, pasted.toStdString());
    // A refusal has to come without keys, or a caller pressing them would enter part of the paste.
    // The second text matches no row, so that case fails too.
    if (outcome.refusal != Refusal::None)
        return outcome.keys.empty() ? refusalName(outcome.refusal) : QStringLiteral("(refused with keys)");
    pressKeys(t.editor, outcome.keys);
    // The keys went to whichever field a new editor has selected; reading field 0 relies on that
    // being the first one.
    return QString::fromStdString(t.editor.field(0).text);
}

} // namespace

void TestPaste::paste_data() {
    QTest::addColumn<bool>("cubic");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("shown");
    const QString no = QStringLiteral("(not a number)");
    const QString pointTaken = QStringLiteral("(point taken)"), minusTaken = QStringLiteral("(minus taken)");
    // The rows are added once per set of editor options, and the prefix keeps their names
    // distinct.
    for (bool cubic : {false, true}) {
        const char* w = cubic ? "cubic" : "quadratic";
        const auto row = [&](const char* name, const char* typed, const QString& pasted,
                             const QString& shown) {
            QTest::addRow("%s: %s", w, name) << cubic << QString::fromUtf8(typed) << pasted << shown;
        };
        row("decimal", "", "12.5", "12.5");
        row("trimmed", "", " \t-3\r\n", "-3");
        row("ideographic spaces around", "", QStringLiteral("\u30007\u3000"), "7");
        // Typographic minus signs are taken as the minus key, so the field shows a plain "-".
        row("minus sign U+2212", "", QStringLiteral("\u22124.5"), "-4.5");
        row("full-width minus", "", QStringLiteral("\uFF0D8"), "-8");
        // The field puts a zero before a leading point, so this paste takes one place more than
        // its own length; lengthLimit_data() has a row for that.
        row("leading point", "", ".5", "0.5");
        row("minus and leading point", "", "-.25", "-0.25");
        // "7." and a lone "-" are unfinished entries, yet they are taken and left as they are.
        row("trailing point", "", "7.", "7.");
        row("lone minus", "", "-", "-");
        row("leading zeros kept", "", "007", "007");
        row("continues an entry", "12", "34", "1234");
        // The minus key signs the whole entry wherever it is pressed: "12" then "-5" gives "-125",
        // not "12-5".
        row("minus onto an entry", "12", "-5", "-125");
        row("point onto an entry", "12", ".5", "12.5");
        // Each of these changes nothing, for the reason given.
        row("empty", "", "", no);
        row("only spaces", "", "  \n", no);
        row("letters", "", "12a", no);
        row("space inside", "", "1 2", no);
        // Two points within the pasted text make it no number at all; a point that clashes with
        // one already in the field is refused as pointTaken further down.
        row("second point", "", "1.2.3", no);
        row("minus not first", "", "1-2", no);
        row("two minus signs", "", "--2", no);
        row("exponent", "", "1E+05", no);
        row("lower-case exponent", "", "2e3", no);
        row("plus sign", "", "+5", no);
        row("comma", "", "1,5", no);
        row("full-width comma", "", QStringLiteral("1\uFF0C5"), no);
        // Full-width digits are refused although the full-width minus above is taken.
        row("full-width digits", "", QStringLiteral("\uFF11\uFF12"), no);
        row("point the field no longer takes", "1.5", ".2", pointTaken);
        // The first 2 could still be typed, but a paste goes in whole or not at all, so "1.52"
        // would be wrong.
        row("second point onto an entry", "1.5", "2.2", pointTaken);
        row("minus the field no longer takes", "-1", "-2", minusTaken);
    }
}

void TestPaste::paste() {
    QFETCH(bool, cubic);
    QFETCH(QString, typed);
    QFETCH(QString, pasted);
    QFETCH(QString, shown);
    QCOMPARE(afterPaste(cubic, typed, pasted), shown);
}

void TestPaste::lengthLimit_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<bool>("taken");
    // Built from pasteLimit, so the rows follow the constant if it changes.
    const QString full = QString(int(pasteLimit), QLatin1Char('9'));
    QTest::newRow("exactly the limit") << "" << full << true;
    // The minus counts as a character: 1 + (limit - 1) is exactly the limit.
    QTest::newRow("negative, the limit with its minus") << "" << QLatin1Char('-') + full.mid(1) << true;
    QTest::newRow("one more digit") << "" << full + QLatin1Char('9') << false;
    QTest::newRow("the minus one too many") << "" << QLatin1Char('-') + full << false;
    // The pasted text has just the limit's length, but the field would show "0." for the point,
    // one over. The limit applies to the resulting entry, not to the pasted text.
    QTest::newRow("a leading point's zero one too many") << "" << QLatin1Char('.') + full.mid(1) << false;
    // 2 typed + (limit - 2) pasted fills the field; the next row pastes one more.
    QTest::newRow("the entry so far counts") << "12" << full.mid(2) << true;
    QTest::newRow("the entry so far counts, one over") << "12" << full.mid(1) << false;
}

// A paste may fill the coefficient up to the limit (every row taken fills it exactly) and not one
// character more.
void TestPaste::lengthLimit() {
    QFETCH(QString, typed);
    QFETCH(QString, pasted);
    QFETCH(bool, taken);
    for (bool cubic : {false, true}) {
        const QString shown = afterPaste(cubic, typed, pasted);
        QCOMPARE(shown != QStringLiteral("(too long)"), taken);
        // Another refusal would also differ from "(too long)", so the length confirms that the
        // digits really arrived.
        if (taken) QCOMPARE(shown.size(), qsizetype(pasteLimit));
    }
}

// Once the equation is solved, the keypad takes nothing, and neither does a paste.
void TestPaste::nothingAfterEnter() {
    RecordingSink sink;
    Editor e(QuadraticModel::editorOptions(), sink);
    // Leaving input mode is what marks the editor as solved here; no equation has to be worked
    // out.
    e.setInputMode(false);
    const PasteOutcome outcome = pasteOutcome(e, "5");
    QVERIFY(outcome.keys.empty());
    QCOMPARE(int(outcome.refusal), int(Refusal::Solved));
}

QTEST_APPLESS_MAIN(TestPaste)
#include "tst_paste.moc"
