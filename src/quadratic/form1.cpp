// SPDX-License-Identifier: GPL-3.0-or-later
#include "quadratic/form1.hpp"

#include "quadratic/graphpanel.hpp"
#include "widgets/placement.hpp"
#include "widgets/screenreader.hpp"
#include "widgets/text.hpp"

#include <QLabel>
#include <QLayout>
#include <QPushButton>

namespace calvenor {

namespace {

using ui::at;
using ui::ControlRow;
using ui::field;
using ui::label;
using ui::toggle;
using namespace colour;

// Builds the window that solves a quadratic equation and shows or hides its graph. The controls
// table gives each control's place, font and description; the constructor hands it to SolverForm
// with the model, then adds a GraphPanel on the same model. Whether the graph is expanded is kept
// in the model, not in the window: toggleGraph changes it there, mirror copies it to the controls,
// and fitWidth picks the matching width.
enum Part : int { GraphToggle = 1 };

const QString toggleShow = QStringLiteral("函数图象→");
const QString toggleHide = QStringLiteral("函数图象←");

// The window's controls besides the keypad block, as laid out.
constexpr ControlRow controls[] = {
    label("Label6", "解一元二次方程", at(1800, 0, 2775, 375))
        .boldFont(18)
        .inColour(orange)
        .describedAs("标题"),
    field("s1", at(360, 480, 1095, 495)).font(15.75).onColour(white).describedAs("系数 a"),
    label("Label2", "X+", at(1560, 480, 855, 495)).boldFont(21.75).describedAs("文字").accessibleAs("X²+"),
    label("Label1", "2", at(1800, 360, 255, 255)).font(12).describedAs("第一个 X 的指数"),
    field("s2", at(2160, 480, 1095, 495)).font(15.75).onColour(threeDHighlight).describedAs("系数 b"),
    label("Label5", "X+", at(3360, 480, 615, 495)).boldFont(21.75).describedAs("文字"),
    field("s3", at(3960, 480, 1095, 495)).font(15.75).onColour(white).describedAs("系数 c"),
    label("Label4", "=0", at(5040, 480, 975, 495)).boldFont(21.75).describedAs("文字"),
    label("Label7", "X1=", at(360, 1320, 855, 495)).font(21.75).describedAs("文字"),
    field("s4", at(1200, 1320, 1575, 495)).font(18).onColour(buttonFace).describedAs("结果 X1"),
    label("Label9", ";X2=", at(3000, 1320, 855, 615)).font(21.75).describedAs("文字"),
    field("s5", at(4080, 1320, 1695, 495)).font(18).onColour(buttonFace).describedAs("结果 X2"),
    label("Label3", "quelto 制作", at(4440, 5880, 2055, 375))
        .font(10.5)
        .inColour(systemHighlight)
        .describedAs("制作人"),
    toggle("c11", "函数图象→", at(6000, 840, 375, 4095))
        .font(15.75)
        .describedAs("显示或隐藏函数图象")
        .asPart(GraphToggle),
};

// These are separate from the controls table because buildControls takes the keypad block on its
// own.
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
    // The equation reads "X²+" in one piece (Label2's name): the exponent drawn above its X is said with it.
    ui::hideFromReaders(client()->findChild<QLabel*>(QStringLiteral("Label1")));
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
    // The caption names what a click will do: an expanded graph gets the hide text, a collapsed
    // one the show text.
    const QString caption = m_model.graph().expanded() ? toggleHide : toggleShow;
    m_toggle->setText(ui::stackedCaption(caption));
    // The button is tall and narrow, 375 by 4095 in the table, so its visible text is stacked;
    // readers get the plain caption.
    m_toggle->setAccessibleName(caption);
    ui::setExpanded(m_toggle, m_model.graph().expanded());
}

void Form1::toggleGraph() {
    // The model changes first, since both calls below read its expanded state.
    m_model.graph().toggle();
    mirror();
    fitWidth();
}

void Form1::fitWidth() {
    const int width = m_model.graph().expanded() ? expandedWidth : collapsedWidth;
    // Only the client is sized; the layout's fixed-size constraint makes the window follow.
    client()->setFixedSize(width, clientHeight);
}

} // namespace calvenor
