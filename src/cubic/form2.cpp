// SPDX-License-Identifier: GPL-3.0-or-later
#include "cubic/form2.hpp"

#include "common/placement.hpp"
#include "common/screenreader.hpp"

#include <QLabel>
#include <QMenuBar>

namespace calvenor {

namespace {

using ui::ControlKind;
using ui::ControlRow;
using namespace colour;

// The window's controls besides the keypad block, as laid out.
const ControlRow controls[] = {
    {"Label6", ControlKind::Label, "解一元三次方程", 1800, 0, 2775, 375, 18, true, orange, white, true,
     "标题"},
    {"s21", ControlKind::Field, "", 120, 480, 975, 495, 15.75, false, black, white, false, "系数 a"},
    {"Label2", ControlKind::Label, "X+", 1080, 480, 855, 495, 21.75, true, black, white, true, "文字"},
    {"Label11", ControlKind::Label, "3", 1320, 360, 255, 255, 12, false, black, white, true,
     "第一个 X 的指数"},
    {"s22", ControlKind::Field, "", 1680, 480, 975, 495, 15.75, false, black, white, false, "系数 b"},
    {"Label5", ControlKind::Label, "X+", 2640, 480, 615, 495, 21.75, true, black, white, true, "文字"},
    {"Label1", ControlKind::Label, "2", 2880, 360, 255, 255, 12, false, black, white, true,
     "第二个 X 的指数"},
    {"s23", ControlKind::Field, "", 3240, 480, 975, 495, 15.75, false, black, white, false, "系数 c"},
    {"Label8", ControlKind::Label, "X+", 4200, 480, 855, 495, 21.75, false, black, white, true, "文字"},
    {"s24", ControlKind::Field, "", 4680, 480, 975, 495, 15.75, false, black, white, false, "系数 d"},
    {"Label4", ControlKind::Label, "=0", 5640, 480, 975, 495, 21.75, true, black, white, true, "文字"},
    {"Label7", ControlKind::Label, "X1=", 0, 1320, 855, 495, 21.75, false, black, white, true, "文字"},
    {"s25", ControlKind::Field, "", 720, 1320, 1215, 495, 18, false, black, buttonFace, false, "结果 X1"},
    {"Label9", ControlKind::Label, ";X2=", 1920, 1320, 855, 495, 21.75, false, black, white, true, "文字"},
    {"s26", ControlKind::Field, "", 2880, 1320, 1215, 495, 18, false, black, buttonFace, false, "结果 X2"},
    {"Label12", ControlKind::Label, ";X3=", 4080, 1320, 855, 495, 21.75, false, black, white, true, "文字"},
    {"s27", ControlKind::Field, "", 5040, 1320, 1215, 495, 18, false, black, buttonFace, false, "结果 X3"},
    {"Label3", ControlKind::Label, "quelto 制作", 4440, 5880, 2055, 375, 10.5, false, systemHighlight, white,
     true, "制作人"},
};

constexpr KeypadNames keypadNames{"c221",    "C222", "CAC2", "CDel2",  "CLeft2",
                                  "CRight2", "CE2",  "s28",  "Label14"};
constexpr MenuNames menuNames{"quelto1", "quelto11", "quelto12", "quelto121", "quelto122", "quelto13"};

} // namespace

Form2::Form2(MessageSink* messages)
    // A sizable tool window: small title bar with a close box, no task-bar entry.
    : SolverForm("Form2",
                 Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint,
                 SolverKind::Cubic, menuNames)
    , m_model(messages ? *messages : m_boxes) {
    setAccessibleName(QStringLiteral("解一元三次方程 - ") + ui::qs(applicationTitle)); // the title stays the program's
    buildControls(m_model, controls, keypadNames);
    // The equation reads "X³+", "X²+" in one piece each: the exponents drawn above their X are said with them.
    for (const char* exponent : {"Label11", "Label1"})
        ui::hideFromReaders(client()->findChild<QLabel*>(QLatin1String(exponent)));
    client()->findChild<QLabel*>(QStringLiteral("Label2"))->setAccessibleName(QStringLiteral("X³+"));
    client()->findChild<QLabel*>(QStringLiteral("Label5"))->setAccessibleName(QStringLiteral("X²+"));
    resize(clientWidth, clientHeight + menuBar()->sizeHint().height());
    ui::keepCentred(this);
    ui::keepOffTaskbar(this);
}

} // namespace calvenor
