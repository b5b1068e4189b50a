// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/accessibility.hpp"
#include "app/application.hpp"
#include "common/message.hpp"
#include "login/loginpolicy.hpp"
#include "login/quelto000.hpp"
#include "quadratic/form1.hpp"
#include "quadratic/graphpanel.hpp"
#include "support/modalwatchdog.hpp"
#include "support/popups.hpp"
#include "support/panelimage.hpp"
#include "support/recordingsink.hpp"
#include "support/testaccounts.hpp"
#include "widgets/clicklabel.hpp"
#include "widgets/look.hpp"
#include "widgets/text.hpp"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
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

// Keys as the window system delivers them: "-", ".", digits, "=" for Return, "<" and ">" for the arrows,
// "T" for Tab, "C" for Ctrl+C, "V" for Ctrl+V.
void type(QWidget* window, const QString& keys) {
    for (QChar c : keys) {
        const auto click = [window](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
            QTest::keyClick(window->windowHandle(), k, m);
        };
        if (c.isDigit()) click(Qt::Key(Qt::Key_0 + c.digitValue()));
        else if (c == QLatin1Char('-')) click(Qt::Key_Minus);
        else if (c == QLatin1Char('.')) click(Qt::Key_Period);
        else if (c == QLatin1Char('=')) click(Qt::Key_Return);
        else if (c == QLatin1Char('<')) click(Qt::Key_Left);
        else if (c == QLatin1Char('>')) click(Qt::Key_Right);
        else if (c == QLatin1Char('T')) click(Qt::Key_Tab);
        else if (c == QLatin1Char('C')) click(Qt::Key_C, Qt::ControlModifier);
        else if (c == QLatin1Char('V')) click(Qt::Key_V, Qt::ControlModifier);
        else qFatal("no key for %c", c.toLatin1());
    }
}

// What the focused control's description says now: a change's words land there.
QString heard() {
    QWidget* focus = QApplication::focusWidget();
    return focus ? accessibleOf(focus)->text(QAccessible::Description).trimmed() : QString();
}

QString focusedName() {
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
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
    void focusAndSelectionAgree();
    void refusalsAreSaid_data();
    void refusalsAreSaid();
    void copiesAreSaid_data();
    void copiesAreSaid();
    void passwordBoxTellsWhatItHolds();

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
            // The graph toggle's arrow is left unsaid: its expanded state tells it.
            QString caption = button->text().simplified().remove(QLatin1Char(' '));
            if (button->objectName() == QLatin1String("c11")) caption.remove(QChar(0x2192));
            QCOMPARE(name.simplified().remove(QLatin1Char(' ')), caption);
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
    // clang-format off
    QTest::newRow("quadratic a") << quadratic << "s1" << "系数 a";
    QTest::newRow("quadratic c") << quadratic << "s3" << "系数 c";
    QTest::newRow("quadratic X2") << quadratic << "s5" << "结果 X2";
    QTest::newRow("quadratic input line") << quadratic << "s6" << "输入栏";
    QTest::newRow("cubic d") << cubic << "s24" << "系数 d";
    QTest::newRow("cubic X3") << cubic << "s27" << "结果 X3";
    QTest::newRow("cubic input line") << cubic << "s28" << "输入栏";
    // clang-format on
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
    QVERIFY2(announced.contains(QStringLiteral("二次项系数不能为0")), qPrintable(announced));
    QCOMPARE(labelText, QStringLiteral("二次项系数不能为0"));
}

void AccessibilityTest::roles_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("control"); // empty: the window itself
    QTest::addColumn<int>("role");
    QTest::addColumn<bool>("readOnly");
    const int quadratic = int(WindowKind::Quadratic), cubic = int(WindowKind::Cubic),
              login = int(WindowKind::Login);
    QTest::newRow("quadratic window") << quadratic << "" << int(QAccessible::Window) << false;
    QTest::newRow("quadratic coefficient") << quadratic << "s1" << int(QAccessible::EditableText) << true;
    QTest::newRow("quadratic result") << quadratic << "s4" << int(QAccessible::EditableText) << true;
    QTest::newRow("graph panel") << quadratic << "Pr11" << int(QAccessible::Chart) << false;
    QTest::newRow("graph toggle") << quadratic << "c11" << int(QAccessible::Button) << false;
    QTest::newRow("cubic window") << cubic << "" << int(QAccessible::Window) << false;
    QTest::newRow("cubic result") << cubic << "s27" << int(QAccessible::EditableText) << true;
    QTest::newRow("cubic Enter") << cubic << "CE2" << int(QAccessible::Button) << false;
    QTest::newRow("login window") << login << "" << int(QAccessible::Dialog) << false;
    QTest::newRow("login account") << login << "quelto04" << int(QAccessible::EditableText) << false;
    QTest::newRow("login OK") << login << "quelto06" << int(QAccessible::Button) << false;
}

void AccessibilityTest::roles() {
    QFETCH(int, kind);
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(bool, readOnly);
    Application app([] {});
    QWidget* window = app.window(WindowKind(kind));
    QObject* object = control.isEmpty() ? window : window->findChild<QWidget*>(control);
    QVERIFY(object);
    QCOMPARE(int(accessibleOf(object)->role()), role);
    // A field is text the user reads and selects, not a label, and not typed into.
    QCOMPARE(bool(accessibleOf(object)->state().readOnly), readOnly);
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
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("函数图象"));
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
    // A field with the focus is heard through its name change (read out for the focused text), its
    // description left as its own; pressed without a change, it is said again.
    a->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(description(enter), QStringLiteral("求解"));
    form.findChild<QAbstractButton*>(QStringLiteral("CAC"))->click();
    one->click();
    QCOMPARE(accessibleOf(a)->text(QAccessible::Name), QStringLiteral("系数 a 1"));
    QCOMPARE(description(a), QStringLiteral("系数 a"));
    auto* del = form.findChild<QAbstractButton*>(QStringLiteral("CDel"));
    del->click();
    QCOMPARE(description(a), QStringLiteral("系数 a"));
    del->click();
    QCOMPARE(description(a), QStringLiteral("系数 a 空"));
    // Once solved a digit is refused, and the focus hears why.
    one->click();
    enter->click();
    one->click();
    QCOMPARE(description(a), QStringLiteral("已求解；按 Escape（AC）开始新的方程"));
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

// While the focus is on a field, keys act on it: Tab onto a coefficient selects it as a click does, the
// arrows take the focus along, and a result reached by Tab is copied by Ctrl+C while the selection
// stays on the coefficient the keys type into.
void AccessibilityTest::focusAndSelectionAgree() {
    test::RecordingSink sink;
    Form1 form(&sink);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    const Editor& editor = form.model().editor();
    QCOMPARE(focusedName(), QStringLiteral("s1"));

    type(&form, QStringLiteral("T5"));
    QCOMPARE(focusedName(), QStringLiteral("s2"));
    QCOMPARE(editor.highlighted(), 1);
    QVERIFY(selected(form.findChild<QLabel*>(QStringLiteral("s2"))));
    QCOMPARE(editor.coefficient(1).text, std::string("5"));
    QCOMPARE(editor.coefficient(0).text, std::string());

    type(&form, QStringLiteral("<1>>"));
    QCOMPARE(editor.coefficient(0).text, std::string("1"));
    QCOMPARE(focusedName(), QStringLiteral("s3"));
    QCOMPARE(editor.highlighted(), 2);
    type(&form, QStringLiteral("6<-<<"));
    QCOMPARE(editor.coefficient(1).text, std::string("-5"));
    QCOMPARE(focusedName(), QStringLiteral("s3")); // c, a, c: round the coefficients
    type(&form, QStringLiteral("C"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("6"));

    // x² − 5x + 6: 3 and 2. Tab on to X1: the keys still go to c, Ctrl+C copies X1.
    type(&form, QStringLiteral("=T"));
    QCOMPARE(focusedName(), QStringLiteral("s4"));
    QCOMPARE(editor.highlighted(), 2);
    type(&form, QStringLiteral("C"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("3"));
    type(&form, QStringLiteral("TC"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("2"));
    QCOMPARE(editor.highlighted(), 2);
    // Solved, the arrows walk every field, and the focus goes with them.
    type(&form, QStringLiteral(">"));
    QCOMPARE(editor.highlighted(), 3);
    QCOMPARE(focusedName(), QStringLiteral("s4"));
    QVERIFY(sink.shown.empty());
}

void AccessibilityTest::refusalsAreSaid_data() {
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("keys"); // as type() has them
    QTest::addColumn<QString>("said");
    const QString solved = QStringLiteral("已求解；按 Escape（AC）开始新的方程");
    const QString notANumber = QStringLiteral("粘贴的内容不是数字");
    QTest::newRow("digit after a solve") << "" << "1=5" << solved;
    QTest::newRow("minus after a solve") << "" << "1=-" << solved;
    QTest::newRow("Enter after a solve") << "" << "1==" << solved;
    QTest::newRow("second point") << "" << "1.5." << "已有小数点";
    QTest::newRow("second minus") << "" << "-1-" << "已有负号";
    QTest::newRow("paste with a comma") << "1,5" << "V" << notANumber;
    QTest::newRow("paste of letters") << "abc" << "V" << notANumber;
    QTest::newRow("paste of nothing") << "" << "V" << notANumber;
    QTest::newRow("paste of a point taken") << "0.5" << "1.V" << "已有小数点";
    QTest::newRow("paste too long") << QString(30, QLatin1Char('9')) << "V" << "粘贴的数字太长；一个系数最多 24 个字符";
    QTest::newRow("paste after a solve") << "2" << "1=V" << solved;
    // Said once, at the end, however many keys the paste presses.
    QTest::newRow("paste taken") << "-2.5" << "V" << "系数 a 负2.5";
}

// A key or a paste that does nothing says briefly why and what to do, on the focused control.
void AccessibilityTest::refusalsAreSaid() {
    QFETCH(QString, clipboard);
    QFETCH(QString, keys);
    QFETCH(QString, said);
    test::RecordingSink sink;
    Form1 form(&sink);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QGuiApplication::clipboard()->setText(clipboard);
    // Heard on a key, so that a field's own name change does not stand in for it.
    form.findChild<QButtonGroup*>()->button(0)->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(!focusedName().startsWith(QLatin1Char('s')));
    type(&form, keys);
    QCOMPARE(heard(), said);
}

void AccessibilityTest::copiesAreSaid_data() {
    QTest::addColumn<QString>("choice"); // empty: Ctrl+C
    QTest::addColumn<QString>("said");
    QTest::newRow("Ctrl+C") << "" << "已复制 0.381966011250105";
    QTest::newRow("复制") << "复制" << "已复制 0.381966011250105";
    QTest::newRow("复制精确值") << "复制精确值" << "已复制 左括号 3 减 根号5 右括号 除以 2";
    QTest::newRow("复制全部结果") << "复制全部结果" << "已复制 X1 等于 2.61803398874989；X2 等于 0.381966011250105";
}

// Each copy, by Ctrl+C or from a result's menu, says what it copied, its signs in words.
void AccessibilityTest::copiesAreSaid() {
    QFETCH(QString, choice);
    QFETCH(QString, said);
    test::RecordingSink sink;
    Form1 form(&sink);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    type(&form, QStringLiteral("1T-3T1=TT"));
    auto* x2 = form.findChild<QLabel*>(QStringLiteral("s5"));
    QTRY_COMPARE(QApplication::focusWidget(), x2);
    if (choice.isEmpty())
        type(&form, QStringLiteral("C"));
    else
        QVERIFY(!test::chooseFromContextMenu(x2, x2->rect().center(), choice).isEmpty());
    QTRY_COMPARE(heard(), said);
    QVERIFY(sink.shown.empty());
}

// The password box shows its mask characters as its text; after a failed attempt, as the focus reaches it
// again, its description says how many characters it still holds, how to replace them and how many
// attempts are left, never what was typed.
void AccessibilityTest::passwordBoxTellsWhatItHolds() {
    LoginPolicy policy(HashLimits::minimum());
    test::RecordingSink sink;
    AccountTable accounts = test::testAccounts();
    accounts.customer.name = "stu";
    quelto000 window(policy, accounts, &sink);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto* account = window.findChild<QLineEdit*>(QStringLiteral("quelto04"));
    auto* password = window.findChild<QLineEdit*>(QStringLiteral("quelto05"));
    account->setText(QStringLiteral("stu"));
    password->setText(QStringLiteral("xyz"));
    QAccessibleInterface* box = accessibleOf(password);
    QVERIFY(box->state().passwordEdit);
    QCOMPARE(box->textInterface()->characterCount(), 3);
    QCOMPARE(box->textInterface()->text(0, 3), QStringLiteral("***"));
    QCOMPARE(box->text(QAccessible::Value), QStringLiteral("***"));
    const QString own = box->text(QAccessible::Description);

    const QStringList left{QStringLiteral("还可尝试 3 次"), QStringLiteral("还可尝试 2 次"),
                           QStringLiteral("还可尝试 1 次，再错程序将结束")};
    for (const QString& attempts : left) {
        account->setFocus(Qt::TabFocusReason);
        QTest::keyClick(password, Qt::Key_Return);
        password->setFocus(Qt::TabFocusReason);
        QCOMPARE(box->text(QAccessible::Description),
                 own + QStringLiteral("；框中仍有 3 个字符，按 Ctrl+A 后输入即可替换；") + attempts);
    }
    QCOMPARE(int(sink.shown.size()), 3);
    // Emptied, the box says only how many attempts are left.
    password->clear();
    account->setFocus(Qt::TabFocusReason);
    password->setFocus(Qt::TabFocusReason);
    QCOMPARE(box->text(QAccessible::Description), own + QStringLiteral("；") + left.back());
    for (const Node& n : walk(accessibleOf(&window)))
        QVERIFY(!n.iface->text(QAccessible::Description).contains(QStringLiteral("xyz")));
}

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
