// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/accessibility.hpp"
#include "cubic/form2.hpp"
#include "entry/paste.hpp"
#include "login/quelto000.hpp"
#include "quadratic/form1.hpp"
#include "quadratic/graphpanel.hpp"
#include "support/modalwatchdog.hpp"
#include "support/panelimage.hpp"
#include "support/recordingsink.hpp"
#include "support/testaccounts.hpp"
#include "widgets/controls.hpp"
#include "widgets/look.hpp"
#include "widgets/textdialog.hpp"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include <algorithm>
#include <map>
#include <memory>

using namespace calvenor;
using calvenor::test::RecordingSink;

namespace {

// A control as the tests name it: its object name, and for an element of a key array its index.
QString idOf(const QWidget* w) {
    if (!w) return QStringLiteral("(nothing)");
    const QVariant index = w->property("index");
    return index.isValid() ? QStringLiteral("%1[%2]").arg(w->objectName()).arg(index.toInt()) : w->objectName();
}

QString focused() {
    return idOf(QApplication::focusWidget());
}

QWidget* control(QWidget* window, const QString& id) {
    const auto all = window->findChildren<QWidget*>();
    for (QWidget* w : all)
        if (idOf(w) == id) return w;
    qFatal("no control %s", qPrintable(id));
}

// A key press and release as the window system delivers it to the window.
void press(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(window->windowHandle(), key, modifiers);
}

// Tab (or Shift+Tab) until the control `id` has the focus; false when a round of the chain does not reach it.
bool tabTo(QWidget* window, const QString& id, bool forward = true) {
    for (int i = 0; i < 40 && focused() != id; ++i)
        press(window, Qt::Key_Tab, forward ? Qt::NoModifier : Qt::ShiftModifier);
    return focused() == id;
}

bool showActive(QWidget* window) {
    window->show();
    return QTest::qWaitForWindowActive(window);
}

// The stops of a window's Tab chain, in order.
QStringList quadraticStops(bool withPanel) {
    QStringList stops{"s1", "s2", "s3", "s4", "s5"};
    for (int i = 0; i < 11; ++i)
        stops << QStringLiteral("Command1[%1]").arg(i);
    stops << "C2"
          << "CAC"
          << "CDel"
          << "CLeft"
          << "CRight"
          << "CEnter"
          << "c11";
    if (withPanel) stops << "Pr11";
    return stops;
}

QStringList cubicStops() {
    QStringList stops{"s21", "s22", "s23", "s24", "s25", "s26", "s27"};
    for (int i = 0; i < 11; ++i)
        stops << QStringLiteral("c221[%1]").arg(i);
    stops << "C222"
          << "CAC2"
          << "CDel2"
          << "CLeft2"
          << "CRight2"
          << "CE2";
    return stops;
}

enum class Window { Quadratic, QuadraticWithGraph, Cubic, Login };

// One window of each kind, messages recorded.
struct Windows {
    RecordingSink sink;
    LoginPolicy policy{HashLimits::minimum()};
    std::unique_ptr<QWidget> window;

    explicit Windows(Window kind) {
        switch (kind) {
        case Window::Quadratic:
        case Window::QuadraticWithGraph: {
            auto form = std::make_unique<Form1>(&sink);
            if (kind == Window::QuadraticWithGraph) form->findChild<QPushButton*>(QStringLiteral("c11"))->click();
            window = std::move(form);
            break;
        }
        case Window::Cubic:
            window = std::make_unique<Form2>(&sink);
            break;
        case Window::Login:
            window = std::make_unique<quelto000>(policy, test::testAccounts(), &sink);
            break;
        }
        window->setAttribute(Qt::WA_DeleteOnClose, false);
    }
};

// Counts the clicks of every on-screen key of a window.
class KeyClicks {
public:
    explicit KeyClicks(QWidget* window) {
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
            m_connections.push_back(
                QObject::connect(b, &QAbstractButton::clicked, b, [this, b] { m_clicked << idOf(b); }));
    }
    ~KeyClicks() {
        for (const QMetaObject::Connection& c : m_connections)
            QObject::disconnect(c);
    }
    KeyClicks(const KeyClicks&) = delete;
    KeyClicks& operator=(const KeyClicks&) = delete;
    // The keys clicked since the last call, in order.
    QStringList take() { return std::exchange(m_clicked, {}); }

private:
    QStringList m_clicked;
    std::vector<QMetaObject::Connection> m_connections;
};

QString text(QWidget* window, const char* name) {
    return window->findChild<QLabel*>(QLatin1String(name))->text();
}

} // namespace

class KeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        ui::installLook();
        installAccessibility();
    }

    void tabOrder_data();
    void tabOrder();
    void walkthrough_data();
    void walkthrough();
    void shortcutPressesKey_data();
    void shortcutPressesKey();
    void shortcutWhateverHasFocus();
    void returnPressesFocusedOrEnter();
    void quickPressesAllCount();
    void solvedByShortcuts_data();
    void solvedByShortcuts();
    void noShortcutWhileMessageBox();
    void noShortcutInLogin();
    void noShortcutInMenu();
    void paste_data();
    void paste();
    void pasteFillsTheInputLine();
    void contextMenuFromShiftF10_data();
    void contextMenuFromShiftF10();
    void clicksTakeNoFocus();
    void focusShownOnlyFromKeyboard_data();
    void focusShownOnlyFromKeyboard();
    void fieldDrawsLikeALabel_data();
    void fieldDrawsLikeALabel();
    void workingFromKeyboard();
};

void KeyboardTest::tabOrder_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("stops");
    // clang-format off
    QTest::newRow("quadratic") << int(Window::Quadratic) << quadraticStops(false);
    QTest::newRow("quadratic with graph") << int(Window::QuadraticWithGraph) << quadraticStops(true);
    QTest::newRow("cubic") << int(Window::Cubic) << cubicStops();
    QTest::newRow("login") << int(Window::Login) << QStringList{"quelto04", "quelto05", "quelto06", "quelto07"};
    // clang-format on
}

// The window opens with its first stop focused; Tab visits every stop once in order and comes round,
// Shift+Tab goes back the same way.
void KeyboardTest::tabOrder() {
    QFETCH(int, kind);
    QFETCH(QStringList, stops);
    Windows w{Window(kind)};
    QVERIFY(showActive(w.window.get()));
    QCOMPARE(focused(), stops.front());

    QStringList forward{focused()};
    for (qsizetype i = 0; i < stops.size(); ++i) {
        press(w.window.get(), Qt::Key_Tab);
        forward << focused();
    }
    QCOMPARE(forward, stops + QStringList{stops.front()});

    QStringList backward{focused()};
    for (qsizetype i = 0; i < stops.size(); ++i) {
        press(w.window.get(), Qt::Key_Tab, Qt::ShiftModifier);
        backward << focused();
    }
    std::reverse(forward.begin(), forward.end());
    QCOMPARE(backward, forward);
}

void KeyboardTest::walkthrough_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier);
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
}

// Solve 1, −3, 2, select and copy X1 and draw the graph with key presses only.
void KeyboardTest::walkthrough() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    RecordingSink sink;
    Form1 form(&sink);
    QVERIFY(showActive(&form));
    const auto activate = [&](const char* id, bool forward = true) {
        if (!tabTo(&form, QLatin1String(id), forward)) return false;
        press(&form, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        return true;
    };
    // Tab onto a coefficient selects it: on the way to the keys the last one, c. ← moves the selection
    // while the focus stays on the key, and the keys are reached back without passing a field.
    const struct {
        const char* id;
        bool forward;
    } steps[] = {{"Command1[1]", true}, {"CLeft", true},        {"C2", false},    {"Command1[2]", false},
                 {"CLeft", true},       {"Command1[0]", false}, {"CEnter", true}};
    for (const auto& step : steps)
        QVERIFY2(activate(step.id, step.forward), step.id);
    QCOMPARE(form.findChild<QLabel*>(QStringLiteral("s4"))->text(), QStringLiteral("2"));
    QCOMPARE(form.findChild<QLabel*>(QStringLiteral("s5"))->text(), QStringLiteral("1"));
    // X1 selected from the keyboard; Ctrl+C still copies it while the field has the focus.
    QVERIFY(activate("s4"));
    QCOMPARE(form.model().editor().highlighted(), 3);
    QGuiApplication::clipboard()->clear();
    press(&form, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("2"));

    QVERIFY(activate("c11"));
    QTRY_COMPARE(form.width(), Form1::expandedWidth);
    QVERIFY(activate("Pr11"));
    GraphPanel* panel = form.graphPanel();
    QVERIFY(test::redPixels(panel->image()) > 100);
    QVERIFY(panel->label(19)->isVisible());
    QCOMPARE(panel->label(19)->text(), QStringLiteral("(1.5,-0.25)"));
    QVERIFY(sink.shown.empty());
}

void KeyboardTest::shortcutPressesKey_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("pressed"); // the on-screen key clicked; empty: none
    const int q = int(Window::Quadratic), c = int(Window::Cubic);
    const int none = Qt::NoModifier, keypad = Qt::KeypadModifier;
    for (int digit = 0; digit <= 9; ++digit) {
        const QString key = QStringLiteral("Command1[%1]").arg(Editor::digitKey(digit));
        QTest::addRow("%d", digit) << q << int(Qt::Key_0) + digit << none << key;
        QTest::addRow("keypad %d", digit) << q << int(Qt::Key_0) + digit << keypad << key;
    }
    // clang-format off
    QTest::newRow(".") << q << int(Qt::Key_Period) << none << "Command1[10]";
    QTest::newRow("keypad .") << q << int(Qt::Key_Period) << keypad << "Command1[10]";
    QTest::newRow("keypad decimal as ,") << q << int(Qt::Key_Comma) << keypad << "Command1[10]";
    QTest::newRow("-") << q << int(Qt::Key_Minus) << none << "C2";
    QTest::newRow("keypad -") << q << int(Qt::Key_Minus) << keypad << "C2";
    QTest::newRow("Backspace") << q << int(Qt::Key_Backspace) << none << "CDel";
    QTest::newRow("Escape") << q << int(Qt::Key_Escape) << none << "CAC";
    QTest::newRow("Left") << q << int(Qt::Key_Left) << none << "CLeft";
    QTest::newRow("Right") << q << int(Qt::Key_Right) << none << "CRight";
    QTest::newRow("Return") << q << int(Qt::Key_Return) << none << "CEnter";
    QTest::newRow("keypad Enter") << q << int(Qt::Key_Enter) << keypad << "CEnter";
    QTest::newRow("Shift+1, a digit that needs Shift") << q << int(Qt::Key_1) << int(Qt::ShiftModifier) << "Command1[0]";
    QTest::newRow("Shift+Left") << q << int(Qt::Key_Left) << int(Qt::ShiftModifier) << "CLeft";
    QTest::newRow("cubic 5") << c << int(Qt::Key_5) << none << "c221[4]";
    QTest::newRow("cubic keypad 0") << c << int(Qt::Key_0) << keypad << "c221[9]";
    QTest::newRow("cubic .") << c << int(Qt::Key_Period) << none << "c221[10]";
    QTest::newRow("cubic -") << c << int(Qt::Key_Minus) << none << "C222";
    QTest::newRow("cubic Escape") << c << int(Qt::Key_Escape) << none << "CAC2";
    QTest::newRow("cubic Left") << c << int(Qt::Key_Left) << none << "CLeft2";
    QTest::newRow("cubic Right") << c << int(Qt::Key_Right) << none << "CRight2";
    QTest::newRow("cubic Return") << c << int(Qt::Key_Return) << none << "CE2";
    QTest::newRow("cubic keypad Enter") << c << int(Qt::Key_Enter) << keypad << "CE2";
    // Not shortcuts.
    QTest::newRow("Ctrl+1") << q << int(Qt::Key_1) << int(Qt::ControlModifier) << "";
    QTest::newRow("Alt+1") << q << int(Qt::Key_1) << int(Qt::AltModifier) << "";
    QTest::newRow("Meta+1") << q << int(Qt::Key_1) << int(Qt::MetaModifier) << "";
    QTest::newRow("Ctrl+Left") << q << int(Qt::Key_Left) << int(Qt::ControlModifier) << "";
    QTest::newRow("Alt+Return") << q << int(Qt::Key_Return) << int(Qt::AltModifier) << "";
    QTest::newRow(", of the main keyboard") << q << int(Qt::Key_Comma) << none << "";
    QTest::newRow("Delete") << q << int(Qt::Key_Delete) << none << "";
    QTest::newRow("letter") << q << int(Qt::Key_A) << none << "";
    QTest::newRow("Up") << q << int(Qt::Key_Up) << none << "";
    // clang-format on
}

// Each shortcut clicks its on-screen key, once, and shows it pressed for a moment, as a click would;
// every key's tooltip names its shortcut.
void KeyboardTest::shortcutPressesKey() {
    QFETCH(int, kind);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, pressed);
    Windows w{Window(kind)};
    QVERIFY(showActive(w.window.get()));
    KeyClicks clicks(w.window.get());
    const QString focus = focused();
    QTest::keyClick(w.window->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(clicks.take(), pressed.isEmpty() ? QStringList() : QStringList{pressed});
    // The arrows take the focus on a field along with the selection.
    const QMap<QString, QString> arrowFocus{
        {"CLeft", "s3"}, {"CRight", "s2"}, {"CLeft2", "s24"}, {"CRight2", "s22"}};
    QCOMPARE(focused(), arrowFocus.value(pressed, focus));
    if (pressed.isEmpty()) return;
    auto* button = static_cast<QAbstractButton*>(control(w.window.get(), pressed));
    QVERIFY(button->isDown());
    QTRY_VERIFY(!button->isDown());
    QVERIFY2(button->toolTip().startsWith(QStringLiteral("快捷键：")), qPrintable(button->toolTip()));
}

// A digit typed while any control has the focus presses the digit key, and the focus stays.
void KeyboardTest::shortcutWhateverHasFocus() {
    Windows w{Window::QuadraticWithGraph};
    QVERIFY(showActive(w.window.get()));
    KeyClicks clicks(w.window.get());
    for (const QString& stop : quadraticStops(true)) {
        QVERIFY2(tabTo(w.window.get(), stop), qPrintable(stop));
        QTest::keyClick(w.window->windowHandle(), Qt::Key_7);
        QCOMPARE(clicks.take(), QStringList{"Command1[6]"});
        QCOMPARE(focused(), stop);
    }
}

// Return presses the focused control while the user has just moved the focus there with Tab; once a
// shortcut is typed, and in a window just opened, it presses Enter.
void KeyboardTest::returnPressesFocusedOrEnter() {
    Windows w{Window::Quadratic};
    QWidget* window = w.window.get();
    QVERIFY(showActive(window));
    KeyClicks clicks(window);
    press(window, Qt::Key_Return);
    QCOMPARE(clicks.take(), QStringList{"CEnter"});
    press(window, Qt::Key_Escape);
    QVERIFY(tabTo(window, QStringLiteral("Command1[1]")));
    clicks.take();
    press(window, Qt::Key_Return);
    press(window, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(clicks.take(), (QStringList{"Command1[1]", "Command1[1]"}));
    press(window, Qt::Key_5);
    press(window, Qt::Key_Return);
    QCOMPARE(clicks.take(), (QStringList{"Command1[4]", "CEnter"}));
    QCOMPARE(text(window, "s3"), QStringLiteral("225")); // c, the last coefficient Tab selected
}

// Keys typed faster than a pressed key shows pressed all count, in order.
void KeyboardTest::quickPressesAllCount() {
    Windows w{Window::Quadratic};
    QVERIFY(showActive(w.window.get()));
    for (Qt::Key k : {Qt::Key_1, Qt::Key_2, Qt::Key_1, Qt::Key_1, Qt::Key_Period, Qt::Key_5})
        press(w.window.get(), k);
    QCOMPARE(text(w.window.get(), "s1"), QStringLiteral("1211.5"));
}

void KeyboardTest::solvedByShortcuts_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("typed"); // ">" the Right arrow, "\n" Return
    QTest::addColumn<QStringList>("results");
    QTest::newRow("quadratic 1, -3, 2") << int(Window::Quadratic) << "1>-3>2\n" << QStringList{"2", "1"};
    QTest::newRow("cubic 1, -6, 11, -6") << int(Window::Cubic) << "1>-6>11>-6\n" << QStringList{"1", "3", "2"};
}

// The windows' examples solved by typed keys alone; → then selects X1 and Ctrl+C copies it.
void KeyboardTest::solvedByShortcuts() {
    QFETCH(int, kind);
    QFETCH(QString, typed);
    QFETCH(QStringList, results);
    Windows w{Window(kind)};
    QWidget* window = w.window.get();
    QVERIFY(showActive(window));
    for (QChar c : typed) {
        if (c == QLatin1Char('>'))
            press(window, Qt::Key_Right);
        else if (c == QLatin1Char('\n'))
            press(window, Qt::Key_Return);
        else
            QTest::keyClick(window->windowHandle(), c.toLatin1());
    }
    const bool cubic = kind == int(Window::Cubic);
    QStringList shownResults;
    for (const char* r : cubic ? std::vector<const char*>{"s25", "s26", "s27"} : std::vector<const char*>{"s4", "s5"})
        shownResults << text(window, r);
    QCOMPARE(shownResults, results);
    QVERIFY(w.sink.shown.empty());
    press(window, Qt::Key_Right);
    QGuiApplication::clipboard()->clear();
    press(window, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), results.front());
}

// While a message box is open (the cubic window's DEL answers with one), no shortcut acts in the window;
// afterwards they act again.
void KeyboardTest::noShortcutWhileMessageBox() {
    Form2 form; // messages in real boxes
    form.setAttribute(Qt::WA_DeleteOnClose, false);
    QVERIFY(showActive(&form));
    test::ModalWatchdog watchdog(5000);
    press(&form, Qt::Key_1);
    bool sawBox = false;
    QStringList duringBox;
    QTimer::singleShot(0, [&] {
        QTRY_VERIFY(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
        sawBox = true;
        auto* box = QApplication::activeModalWidget();
        for (Qt::Key k : {Qt::Key_2, Qt::Key_Minus, Qt::Key_Escape, Qt::Key_Right, Qt::Key_Backspace}) {
            QTest::keyClick(form.windowHandle(), k);
            QTest::keyClick(form.focusWidget(), k); // even sent straight to the focused control
        }
        duringBox << text(&form, "s21") << text(&form, "s28");
        QTest::keyClick(box, Qt::Key_Return); // the box's OK
    });
    press(&form, Qt::Key_Backspace); // DEL: the box opens and runs until OK
    QVERIFY(sawBox);
    QCOMPARE(duringBox, (QStringList{"1", "1"}));
    QCOMPARE(watchdog.closed(), 0);
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    press(&form, Qt::Key_2);
    QCOMPARE(text(&form, "s21"), QStringLiteral("12"));
}

// The login window has no shortcuts: its boxes take the typed text, Escape and Return keep their ways.
void KeyboardTest::noShortcutInLogin() {
    Windows solver{Window::Quadratic};
    QVERIFY(showActive(solver.window.get()));
    Windows login{Window::Login};
    QVERIFY(showActive(login.window.get()));
    QCOMPARE(focused(), QStringLiteral("quelto04"));
    for (Qt::Key k : {Qt::Key_1, Qt::Key_2, Qt::Key_Period, Qt::Key_Minus, Qt::Key_3, Qt::Key_Backspace})
        press(login.window.get(), k);
    press(login.window.get(), Qt::Key_Escape);
    auto* account = login.window->findChild<QLineEdit*>(QStringLiteral("quelto04"));
    QCOMPARE(account->text(), QStringLiteral("12.-"));
    press(login.window.get(), Qt::Key_Return); // on to the password box, as before
    QCOMPARE(focused(), QStringLiteral("quelto05"));
    QCOMPARE(text(solver.window.get(), "s1"), QString());
    QVERIFY(login.sink.shown.empty());
}

// Alt+S still opens the menu, and while it is open its keys are its own: a digit presses no key, Escape
// closes the menu and clears nothing.
void KeyboardTest::noShortcutInMenu() {
    Windows w{Window::Quadratic};
    QWidget* window = w.window.get();
    QVERIFY(showActive(window));
    press(window, Qt::Key_4);
    KeyClicks clicks(window);
    press(window, Qt::Key_S, Qt::AltModifier);
    QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
    for (Qt::Key k : {Qt::Key_5, Qt::Key_Minus, Qt::Key_Backspace, Qt::Key_Escape})
        press(window, k); // to the open menu, which has the keyboard
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QCOMPARE(clicks.take(), QStringList());
    QCOMPARE(text(window, "s1"), QStringLiteral("4"));
}

void KeyboardTest::paste_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("shown"); // the coefficient's text afterwards
    QTest::addColumn<int>("clicks");    // on-screen keys pressed
    const int q = int(Window::Quadratic), c = int(Window::Cubic);
    const int v = Qt::Key_V, ctrl = Qt::ControlModifier;
    QTest::newRow("Ctrl+V") << q << "12.5" << v << ctrl << "12.5" << 4;
    QTest::newRow("Shift+Insert") << q << "12.5" << int(Qt::Key_Insert) << int(Qt::ShiftModifier) << "12.5" << 4;
    QTest::newRow("trimmed, minus sign U+2212") << q << QStringLiteral("  \u22120.75\n") << v << ctrl << "-0.75" << 5;
    QTest::newRow("full-width minus") << c << QStringLiteral("\uFF0D3") << v << ctrl << "-3" << 2;
    QTest::newRow("cubic leading point") << c << ".5" << v << ctrl << "0.5" << 2;
    QTest::newRow("letters: nothing") << q << "12abc" << v << ctrl << "" << 0;
    QTest::newRow("exponent: nothing") << q << "1E+05" << v << ctrl << "" << 0;
    QTest::newRow("full-width comma: nothing") << c << QStringLiteral("1\uFF0C5") << v << ctrl << "" << 0;
    QTest::newRow("too long: nothing") << q << QString(int(pasteLimit) + 1, QLatin1Char('1')) << v << ctrl << "" << 0;
}

// A paste goes into the selected coefficient as its keys, pressing the on-screen keys; a text the keypad
// cannot type changes nothing.
void KeyboardTest::paste() {
    QFETCH(int, kind);
    QFETCH(QString, clipboard);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, shown);
    QFETCH(int, clicks);
    Windows w{Window(kind)};
    QWidget* window = w.window.get();
    QVERIFY(showActive(window));
    QVERIFY(tabTo(window, kind == int(Window::Cubic) ? QStringLiteral("CE2") : QStringLiteral("c11")));
    KeyClicks keys(window);
    QGuiApplication::clipboard()->setText(clipboard);
    press(window, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    const bool cubic = kind == int(Window::Cubic);
    // Into the last coefficient, which Tab selected on its way.
    QCOMPARE(text(window, cubic ? "s24" : "s3"), shown);
    QCOMPARE(text(window, cubic ? "s28" : "s6"), shown);
    QCOMPARE(keys.take().size(), qsizetype(clicks));
    QVERIFY(w.sink.shown.empty());
}

// The longest paste taken shows in full in the input line.
void KeyboardTest::pasteFillsTheInputLine() {
    for (Window kind : {Window::Quadratic, Window::Cubic}) {
        Windows w{kind};
        QWidget* window = w.window.get();
        QVERIFY(showActive(window));
        const QString longest = QLatin1Char('-') + QString(int(pasteLimit) - 1, QLatin1Char('8'));
        QGuiApplication::clipboard()->setText(longest);
        press(window, Qt::Key_V, Qt::ControlModifier);
        auto* line = window->findChild<QLabel*>(QLatin1String(kind == Window::Cubic ? "s28" : "s6"));
        QCOMPARE(line->text(), longest);
        QVERIFY2(line->fontMetrics().horizontalAdvance(longest) <= line->contentsRect().width(),
                 qPrintable(QStringLiteral("%1 px of text in %2 px")
                                .arg(line->fontMetrics().horizontalAdvance(longest))
                                .arg(line->contentsRect().width())));
    }
}

void KeyboardTest::contextMenuFromShiftF10_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("coefficient field") << "s1" << QStringList{"复制", "解题过程"};
    QTest::newRow("result field") << "s4" << QStringList{"复制", "复制精确值", "复制全部结果", "解题过程"};
    QTest::newRow("graph panel") << "Pr11" << QStringList{"复制图像"};
}

// Shift+F10 opens the focused control's context menu, as the Menu key does.
void KeyboardTest::contextMenuFromShiftF10() {
    QFETCH(QString, id);
    QFETCH(QStringList, items);
    Windows w{Window::QuadraticWithGraph};
    QWidget* window = w.window.get();
    QVERIFY(showActive(window));
    for (Qt::Key k : {Qt::Key_1, Qt::Key_Right, Qt::Key_Minus, Qt::Key_3, Qt::Key_Right, Qt::Key_2, Qt::Key_Return})
        press(window, k);
    QVERIFY(tabTo(window, id));
    QStringList shownItems;
    QTimer poll; // the menu runs its own event loop
    connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        poll.stop();
        for (QAction* a : menu->actions())
            shownItems << a->text();
        menu->close();
    });
    poll.start(5);
    press(window, Qt::Key_F10, Qt::ShiftModifier);
    QTRY_COMPARE(shownItems, items);
    QTRY_VERIFY(!QApplication::activePopupWidget());
}

// A click does its work and leaves the keyboard focus where it was.
void KeyboardTest::clicksTakeNoFocus() {
    RecordingSink sink;
    Form1 form(&sink);
    QVERIFY(showActive(&form));
    QVERIFY(tabTo(&form, QStringLiteral("s2")));
    for (const char* id : {"Command1[0]", "CEnter", "s3", "CAC", "c11", "Pr11"}) {
        QTest::mouseClick(control(&form, QLatin1String(id)), Qt::LeftButton);
        QCOMPARE(focused(), QStringLiteral("s2"));
    }
    QTRY_COMPARE(form.width(), Form1::expandedWidth); // the clicks did act
}

void KeyboardTest::focusShownOnlyFromKeyboard_data() {
    QTest::addColumn<QString>("id");
    QTest::newRow("coefficient field") << "s3";
    QTest::newRow("result field") << "s5";
    QTest::newRow("key") << "Command1[0]";
    QTest::newRow("command key") << "CDel";
    QTest::newRow("graph toggle") << "c11";
    QTest::newRow("graph panel") << "Pr11";
}

// A control looks the same unfocused and with focus not given by the keyboard; focus reached by Tab
// shows, around the control's edge, and goes with it.
void KeyboardTest::focusShownOnlyFromKeyboard() {
    QFETCH(QString, id);
    RecordingSink sink;
    Form1 form(&sink);
    form.findChild<QPushButton*>(QStringLiteral("c11"))->click();
    QVERIFY(showActive(&form));
    QWidget* c = control(&form, id);
    // Tab onto a coefficient selects it, as a click does: it is compared selected.
    if (id == QLatin1String("s3")) QTest::mouseClick(c, Qt::LeftButton);
    const QImage plain = c->grab().toImage();

    c->setFocus(Qt::OtherFocusReason);
    QVERIFY(c->hasFocus());
    QCOMPARE(c->grab().toImage(), plain);

    press(&form, Qt::Key_Tab);
    QVERIFY(tabTo(&form, id, false));
    const QImage focusedImage = c->grab().toImage();
    QCOMPARE(focusedImage.size(), plain.size());
    int changed = 0, inner = 0;
    const QRect core = focusedImage.rect().adjusted(4, 4, -4, -4);
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            if (focusedImage.pixel(x, y) != plain.pixel(x, y)) {
                ++changed;
                inner += core.contains(x, y);
            }
    const int perimeter = plain.width() + plain.height();
    QVERIFY2(changed >= perimeter, qPrintable(QStringLiteral("%1 pixels changed").arg(changed)));
    if (id.startsWith(QLatin1Char('s')) || id == QLatin1String("Pr11"))
        QCOMPARE(inner, 0); // a ring around the field: its text and face stay
    if (auto* panel = qobject_cast<GraphPanel*>(c)) {
        panel->copyImage(); // the drawing is copied, not the ring
        QCOMPARE(QGuiApplication::clipboard()->image().convertToFormat(plain.format()), plain);
    }

    press(&form, Qt::Key_Tab);
    QVERIFY(!c->hasFocus());
    QCOMPARE(c->grab().toImage(), plain);
}

void KeyboardTest::fieldDrawsLikeALabel_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("points");
    QTest::newRow("empty") << "" << 15.75;
    QTest::newRow("digit") << "0" << 18.0;
    QTest::newRow("negative decimal") << "-12.5" << 15.75;
    QTest::newRow("exponent") << "1.5E-07" << 18.0;
    QTest::newRow("too long for the field") << "-123456789012345" << 18.0;
    QTest::newRow("complex") << "虚根" << 18.0;
}

// A field takes the focus, yet draws its text exactly as a label that does not.
void KeyboardTest::fieldDrawsLikeALabel() {
    QFETCH(QString, text);
    QFETCH(double, points);
    QWidget parent;
    parent.resize(200, 60);
    ui::ControlRow row{"field", ui::ControlKind::Field, "", 0, 0, 1575, 495, points, false, colour::black,
                       colour::buttonFace, false, "field"};
    QWidget* field = ui::makeControl(row, &parent);
    row.kind = ui::ControlKind::Label;
    auto* label = static_cast<QLabel*>(ui::makeControl(row, &parent));
    QVERIFY(field->focusPolicy() != Qt::NoFocus);
    QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    static_cast<QLabel*>(field)->setText(text);
    label->setText(text);
    QCOMPARE(field->grab().toImage(), label->grab().toImage());
}

// 解题过程 by keyboard alone: Shift+F10 on a result, the menu's last item, the text focused in the dialog,
// Escape back to the field.
void KeyboardTest::workingFromKeyboard() {
    Windows w{Window::Quadratic};
    QWidget* window = w.window.get();
    QVERIFY(showActive(window));
    for (Qt::Key k : {Qt::Key_1, Qt::Key_Right, Qt::Key_Minus, Qt::Key_3, Qt::Key_Right, Qt::Key_2, Qt::Key_Return})
        press(window, k);
    QVERIFY(tabTo(window, QStringLiteral("s5")));
    QString focusInDialog, shownText;
    QTimer poll; // the menu and the dialog run their own event loops
    connect(&poll, &QTimer::timeout, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            if (!menu->activeAction()) return; // opened from the keyboard, it starts on its first item
            QTest::keyClick(menu, Qt::Key_Up); // round to the last item
            QTest::keyClick(menu, Qt::Key_Return);
            return;
        }
        auto* dialog = qobject_cast<ui::TextDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isActiveWindow() || !dialog->view()->hasFocus()) return;
        poll.stop();
        focusInDialog = idOf(QApplication::focusWidget());
        shownText = dialog->view()->toPlainText();
        press(dialog, Qt::Key_Escape);
    });
    poll.start(5);
    press(window, Qt::Key_F10, Qt::ShiftModifier);
    QTRY_COMPARE(focusInDialog, QStringLiteral("text"));
    QVERIFY(shownText.endsWith("X2=1\n顶点：(-b/(2a), (4ac-b²)/(4a))=(3/2, -1/4)"));
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QTRY_COMPARE(focused(), QStringLiteral("s5"));
}

QTEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
