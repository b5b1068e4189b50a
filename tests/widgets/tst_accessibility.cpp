// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/accessibility.hpp"
#include "app/application.hpp"
#include "common/message.hpp"
#include "quadratic/form1.hpp"
#include "quadratic/graphpanel.hpp"
#include "support/modalwatchdog.hpp"
#include "support/panelimage.hpp"
#include "support/recordingsink.hpp"
#include "widgets/clicklabel.hpp"
#include "widgets/look.hpp"
#include "widgets/text.hpp"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QButtonGroup>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <vector>

using namespace calvenor;

namespace {

struct Node {
    QAccessibleInterface* iface;
    QString path;
};

// Every interface below root, as a screen reader walks it through the accessibility bridge.
std::vector<Node> walk(QAccessibleInterface* root, const QString& path = {}) {
    std::vector<Node> out;
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface* child = root->child(i);
        if (!child) continue;
        QString name = child->object() ? child->object()->objectName() : QString();
        if (name.isEmpty()) name = child->text(QAccessible::Name);
        const QString here = path + QLatin1Char('/') + name;
        out.push_back({child, here});
        const std::vector<Node> below = walk(child, here);
        out.insert(out.end(), below.begin(), below.end());
    }
    return out;
}

QAccessibleInterface* accessibleOf(QObject* object) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    if (!iface) qFatal("no accessible interface for %s", qPrintable(object->objectName()));
    return iface;
}

const QAccessibleInterface* byName(const std::vector<Node>& nodes, QAccessible::Role role,
                                   const QString& name) {
    for (const Node& n : nodes)
        if (n.iface->role() == role && n.iface->text(QAccessible::Name) == name) return n.iface;
    return nullptr;
}

bool selected(QObject* field) {
    return accessibleOf(field)->state().selected;
}

QStringList actionsOf(QObject* object) {
    QAccessibleActionInterface* actions = accessibleOf(object)->actionInterface();
    return actions ? actions->actionNames() : QStringList();
}

// A screen reader's press on a control, waited out: a button's press is an animated click.
bool pressOn(QObject* object) {
    QAccessibleActionInterface* actions = accessibleOf(object)->actionInterface();
    if (!actions) return false;
    actions->doAction(QAccessibleActionInterface::pressAction());
    auto* button = qobject_cast<QAbstractButton*>(object);
    return !button || QTest::qWaitFor([button] { return !button->isDown(); });
}

// What the X labels of a window's equation are called: the X with its exponent.
QString spokenEquationLabel(WindowKind kind, const QString& name) {
    if (kind == WindowKind::Quadratic && name == QLatin1String("Label2")) return QStringLiteral("X²+");
    if (kind == WindowKind::Cubic && name == QLatin1String("Label2")) return QStringLiteral("X³+");
    if (kind == WindowKind::Cubic && name == QLatin1String("Label5")) return QStringLiteral("X²+");
    return {};
}

bool isExponent(WindowKind kind, const QString& name) {
    if (kind == WindowKind::Quadratic) return name == QLatin1String("Label1");
    if (kind == WindowKind::Cubic) return name == QLatin1String("Label11") || name == QLatin1String("Label1");
    return false;
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        ui::installLook();
        installAccessibility();
    }

    void everyControlIsNamedOrDescribed_data();
    void everyControlIsNamedOrDescribed();
    void symbolKeysAreDescribed_data();
    void symbolKeysAreDescribed();
    void fieldsAreDescribed_data();
    void fieldsAreDescribed();
    void selectedFieldIsExposed();
    void messageBoxCarriesItsText();
    void roles_data();
    void roles();
    void clickableControlsCanBePressed_data();
    void clickableControlsCanBePressed();
    void pressActionsDoWhatClicksDo();
    void graphToggleIsExpandable();
    void changesAreSaidOnTheFocus();
    void submenuItemIsExpandable();

private:
    test::ModalWatchdog m_watchdog; // a box left open fails the test instead of hanging it
};

void AccessibilityTest::everyControlIsNamedOrDescribed_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("nodes"); // below the window: menu bar and menus, client area, controls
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
        if (!n.iface->object() || !n.iface->object()->isWidgetType() ||
            n.iface->role() == QAccessible::Client || n.iface->role() == QAccessible::MenuBar) {
            // Menu items and the like: a name is enough.
            if (n.iface->role() != QAccessible::Client && n.iface->role() != QAccessible::MenuBar &&
                n.iface->role() != QAccessible::Separator)
                QVERIFY2(!name.isEmpty() || !description.isEmpty(), qPrintable(n.path));
            continue;
        }
        QWidget* w = static_cast<QWidget*>(n.iface->object());
        if (auto* field = qobject_cast<ui::ClickLabel*>(w)) {
            // A field says what it is and what it holds.
            QVERIFY2(!description.isEmpty(), qPrintable(n.path + QStringLiteral(": no description")));
            QCOMPARE(name, description + QLatin1Char(' ') +
                               (field->text().isEmpty() ? QStringLiteral("空") : field->text()));
        } else if (auto* label = qobject_cast<QLabel*>(w)) {
            QVERIFY2(!description.isEmpty(), qPrintable(n.path + QStringLiteral(": no description")));
            // The equation's X labels are said with their exponents, which a flat review skips.
            const QString spoken = spokenEquationLabel(WindowKind(kind), label->objectName());
            QCOMPARE(name, spoken.isEmpty() ? label->text() : spoken);
            QCOMPARE(n.iface->state().invisible,
                     isExponent(WindowKind(kind), label->objectName()) || !label->isVisible());
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            QVERIFY2(!description.isEmpty(), qPrintable(n.path + QStringLiteral(": no description")));
            QVERIFY2(!name.isEmpty(), qPrintable(n.path + QStringLiteral(": no name")));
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
    QVERIFY(label);
    QCOMPARE(accessibleOf(label)->text(QAccessible::Description), description);
}

// The yellow field is the one a screen reader reports as selected, and it follows clicks and arrows.
void AccessibilityTest::selectedFieldIsExposed() {
    Form1 form;
    form.show();
    const auto field = [&](const char* name) { return form.findChild<QLabel*>(QLatin1String(name)); };
    for (const char* name : {"s1", "s2", "s3", "s4", "s5"})
        QVERIFY2(accessibleOf(field(name))->state().selectable, name);
    QVERIFY(selected(field("s1")));
    QVERIFY(!selected(field("s2")));

    QTest::mouseClick(field("s3"), Qt::LeftButton);
    QVERIFY(selected(field("s3")));
    QVERIFY(!selected(field("s1")));

    // Solve 1·X² = 0, then walk the selection onto X1 with the right arrow.
    QTest::mouseClick(field("s1"), Qt::LeftButton);
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("CEnter")), Qt::LeftButton);
    auto* right = form.findChild<QPushButton*>(QStringLiteral("CRight"));
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(right, Qt::LeftButton);
    QVERIFY(selected(field("s4")));
    QVERIFY(!selected(field("s1")));
    QCOMPARE(accessibleOf(field("s4"))->text(QAccessible::Name), QStringLiteral("结果 X1 0"));
}

// A message box is an alert whose text a screen reader reads out.
void AccessibilityTest::messageBoxCarriesItsText() {
    Form1 form; // messages go to real message boxes
    form.show();
    QString role, announced, labelText;
    QTimer::singleShot(0, &form, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        QAccessibleInterface* iface = accessibleOf(box);
        role = iface->role() == QAccessible::AlertMessage ? QStringLiteral("alert") : QStringLiteral("other");
        announced = iface->text(QAccessible::Name) + QLatin1Char('|') + iface->text(QAccessible::Value) +
                    QLatin1Char('|') + iface->text(QAccessible::Description);
        const QAccessibleInterface* label =
            byName(walk(iface), QAccessible::StaticText, ui::qs(messageText(Message::QuadraticLeadingZero)));
        if (label) labelText = label->text(QAccessible::Name);
        box->accept();
    });
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("CEnter")), Qt::LeftButton); // a is empty
    QCOMPARE(role, QStringLiteral("alert"));
    QVERIFY2(announced.contains(QStringLiteral("一次项系数不能为0")), qPrintable(announced));
    QCOMPARE(labelText, QStringLiteral("一次项系数不能为0"));
}

void AccessibilityTest::roles_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("control"); // empty: the window itself
    QTest::addColumn<int>("role");
    const int quadratic = int(WindowKind::Quadratic), cubic = int(WindowKind::Cubic),
              login = int(WindowKind::Login);
    QTest::newRow("quadratic window") << quadratic << "" << int(QAccessible::Window);
    QTest::newRow("quadratic coefficient") << quadratic << "s1" << int(QAccessible::StaticText);
    QTest::newRow("quadratic result") << quadratic << "s4" << int(QAccessible::StaticText);
    QTest::newRow("graph panel") << quadratic << "Pr11" << int(QAccessible::Canvas);
    QTest::newRow("graph toggle") << quadratic << "c11" << int(QAccessible::Button);
    QTest::newRow("cubic window") << cubic << "" << int(QAccessible::Window);
    QTest::newRow("cubic result") << cubic << "s27" << int(QAccessible::StaticText);
    QTest::newRow("cubic Enter") << cubic << "CE2" << int(QAccessible::Button);
    QTest::newRow("login window") << login << "" << int(QAccessible::Dialog);
    QTest::newRow("login account") << login << "quelto04" << int(QAccessible::EditableText);
    QTest::newRow("login OK") << login << "quelto06" << int(QAccessible::Button);
}

void AccessibilityTest::roles() {
    QFETCH(int, kind);
    QFETCH(QString, control);
    QFETCH(int, role);
    Application app([] {});
    QWidget* window = app.window(WindowKind(kind));
    QObject* object = control.isEmpty() ? window : window->findChild<QWidget*>(control);
    QVERIFY(object);
    QCOMPARE(int(accessibleOf(object)->role()), role);
}

void AccessibilityTest::clickableControlsCanBePressed_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("graph");
    QTest::addColumn<int>("pressable"); // fields and panel on screen, besides the buttons
    QTest::newRow("quadratic") << int(WindowKind::Quadratic) << false << 5;
    QTest::newRow("quadratic with graph") << int(WindowKind::Quadratic) << true << 6;
    QTest::newRow("cubic") << int(WindowKind::Cubic) << false << 7;
    QTest::newRow("login") << int(WindowKind::Login) << false << 0;
}

// Every control on screen that a click acts on offers the press action, with the focus action of a Tab
// stop; a hidden one (the collapsed graph panel) and the plain texts offer none.
void AccessibilityTest::clickableControlsCanBePressed() {
    QFETCH(int, kind);
    QFETCH(bool, graph);
    QFETCH(int, pressable);
    Application app([] {});
    QWidget* window = app.window(WindowKind(kind));
    window->show();
    if (graph) window->findChild<QAbstractButton*>(QStringLiteral("c11"))->click();
    int found = 0;
    for (const Node& n : walk(accessibleOf(window))) {
        QObject* object = n.iface->object();
        const bool button = qobject_cast<QAbstractButton*>(object) != nullptr;
        const bool clickable = qobject_cast<ui::ClickLabel*>(object) || qobject_cast<GraphPanel*>(object);
        const QStringList actions = actionsOf(object);
        const QString where = n.path + QLatin1Char(' ') + actions.join(QLatin1Char(','));
        if (clickable && !static_cast<QWidget*>(object)->isVisible()) {
            QVERIFY2(!actions.contains(QAccessibleActionInterface::pressAction()), qPrintable(where));
        } else if (button || clickable) {
            QVERIFY2(actions.contains(QAccessibleActionInterface::pressAction()), qPrintable(where));
            if (clickable)
                QVERIFY2(actions.contains(QAccessibleActionInterface::setFocusAction()), qPrintable(where));
            found += clickable;
        } else if (qobject_cast<QLabel*>(object)) {
            QVERIFY2(actions.isEmpty(), qPrintable(where));
        }
    }
    QCOMPARE(found, pressable);
}

// Solve 1, −3, 2, select X1 and draw the graph through the press actions a screen reader calls.
void AccessibilityTest::pressActionsDoWhatClicksDo() {
    test::RecordingSink sink;
    Form1 form(&sink);
    form.show();
    const auto control = [&](const char* name) {
        const auto all = form.findChildren<QWidget*>(QLatin1String(name));
        if (all.size() != 1) qFatal("no single control %s", name);
        return all.front();
    };
    const auto key = [&](int index) { return form.findChild<QButtonGroup*>()->button(index); };
    const Editor& editor = form.model().editor();

    QVERIFY(pressOn(key(Editor::digitKey(1))));
    QVERIFY(pressOn(control("s2")));
    QCOMPARE(editor.highlighted(), 1);
    QVERIFY(selected(control("s2")));
    QVERIFY(!selected(control("s1")));

    QVERIFY(pressOn(control("C2")));
    QVERIFY(pressOn(key(Editor::digitKey(3))));
    QVERIFY(pressOn(control("s3")));
    QVERIFY(pressOn(key(Editor::digitKey(2))));
    QVERIFY(pressOn(control("CEnter")));
    QCOMPARE(editor.result(0).text, std::string("2"));
    QCOMPARE(editor.result(1).text, std::string("1"));

    QVERIFY(pressOn(control("s4")));
    QCOMPARE(editor.highlighted(), 3);
    QCOMPARE(editor.inputLine(), std::string("2"));
    QVERIFY(selected(control("s4")));

    QVERIFY(pressOn(control("c11")));
    QVERIFY(form.model().graph().expanded());
    QVERIFY(pressOn(control("Pr11")));
    QVERIFY(test::redPixels(form.graphPanel()->image()) > 100);
    QCOMPARE(form.graphPanel()->label(19)->text(), QStringLiteral("(1.5,-0.25)"));
    QVERIFY(sink.shown.empty());
}

// The graph toggle reports whether it shows the graph, and tells each change.
void AccessibilityTest::graphToggleIsExpandable() {
    Form1 form;
    form.show();
    auto* toggle = form.findChild<QAbstractButton*>(QStringLiteral("c11"));
    QAccessibleInterface* iface = accessibleOf(toggle);
    QVERIFY(iface->state().expandable);
    QVERIFY(!iface->state().expanded);
    QVERIFY(pressOn(toggle));
    QVERIFY(iface->state().expanded);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("函数图象←"));
    QVERIFY(pressOn(toggle));
    QVERIFY(!iface->state().expanded);
}

// What a press changed is said as the description of the control that has the focus, whatever pressed
// (here the click a shortcut also makes); the control's own description comes back when the focus moves.
void AccessibilityTest::changesAreSaidOnTheFocus() {
    test::RecordingSink sink;
    Form1 form(&sink);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    auto* one = form.findChild<QButtonGroup*>()->button(Editor::digitKey(1));
    auto* enter = form.findChild<QAbstractButton*>(QStringLiteral("CEnter"));
    auto* a = form.findChild<QLabel*>(QStringLiteral("s1"));
    const auto description = [](QObject* o) { return accessibleOf(o)->text(QAccessible::Description); };

    one->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(one->hasFocus());
    one->click();
    QCOMPARE(description(one), QStringLiteral("系数 a 1"));
    QCOMPARE(accessibleOf(a)->text(QAccessible::Name), QStringLiteral("系数 a 1"));
    one->click(); // the same words again are still a change
    QCOMPARE(description(one).trimmed(), QStringLiteral("系数 a 11"));

    enter->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(description(one), QStringLiteral("数字 1"));
    enter->click();
    QCOMPARE(description(enter), QStringLiteral("结果 X1 0；结果 X2 0"));
    // A field with the focus hears its own change too.
    a->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(description(enter), QStringLiteral("求解"));
    one->click();
    QCOMPARE(description(a).trimmed(), accessibleOf(a)->text(QAccessible::Name));
    QVERIFY(description(a).startsWith(QStringLiteral("系数 a ")));
    QVERIFY(sink.shown.empty());
}

// 类型 opens a submenu: a screen reader hears it as an item that expands, with the submenu below it;
// the items that act at once are not expandable.
void AccessibilityTest::submenuItemIsExpandable() {
    Form1 form;
    form.show();
    QAction* type = nullptr;
    for (QAction* a : form.findChildren<QAction*>())
        if (a->objectName() == QLatin1String("quelto112") && a->menu()) type = a;
    QVERIFY(type);
    QAccessibleInterface* item = accessibleOf(type);
    QCOMPARE(item->role(), QAccessible::MenuItem);
    QCOMPARE(item->text(QAccessible::Name), QStringLiteral("类型"));
    QVERIFY(item->state().expandable);
    QVERIFY(item->state().collapsed);
    QCOMPARE(item->childCount(), 1);
    QCOMPARE(item->child(0)->object(), static_cast<QObject*>(type->menu()));
    QCOMPARE(item->parent()->object()->objectName(), QStringLiteral("quelto11")); // 文件
    const QAccessibleInterface* closeItem = byName(walk(item->parent()), QAccessible::MenuItem, QStringLiteral("关闭"));
    QVERIFY(closeItem);
    QVERIFY(!closeItem->state().expandable);
}

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
