// SPDX-License-Identifier: GPL-3.0-or-later
#include "cubic/cubicmodel.hpp"
#include "support/recordingsink.hpp"
#include "support/script.hpp"

#include <QTest>

using namespace calvenor;
using calvenor::test::RecordingSink;
using calvenor::test::run;

// Drives CubicModel by scripted keys and checks what Enter does to the editor: a solved equation
// ends input mode and fills the results, a zero a brings a message and keeps input mode on.
class TestCubicModel : public QObject {
    Q_OBJECT

private slots:
    void enter_data();
    void enter();
    void leadingZero();
};

// In the scripts > goes on to the next coefficient and @ jumps to the named one; those passed over
// stay empty and count as zero. Thus "1 @c - 3 @d 2" is x³ - 3x + 2.
void TestCubicModel::enter_data() {
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("roots");
    // clang-format off
    QTest::newRow("three real") << "1 > - 6 > 1 1 > - 6" << "1|3|2";
    QTest::newRow("triple") << "1 > - 3 > 3 > - 1" << "1|1|1";
    QTest::newRow("double") << "1 @c - 3 @d 2" << "-2|1|1";
    QTest::newRow("one real") << "1 @d - 1" << "1|虚根|虚根";
    QTest::newRow("all zero but a") << "1" << "0|0|0";
    // clang-format on
}

void TestCubicModel::enter() {
    QFETCH(QString, steps);
    QFETCH(QString, roots);
    RecordingSink sink;
    CubicModel w(sink);
    run(w.editor(), steps);
    // Read before Enter, which must leave the highlight where the typing ended.
    const int selected = w.editor().highlighted();
    w.enter();
    QStringList shown;
    for (int i = 0; i < 3; ++i)
        shown << QString::fromStdString(w.editor().result(i).text);
    QCOMPARE(shown.join('|'), roots);
    QVERIFY(sink.shown.empty());
    QVERIFY(!w.editor().inputMode());
    QCOMPARE(w.editor().highlighted(), selected);
}

void TestCubicModel::leadingZero() {
    RecordingSink sink;
    CubicModel w(sink);
    // "-0." has characters but the value zero, so a must be rejected by value and not for being
    // empty.
    run(w.editor(), "- 0 . @b 1 @d 5");
    w.enter();
    QCOMPARE(sink.shown, std::vector{Message::CubicLeadingZero});
    QVERIFY(w.editor().inputMode());
    QCOMPARE(w.editor().highlighted(), 0);
    // The rejected a alone is emptied, and the highlight returns to it; the 5 in d survives.
    QVERIFY(w.editor().coefficient(0).text.empty());
    QCOMPARE(w.editor().coefficient(0).tag, "s");
    QCOMPARE(w.editor().coefficient(3).text, "5");
    // Typing works at once in the emptied field, and a point without a digit before it gains a 0.
    run(w.editor(), "- . 5");
    QCOMPARE(w.editor().coefficient(0).text, "-0.5");
}

QTEST_APPLESS_MAIN(TestCubicModel)
#include "tst_cubicmodel.moc"
