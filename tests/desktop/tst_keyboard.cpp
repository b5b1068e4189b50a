// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/accessibility.hpp"
#include "cubic/form2.hpp"
#include "login/quelto000.hpp"
#include "quadratic/form1.hpp"
#include "quadratic/graphpanel.hpp"
#include "support/panelimage.hpp"
#include "support/recordingsink.hpp"
#include "support/testaccounts.hpp"
#include "widgets/controls.hpp"
#include "widgets/look.hpp"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <algorithm>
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

// What the editor shows: every field's text and background, and the input line.
QStringList shown(Form1& form) {
    QStringList out;
    const Editor& e = form.model().editor();
    for (int i = 0; i < e.fieldCount(); ++i)
        out << QStringLiteral("%1:%2").arg(QString::fromStdString(e.field(i).text)).arg(e.field(i).background);
    out << QString::fromStdString(e.inputLine());
    return out;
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
    void typingDoesNothing_data();
    void typingDoesNothing();
    void clicksTakeNoFocus();
    void focusShownOnlyFromKeyboard_data();
    void focusShownOnlyFromKeyboard();
    void fieldDrawsLikeALabel_data();
    void fieldDrawsLikeALabel();
};

void KeyboardTest::tabOrder_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("stops");
    QTest::newRow("quadratic") << int(Window::Quadratic) << quadraticStops(false);
    QTest::newRow("quadratic with graph") << int(Window::QuadraticWithGraph) << quadraticStops(true);
    QTest::newRow("cubic") << int(Window::Cubic) << cubicStops();
    QTest::newRow("login") << int(Window::Login)
                           << QStringList{"quelto04", "quelto05", "quelto06", "quelto07"};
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
    const auto activate = [&](const char* id) {
        if (!tabTo(&form, QLatin1String(id))) return false;
        press(&form, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        return true;
    };
    for (const char* id : {"Command1[0]", "s2", "C2", "Command1[2]", "s3", "Command1[1]", "CEnter"})
        QVERIFY2(activate(id), id);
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

void KeyboardTest::typingDoesNothing_data() {
    QTest::addColumn<QString>("focus");
    QTest::newRow("field") << "s1";
    QTest::newRow("digit key") << "Command1[4]";
    QTest::newRow("Enter key") << "CEnter";
}

// Coefficients come from the on-screen keypad only: digits, the point, the minus and the editing keys
// typed on the keyboard change nothing, whatever has the focus.
void KeyboardTest::typingDoesNothing() {
    QFETCH(QString, focus);
    RecordingSink sink;
    Form1 form(&sink);
    QVERIFY(showActive(&form));
    QVERIFY(tabTo(&form, focus));
    const QStringList before = shown(form);
    for (char c : {'1', '2', '.', '5', '-', '3'})
        QTest::keyClick(form.windowHandle(), c);
    for (Qt::Key k : {Qt::Key_7, Qt::Key_Period, Qt::Key_Minus})
        press(&form, k, Qt::KeypadModifier);
    for (Qt::Key k : {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Escape})
        press(&form, k);
    QCOMPARE(shown(form), before);
    QCOMPARE(focused(), focus);
    QVERIFY(sink.shown.empty());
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
    QTest::newRow("coefficient field") << "s2";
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

QTEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
