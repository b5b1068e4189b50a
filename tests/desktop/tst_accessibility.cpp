/*
 * Checks what a screen reader gets from the quadratic, cubic and login windows and from a message
 * box, by querying Qt's accessibility interfaces directly. walk() flattens the tree below a window
 * into a list, and byName() searches that list by role and name. The table-driven tests build a
 * window through Application, whereas the selection and message box tests create a Form1 and click
 * its controls. State is read again after every step, because the selection moves with the clicks.
 */
#include "app/application.hpp"
#include "common/message.hpp"
#include "common/ui.hpp"
#include "quadratic/form1.hpp"
#include "support/modalwatchdog.hpp"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <vector>

using namespace calvenor;

namespace {

// The interface is borrowed from Qt, which owns it, and is valid only while its object lives. The
// path serves to name the node in failure messages.
struct Node {
    QAccessibleInterface* iface;
    QString path;
};

// Every interface below root, as a screen reader walks it through the accessibility bridge.
std::vector<Node> walk(QAccessibleInterface* root, const QString& path = {}) {
    // Depth first, each parent ahead of its descendants. The root itself is left out, which is why
    // the expected counts speak of nodes below the window.
    std::vector<Node> out;
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface* child = root->child(i);
        // childCount() may cover an index for which child() returns null; such a gap is skipped
        // and not counted.
        if (!child) continue;
        QString name = child->object() ? child->object()->objectName() : QString();
        // Interfaces without a QObject, or with an unnamed one, fall back to their accessible name
        // so that the path stays readable.
        if (name.isEmpty()) name = child->text(QAccessible::Name);
        const QString here = path + QLatin1Char('/') + name;
        out.push_back({child, here});
        const std::vector<Node> below = walk(child, here);
        out.insert(out.end(), below.begin(), below.end());
    }
    return out;
}

// Never returns null: qFatal ends the whole run when there is no interface, so callers use the
// result unchecked.
QAccessibleInterface* accessibleOf(QObject* object) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    if (!iface) qFatal("no accessible interface for %s", qPrintable(object->objectName()));
    return iface;
}

// Returns the first match in walk order, or null. The role matters as well as the name, since a
// box and the label inside it may carry the same text. The result stays usable after a temporary
// node list is gone, because the list holds only pointers.
const QAccessibleInterface* byName(const std::vector<Node>& nodes, QAccessible::Role role,
                                   const QString& name) {
    for (const Node& n : nodes)
        if (n.iface->role() == role && n.iface->text(QAccessible::Name) == name) return n.iface;
    return nullptr;
}

// Asks for the state afresh on every call, so it can be used before and after a click.
bool selected(QObject* field) {
    return accessibleOf(field)->state().selected;
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ui::installLook(); }

    void everyControlIsNamedOrDescribed_data();
    void everyControlIsNamedOrDescribed();
    void symbolKeysAreDescribed_data();
    void symbolKeysAreDescribed();
    void fieldsAreDescribed_data();
    void fieldsAreDescribed();
    void selectedFieldIsExposed();
    void messageBoxCarriesItsText();

private:
    test::ModalWatchdog m_watchdog; // a box left open fails the test instead of hanging it
};

void AccessibilityTest::everyControlIsNamedOrDescribed_data() {
    // The window kind travels through the table as an int and is cast back to WindowKind in the
    // tests.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("nodes"); // below the window: menu bar and menus, client area, controls
    // The counts are exact: adding or removing a control or a menu entry means changing the number
    // here. A control that drops out of the accessibility tree fails the same way.
    QTest::newRow("quadratic") << int(WindowKind::Quadratic) << 54;
    QTest::newRow("cubic") << int(WindowKind::Cubic) << 47;
    QTest::newRow("login") << int(WindowKind::Login) << 5;
}

// Labels and buttons carry a description and keep their text as their name; nothing in the tree
// is silent (no name and no description).
void AccessibilityTest::everyControlIsNamedOrDescribed() {
    QFETCH(int, kind);
    QFETCH(int, nodes);
    Application app([] {});
    QWidget* window = app.window(WindowKind(kind));
    window->show();

    const std::vector<Node> tree = walk(accessibleOf(window));
    QCOMPARE(int(tree.size()), nodes);
    for (const Node& n : tree) {
        const QString name = n.iface->text(QAccessible::Name);
        const QString description = n.iface->text(QAccessible::Description);
        // Splits off nodes that are not widgets, plus the client area and the menu bar, which are
        // held to a looser rule. Separators, the client area and the menu bar may stay silent; the
        // rest of this group needs a name or a description.
        if (!n.iface->object() || !n.iface->object()->isWidgetType() ||
            n.iface->role() == QAccessible::Client || n.iface->role() == QAccessible::MenuBar) {
            // Menu items and the like: a name is enough.
            if (n.iface->role() != QAccessible::Client && n.iface->role() != QAccessible::MenuBar &&
                n.iface->role() != QAccessible::Separator)
                QVERIFY2(!name.isEmpty() || !description.isEmpty(), qPrintable(n.path));
            continue;
        }
        // The cast is valid because the branch above has already sent away nodes without an object
        // and objects that are not widgets.
        QWidget* w = static_cast<QWidget*>(n.iface->object());
        // A label's text is its content, such as a coefficient or a root, so it must remain the
        // name. What the field stands for belongs in the description. An empty field may therefore
        // have an empty name, but not an empty description.
        if (auto* label = qobject_cast<QLabel*>(w)) {
            QVERIFY2(!description.isEmpty(), qPrintable(n.path + QStringLiteral(": no description")));
            QCOMPARE(name, label->text());
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            QVERIFY2(!description.isEmpty(), qPrintable(n.path + QStringLiteral(": no description")));
            QVERIFY2(!name.isEmpty(), qPrintable(n.path + QStringLiteral(": no name")));
            // simplified() turns line breaks and runs of spaces into single spaces, which are then
            // removed on both sides, so captions that differ only in spacing count as equal.
            QCOMPARE(name.simplified().remove(QLatin1Char(' ')),
                     button->text().simplified().remove(QLatin1Char(' ')));
        } else {
            QVERIFY2(!name.isEmpty() || !description.isEmpty(), qPrintable(n.path));
        }
    }
}

void AccessibilityTest::symbolKeysAreDescribed_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("description");
    const struct {
        const char* caption;
        const char* description;
    } keys[] = {{"←", "左移"},      {"→", "右移"}, {"DEL", "删除"},
                {"AC", "全部清除"}, {"-", "负号"}, {".", "小数点"}};
    // Two windows times six keys give twelve rows, with names such as "cubic DEL". Both windows
    // must use the same captions and descriptions.
    for (int kind : {int(WindowKind::Quadratic), int(WindowKind::Cubic)})
        for (const auto& k : keys)
            QTest::addRow("%s %s", kind == int(WindowKind::Quadratic) ? "quadratic" : "cubic", k.caption)
                << kind << QString::fromUtf8(k.caption) << QString::fromUtf8(k.description);
}

// Keys are named by their captions; where the caption is a symbol the description says what it does.
void AccessibilityTest::symbolKeysAreDescribed() {
    QFETCH(int, kind);
    QFETCH(QString, caption);
    QFETCH(QString, description);
    Application app([] {});
    QWidget* window = app.window(WindowKind(kind));
    // The window is not shown first, so the descriptions have to be in place once it is built.
    const QAccessibleInterface* key = byName(walk(accessibleOf(window)), QAccessible::Button, caption);
    QVERIFY2(key, qPrintable(caption));
    QCOMPARE(key->text(QAccessible::Description), description);
}

void AccessibilityTest::fieldsAreDescribed_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("description");
    const auto quadratic = int(WindowKind::Quadratic);
    const auto cubic = int(WindowKind::Cubic);
    QTest::newRow("quadratic a") << quadratic << "s1"
                                 << "系数 a";
    QTest::newRow("quadratic c") << quadratic << "s3"
                                 << "系数 c";
    QTest::newRow("quadratic X2") << quadratic << "s5"
                                  << "结果 X2";
    QTest::newRow("quadratic input line") << quadratic << "s6"
                                          << "输入栏";
    QTest::newRow("cubic d") << cubic << "s24"
                             << "系数 d";
    QTest::newRow("cubic X3") << cubic << "s27"
                              << "结果 X3";
    QTest::newRow("cubic input line") << cubic << "s28"
                                      << "输入栏";
}

void AccessibilityTest::fieldsAreDescribed() {
    QFETCH(int, kind);
    QFETCH(QString, field);
    QFETCH(QString, description);
    Application app([] {});
    auto* label = app.window(WindowKind(kind))->findChild<QLabel*>(field);
    // Stops here if the object name is unknown, before accessibleOf() would use the null pointer.
    QVERIFY(label);
    QCOMPARE(accessibleOf(label)->text(QAccessible::Description), description);
}

// The yellow field is the one a screen reader reports as selected, and it follows clicks and arrows.
void AccessibilityTest::selectedFieldIsExposed() {
    Form1 form;
    form.show();
    const auto field = [&](const char* name) { return form.findChild<QLabel*>(QLatin1String(name)); };
    // The coefficients and results can be selected. s6, the input line, is not part of this list.
    for (const char* name : {"s1", "s2", "s3", "s4", "s5"})
        QVERIFY2(accessibleOf(field(name))->state().selectable, name);
    // A new form starts with a selected, before any click.
    QVERIFY(selected(field("s1")));
    QVERIFY(!selected(field("s2")));

    QTest::mouseClick(field("s3"), Qt::LeftButton);
    QVERIFY(selected(field("s3")));
    QVERIFY(!selected(field("s1")));

    // Solve 1·X² = 0, then walk the selection onto X1 with the right arrow.
    QTest::mouseClick(field("s1"), Qt::LeftButton);
    // Types 1 into a. b and c stay empty and count as zero, so Enter solves the equation with the
    // double root 0.
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("CEnter")), Qt::LeftButton);
    auto* right = form.findChild<QPushButton*>(QStringLiteral("CRight"));
    // Three presses take the selection from s1 past s2 and s3 to s4, the first result.
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(right, Qt::LeftButton);
    QVERIFY(selected(field("s4")));
    QVERIFY(!selected(field("s1")));
    QCOMPARE(accessibleOf(field("s4"))->text(QAccessible::Name), QStringLiteral("0"));
}

// A message box is an alert whose text a screen reader reads out.
void AccessibilityTest::messageBoxCarriesItsText() {
    Form1 form; // messages go to real message boxes
    form.show();
    QString role, announced, labelText;
    // Queued before the click that opens the box, since that click does not return until the box
    // closes. The strings are captured by reference and filled in while it is open.
    QTimer::singleShot(0, &form, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // With no box open the strings stay empty, and the comparisons at the end report it.
        if (!box) return;
        QAccessibleInterface* iface = accessibleOf(box);
        role = iface->role() == QAccessible::AlertMessage ? QStringLiteral("alert") : QStringLiteral("other");
        // The three properties are joined because the test only requires the message to be in one
        // of them, not in which.
        announced = iface->text(QAccessible::Name) + QLatin1Char('|') + iface->text(QAccessible::Value) +
                    QLatin1Char('|') + iface->text(QAccessible::Description);
        // The text must also be reachable as a label inside the box, for readers that walk the
        // tree instead of following the alert.
        const QAccessibleInterface* label =
            byName(walk(iface), QAccessible::StaticText, ui::qs(messageText(Message::QuadraticLeadingZero)));
        if (label) labelText = label->text(QAccessible::Name);
        // Closes the box, so the blocked click returns. The interfaces may not be used after this,
        // which is why their texts were copied.
        box->accept();
    });
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("CEnter")), Qt::LeftButton); // a is empty
    // The checks wait until the box is closed: a failing one inside the callback would leave only
    // the callback, with the box still open.
    QCOMPARE(role, QStringLiteral("alert"));
    QVERIFY2(announced.contains(QStringLiteral("一次项系数不能为0")), qPrintable(announced));
    QCOMPARE(labelText, QStringLiteral("一次项系数不能为0"));
}

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
