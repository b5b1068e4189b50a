// SPDX-License-Identifier: GPL-3.0-or-later
#include "quadratic/form1.hpp"

#include "common/placement.hpp"
#include "common/screenreader.hpp"
#include "quadratic/graphpanel.hpp"

#include <QLabel>
#include <QLayout>
#include <QPushButton>

namespace calvenor {

namespace {

using ui::ControlKind;
using ui::ControlRow;
using namespace colour;

enum Part : int { GraphToggle = 1 };

const QString toggleShow = QStringLiteral("函数图象→");
const QString toggleHide = QStringLiteral("函数图象←");

// The window's controls besides the keypad block, as laid out.
const ControlRow controls[] = {
    {"Label6", ControlKind::Label, "解一元二次方程", 1800, 0, 2775, 375, 18, true, orange, white, true,
     "标题"},
    {"s1", ControlKind::Field, "", 360, 480, 1095, 495, 15.75, false, black, white, false, "系数 a"},
    {"Label2", ControlKind::Label, "X+", 1560, 480, 855, 495, 21.75, true, black, white, true, "文字"},
    {"Label1", ControlKind::Label, "2", 1800, 360, 255, 255, 12, false, black, white, true,
     "第一个 X 的指数"},
    {"s2", ControlKind::Field, "", 2160, 480, 1095, 495, 15.75, false, black, threeDHighlight, false,
     "系数 b"},
    {"Label5", ControlKind::Label, "X+", 3360, 480, 615, 495, 21.75, true, black, white, true, "文字"},
    {"s3", ControlKind::Field, "", 3960, 480, 1095, 495, 15.75, false, black, white, false, "系数 c"},
    {"Label4", ControlKind::Label, "=0", 5040, 480, 975, 495, 21.75, true, black, white, true, "文字"},
    {"Label7", ControlKind::Label, "X1=", 360, 1320, 855, 495, 21.75, false, black, white, true, "文字"},
    {"s4", ControlKind::Field, "", 1200, 1320, 1575, 495, 18, false, black, buttonFace, false, "结果 X1"},
    {"Label9", ControlKind::Label, ";X2=", 3000, 1320, 855, 615, 21.75, false, black, white, true, "文字"},
    {"s5", ControlKind::Field, "", 4080, 1320, 1695, 495, 18, false, black, buttonFace, false, "结果 X2"},
    {"Label3", ControlKind::Label, "quelto 制作", 4440, 5880, 2055, 375, 10.5, false, systemHighlight, white,
     true, "制作人"},
    {"c11", ControlKind::Toggle, "函数图象→", 6000, 840, 375, 4095, 15.75, false, black, white, true,
     "显示或隐藏函数图象", Qt::AlignLeft | Qt::AlignVCenter, GraphToggle},
};

constexpr KeypadNames keypadNames{"Command1", "C2",     "CAC", "CDel",  "CLeft",
                                  "CRight",   "CEnter", "s6",  "Label8"};
constexpr MenuNames menuNames{"quelto11", "quelto111", "quelto112", "quelto1121", "quelto1122", "quelto113"};

} // namespace

Form1::Form1(MessageSink* messages)
    : SolverForm("Form1",
                 Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                     Qt::MSWindowsFixedSizeDialogHint,
                 SolverKind::Quadratic, menuNames)
    , m_model(messages ? *messages : m_boxes) {
    setAccessibleName(QStringLiteral("解一元二次方程 - ") + ui::qs(applicationTitle)); // the title stays the program's
    layout()->setSizeConstraint(QLayout::SetFixedSize); // the window follows its client and menu bar
    buildControls(m_model, controls, keypadNames);
    m_toggle = controlSet().part<QPushButton>(GraphToggle);
    // The equation reads "X²+" in one piece: the exponent drawn above its X is said with it.
    ui::hideFromReaders(client()->findChild<QLabel*>(QStringLiteral("Label1")));
    client()->findChild<QLabel*>(QStringLiteral("Label2"))->setAccessibleName(QStringLiteral("X²+"));
    connect(m_toggle, &QPushButton::clicked, this, &Form1::toggleGraph);

    m_panel = new GraphPanel(m_model, client());
    connect(m_panel, &GraphPanel::clicked, m_panel, &GraphPanel::draw);
    setTabOrder(lastTabStop(), m_panel);

    mirror();
    fitWidth();
    ui::keepCentred(this);
}

void Form1::mirror() {
    SolverForm::mirror();
    m_panel->mirror();
    const QString caption = m_model.graph().expanded() ? toggleHide : toggleShow;
    m_toggle->setText(ui::stackedCaption(caption));
    m_toggle->setAccessibleName(caption);
    ui::setExpanded(m_toggle, m_model.graph().expanded());
}

void Form1::toggleGraph() {
    m_model.graph().toggle();
    mirror();
    fitWidth();
}

void Form1::fitWidth() {
    const int width = m_model.graph().expanded() ? expandedWidth : collapsedWidth;
    client()->setFixedSize(width, clientHeight);
}

} // namespace calvenor
