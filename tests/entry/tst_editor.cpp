// SPDX-License-Identifier: GPL-3.0-or-later
#include "cubic/cubicmodel.hpp"
#include "entry/editor.hpp"
#include "quadratic/quadraticmodel.hpp"
#include "support/recordingsink.hpp"
#include "support/script.hpp"

#include <QStringList>
#include <QTest>

using namespace calvenor;
using calvenor::test::RecordingSink;
using calvenor::test::run;

namespace {

// Joins the texts of all fields, coefficients first and then results, with a bar between
// neighbours. Empty fields keep their place, so the quadratic's five fields always give four bars:
// 12.5 typed into a reads "12.5||||", and the cubic's seven fields give six bars.
QString texts(const Editor& e) {
    QStringList out;
    for (int i = 0; i < e.fieldCount(); ++i)
        out << QString::fromStdString(e.field(i).text);
    return out.join('|');
}

// Turns a field index into the name the tables use. Coefficients count up from the letter a, and
// results restart at X1: with three coefficients, index 3 gives 3 - 3 + 1, so X1. A negative
// index, meaning nothing is highlighted, is caught before any of that arithmetic.
QString fieldName(const Editor& e, int index) {
    if (index < 0) return "none";
    if (e.isCoefficient(index)) return QString(QChar('a' + index));
    return "X" + QString::number(index - e.coefficientCount() + 1);
}

// Any name other than "cubic" selects the quadratic options, so a misspelt window in a table row
// runs against the quadratic editor without an error.
EditorOptions optionsFor(const QString& window) {
    return window == "cubic" ? CubicModel::editorOptions() : QuadraticModel::editorOptions();
}

} // namespace

// Drives an Editor without any window, through step strings given to run() or by direct calls, and
// checks the state it exposes. In the steps, @b selects a coefficient, #2 selects a result, < and
// > are the arrows, and "solved" ends input mode. Every test function builds its own editors, and
// the table-driven ones do so for each row, so no typed text or used-up minus carries over.
class TestEditor : public QObject {
    Q_OBJECT

private slots:
    void load();
    void script_data();
    void script();
    void flagsAfterReset_data();
    void flagsAfterReset();
    void bTurnsWhiteWhenDeselected();
    void rejectLeading();
    void cubicDelOnlyAnswers();
};

void TestEditor::load() {
    RecordingSink sink;
    Editor q(QuadraticModel::editorOptions(), sink);
    // The quadratic's three coefficients start in three different colours: a is the selected one,
    // and b has a shade of its own that bTurnsWhiteWhenDeselected() relies on.
    QCOMPARE(q.field(0).background, colour::highlightYellow);
    QCOMPARE(q.field(1).background, colour::threeDHighlight);
    QCOMPARE(q.field(2).background, colour::white);
    QCOMPARE(q.result(0).background, colour::buttonFace);
    QCOMPARE(q.result(1).background, colour::buttonFace);
    QVERIFY(q.inputMode());
    for (int i = 0; i < 3; ++i) {
        // Tag "s" with both flags set is the state of an untouched coefficient; DEL, AC and
        // rejectLeading() have to bring it back.
        QCOMPARE(q.coefficient(i).tag, "s");
        QVERIFY(q.coefficient(i).minusAllowed && q.coefficient(i).pointAllowed);
    }
    Editor c(CubicModel::editorOptions(), sink);
    QCOMPARE(c.fieldCount(), 7);
    // Unlike in the quadratic editor, b is white from the start here.
    QCOMPARE(c.field(1).background, colour::white);
    QCOMPARE(c.result(2).background, colour::buttonFace);
}

// Each row gives a window, the steps, and what must hold afterwards: all field texts, the input
// line, and the highlighted field as fieldName() spells it.
void TestEditor::script_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("texts");
    QTest::addColumn<QString>("inputLine");
    QTest::addColumn<QString>("selected");

    // Typing
    // clang-format off
    QTest::newRow("digits point digit") << "quadratic" << "1 2 . 5" << "12.5||||" << "12.5" << "a";
    // Only the second point is dropped, not the digit after it: 12.5 followed by a point and 3
    // becomes 12.53.
    QTest::newRow("second point ignored") << "quadratic" << "1 2 . 5 . 3" << "12.53||||" << "12.53" << "a";
    QTest::newRow("point first") << "quadratic" << "." << "0.||||" << "0." << "a";
    QTest::newRow("point first cubic") << "cubic" << "." << "0.||||||" << "0." << "a";
    QTest::newRow("minus then point keeps minus") << "quadratic" << "- . 5" << "-0.5||||" << "-0.5" << "a";
    QTest::newRow("minus then point cubic") << "cubic" << "- . 5" << "-0.5||||||" << "-0.5" << "a";
    QTest::newRow("minus after digits") << "quadratic" << "3 -" << "-3||||" << "-3" << "a";
    // The minus goes to the front wherever it is typed, and works once: 3, minus, 4, minus gives
    // -34.
    QTest::newRow("second minus ignored") << "quadratic" << "3 - 4 -" << "-34||||" << "-34" << "a";
    QTest::newRow("zero first") << "quadratic" << "0 0 7" << "007||||" << "007" << "a";
    QTest::newRow("point after fresh point ignored") << "quadratic" << ". . 5" << "0.5||||" << "0.5" << "a";
    QTest::newRow("typing continues after coming back") << "quadratic" << "1 @b 2 @a 3" << "13|2|||" << "13" << "a";
    QTest::newRow("select shows text") << "quadratic" << "4 @c 5 @a" << "4||5||" << "4" << "a";
    QTest::newRow("types into last coefficient") << "cubic" << "@d 9" << "|||9|||" << "9" << "d";

    // After a solve only selection works
    QTest::newRow("keys ignored when solved") << "quadratic" << "1 solved 2 . - DEL" << "1||||" << "1" << "a";
    QTest::newRow("select coefficient when solved") << "quadratic" << "1 @b 2 solved @a" << "1|2|||" << "1" << "a";
    QTest::newRow("result ignored before solve") << "quadratic" << "1 #1" << "1||||" << "1" << "a";
    // A selected result shows its own text, which is empty here, so the input line no longer shows
    // the 1 still held by a.
    QTest::newRow("result after solve") << "quadratic" << "1 solved #2" << "1||||" << "" << "X2";

    // Arrows with input mode on: coefficients only
    QTest::newRow("right cycles coefficients") << "quadratic" << "> > >" << "||||" << "" << "a";
    QTest::newRow("right to b") << "quadratic" << ">" << "||||" << "" << "b";
    QTest::newRow("left from a to c") << "quadratic" << "<" << "||||" << "" << "c";
    QTest::newRow("left from a to d") << "cubic" << "<" << "||||||" << "" << "d";
    QTest::newRow("right from d to a") << "cubic" << "@d >" << "||||||" << "" << "a";
    QTest::newRow("arrow shows text") << "quadratic" << "7 > 8 <" << "7|8|||" << "7" << "a";

    // Arrows after a solve: the results join
    QTest::newRow("right c X1") << "quadratic" << "@c solved >" << "||||" << "" << "X1";
    QTest::newRow("right c X1 X2") << "quadratic" << "@c solved > >" << "||||" << "" << "X2";
    QTest::newRow("right c X1 X2 a") << "quadratic" << "@c solved > > >" << "||||" << "" << "a";
    QTest::newRow("left a X2") << "quadratic" << "solved <" << "||||" << "" << "X2";
    QTest::newRow("left a X2 X1 c") << "quadratic" << "solved < < <" << "||||" << "" << "c";
    QTest::newRow("cubic right d X1") << "cubic" << "@d solved >" << "||||||" << "" << "X1";
    QTest::newRow("cubic left a X3") << "cubic" << "solved <" << "||||||" << "" << "X3";
    QTest::newRow("cubic full cycle") << "cubic" << "solved > > > > > > >" << "||||||" << "" << "a";
    // Five steps left from a pass X3, X2, X1 and d, and end on c.
    QTest::newRow("cubic backward cycle") << "cubic" << "solved < < < < <" << "||||||" << "" << "c";

    // DEL and AC
    QTest::newRow("del clears coefficient") << "quadratic" << "- 1 2 . 5 DEL" << "||||" << "" << "a";
    QTest::newRow("del then minus and point again") << "quadratic" << "- 1 . 5 DEL - . 5" << "-0.5||||" << "-0.5" << "a";
    QTest::newRow("del only selected") << "quadratic" << "1 @b 2 DEL" << "1||||" << "" << "b";
    QTest::newRow("cubic del keeps texts") << "cubic" << "1 DEL 2" << "12||||||" << "12" << "a";
    // The 3 is accepted after AC although keys are ignored once solved, so AC must also turn input
    // mode back on.
    QTest::newRow("ac empties and selects a") << "quadratic" << "1 @c 2 solved > AC 3" << "3||||" << "3" << "a";
    QTest::newRow("ac allows minus again") << "cubic" << "- 1 AC - 2" << "-2||||||" << "-2" << "a";
    // clang-format on
}

void TestEditor::script() {
    QFETCH(QString, window);
    QFETCH(QString, steps);
    QFETCH(QString, texts);
    QFETCH(QString, inputLine);
    QFETCH(QString, selected);

    RecordingSink sink;
    Editor e(optionsFor(window), sink);
    run(e, steps);
    // The leading :: is needed because QFETCH declares a local variable called texts, which hides
    // the helper function.
    QCOMPARE(::texts(e), texts);
    QCOMPARE(QString::fromStdString(e.inputLine()), inputLine);
    QCOMPARE(fieldName(e, e.highlighted()), selected);
    // Counting the yellow fields catches a highlight left behind on the previously selected field,
    // which highlighted() alone would not show.
    int yellow = 0;
    for (int i = 0; i < e.fieldCount(); ++i)
        yellow += e.field(i).background == colour::highlightYellow;
    QCOMPARE(yellow, 1);
}

void TestEditor::flagsAfterReset_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<bool>("minus");
    QTest::addColumn<bool>("point");
    QTest::addColumn<QString>("tag");
    // clang-format off
    QTest::newRow("typed") << "quadratic" << "- 1 . 2" << false << false << "";
    // A point on an empty field writes "0." and clears the tag but leaves the minus available,
    // whereas a lone minus in the next row uses up the minus and keeps the tag.
    QTest::newRow("fresh point") << "quadratic" << "." << true << false << "";
    QTest::newRow("minus keeps tag") << "quadratic" << "-" << false << true << "s";
    QTest::newRow("del") << "quadratic" << "- 1 . 2 DEL" << true << true << "s";
    QTest::newRow("ac") << "cubic" << "- 1 . 2 AC" << true << true << "s";
    // clang-format on
}

// Only coefficient a is inspected, so the steps in the rows must not move the selection away from
// it.
void TestEditor::flagsAfterReset() {
    QFETCH(QString, window);
    QFETCH(QString, steps);
    QFETCH(bool, minus);
    QFETCH(bool, point);
    QFETCH(QString, tag);
    RecordingSink sink;
    Editor e(optionsFor(window), sink);
    run(e, steps);
    QCOMPARE(e.coefficient(0).minusAllowed, minus);
    QCOMPARE(e.coefficient(0).pointAllowed, point);
    QCOMPARE(QString::fromStdString(e.coefficient(0).tag), tag);
}

// Checks three ways for b to lose its starting shade: selecting c directly, passing over b with
// the arrows, and clearing everything. Each case needs a new editor, since b is already white
// after the first.
void TestEditor::bTurnsWhiteWhenDeselected() {
    RecordingSink sink;
    Editor e(QuadraticModel::editorOptions(), sink);
    e.selectCoefficient(2);
    QCOMPARE(e.coefficient(1).background, colour::white);

    Editor arrows(QuadraticModel::editorOptions(), sink);
    arrows.right();
    arrows.right();
    QCOMPARE(arrows.coefficient(1).background, colour::white);

    Editor cleared(QuadraticModel::editorOptions(), sink);
    cleared.allClear();
    QCOMPARE(cleared.coefficient(1).background, colour::white);
}

void TestEditor::rejectLeading() {
    RecordingSink sink;
    Editor e(QuadraticModel::editorOptions(), sink);
    // Leaves -0.0 in a, with its minus and point both used up, and the selection on c, so
    // rejectLeading() has to empty a, move back to it and restore its flags while 5 and 6 stay.
    run(e, "- 0 . 0 @b 5 @c 6");
    e.rejectLeading();
    QCOMPARE(texts(e), QString("|5|6||"));
    QCOMPARE(fieldName(e, e.highlighted()), QString("a"));
    QCOMPARE(e.coefficient(0).tag, "s");
    QVERIFY(e.inputLine().empty());
    // The corrected coefficient can be negative and have a point again.
    run(e, "- 1 . 5");
    QCOMPARE(e.coefficient(0).text, "-1.5");
}

void TestEditor::cubicDelOnlyAnswers() {
    RecordingSink sink;
    Editor e(CubicModel::editorOptions(), sink);
    run(e, "1 DEL solved DEL");
    // DEL answers with the same message before and after the solve. The whole list is compared, so
    // an additional message would fail as well.
    QCOMPARE(sink.shown, (std::vector<Message>{Message::CubicDelUnavailable, Message::CubicDelUnavailable}));
    QCOMPARE(e.coefficient(0).text, "1");
}

// No application object is created; the editor is exercised here without widgets or an event loop.
QTEST_APPLESS_MAIN(TestEditor)
#include "tst_editor.moc"
