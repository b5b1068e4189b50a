// SPDX-License-Identifier: GPL-3.0-or-later
#include "cubic/form2.hpp"

#include "widgets/placement.hpp"
#include "widgets/screenreader.hpp"
#include "widgets/text.hpp"

#include <QLabel>
#include <QMenuBar>

namespace calvenor {

namespace {

using ui::at;
using ui::ControlRow;
using ui::field;
using ui::label;
using namespace colour;

// The window's controls besides the keypad block, as laid out.
constexpr ControlRow controls[] = {
    label("Label6", "解一元三次方程", at(1800, 0, 2775, 375))
        .boldFont(18)
        .inColour(orange)
        .describedAs("标题"),
    field("s21", at(120, 480, 975, 495)).font(15.75).onColour(white).describedAs("系数 a"),
    label("Label2", "X+", at(1080, 480, 855, 495)).boldFont(21.75).describedAs("文字").accessibleAs("X³+"),
    label("Label11", "3", at(1320, 360, 255, 255)).font(12).describedAs("第一个 X 的指数"),
    field("s22", at(1680, 480, 975, 495)).font(15.75).onColour(white).describedAs("系数 b"),
    label("Label5", "X+", at(2640, 480, 615, 495)).boldFont(21.75).describedAs("文字").accessibleAs("X²+"),
    label("Label1", "2", at(2880, 360, 255, 255)).font(12).describedAs("第二个 X 的指数"),
    field("s23", at(3240, 480, 975, 495)).font(15.75).onColour(white).describedAs("系数 c"),
    label("Label8", "X+", at(4200, 480, 855, 495)).font(21.75).describedAs("文字"),
    field("s24", at(4680, 480, 975, 495)).font(15.75).onColour(white).describedAs("系数 d"),
    label("Label4", "=0", at(5640, 480, 975, 495)).boldFont(21.75).describedAs("文字"),
    label("Label7", "X1=", at(0, 1320, 855, 495)).font(21.75).describedAs("文字"),
    field("s25", at(720, 1320, 1215, 495)).font(18).onColour(buttonFace).describedAs("结果 X1"),
    label("Label9", ";X2=", at(1920, 1320, 855, 495)).font(21.75).describedAs("文字"),
    field("s26", at(2880, 1320, 1215, 495)).font(18).onColour(buttonFace).describedAs("结果 X2"),
    label("Label12", ";X3=", at(4080, 1320, 855, 495)).font(21.75).describedAs("文字"),
    field("s27", at(5040, 1320, 1215, 495)).font(18).onColour(buttonFace).describedAs("结果 X3"),
    label("Label3", "quelto 制作", at(4440, 5880, 2055, 375))
        .font(10.5)
        .inColour(systemHighlight)
        .describedAs("制作人"),
};

// EditorView reads these by position, in the order of its Part enum: the key array, minus, AC,
// DEL, left, right, Enter, the input line and its caption. Swapping two entries would give each
// control the other's name. The first name is shared by the eleven keys of the array.
constexpr KeypadNames keypadNames{"c221",    "C222", "CAC2", "CDel2",  "CLeft2",
                                  "CRight2", "CE2",  "s28",  "Label14"};
constexpr MenuNames menuNames{"quelto1", "quelto11", "quelto12", "quelto121", "quelto122", "quelto13"};

} // namespace

// m_boxes is no member of this class but comes from the base, which is built before m_model, so it
// already exists when a null `messages` makes the model use it.
Form2::Form2(MessageSink* messages)
    // A sizable tool window: small title bar with a close box, no task-bar entry.
    : SolverForm("Form2",
                 Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint,
                 SolverKind::Cubic, menuNames)
    , m_model(messages ? *messages : m_boxes) {
    // Names the task first, since the program's title alone does not say which equation the window
    // solves.
    setAccessibleName(QStringLiteral("解一元三次方程 - ") + ui::qs(applicationTitle)); // the title stays the program's
    // Has to run before the loop below, which looks the two exponent labels up by the names the
    // table gives them.
    buildControls(m_model, controls, keypadNames);
    // The equation reads "X³+", "X²+" in one piece each (Label2's and Label5's names): the exponents drawn
    // above their X are said with them.
    for (const char* exponent : {"Label11", "Label1"})
        ui::hideFromReaders(client()->findChild<QLabel*>(QLatin1String(exponent)));
    // The menu bar takes its room out of the window's height, so that height is added to keep the
    // whole client area visible. The size hint is used because the bar is not yet laid out before
    // the window is shown.
    resize(clientWidth, clientHeight + menuBar()->sizeHint().height());
    // Comes after the resize, so that it finds the window at its full size.
    ui::keepCentred(this);
    ui::keepOffTaskbar(this);
}

} // namespace calvenor
