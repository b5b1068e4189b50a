// SPDX-License-Identifier: GPL-3.0-or-later
#include "login/quelto000.hpp"

#include "common/colours.hpp"
#include "widgets/colours.hpp"
#include "widgets/controls.hpp"
#include "widgets/look.hpp"
#include "widgets/picturebutton.hpp"
#include "widgets/placement.hpp"
#include "widgets/text.hpp"
#include "widgets/twips.hpp"

#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QWindow>

#include <array>
#include <span>
#include <string_view>

namespace calvenor {

namespace {

// Builds the login window and turns what the user does in it into signals. The controls table
// drives both the widgets the constructor creates and the captions painted into the background, so
// a box and its caption move together. OK, or Enter in the password box, runs logIn(), which
// passes the typed texts to the policy and emits a signal according to the outcome. The window
// opens no other window and does not close itself on success; that is left to whoever receives the
// signals.
constexpr std::string_view makerName = "quelto";

using ui::at;
using ui::button;
using ui::ControlRow;
using ui::label;
using ui::passwordBox;
using ui::textBox;
using namespace colour;

// Ties a row of controls to the widget the constructor fetches with part(), and picks the rows
// that get a painted caption. The name label has no id because nothing looks it up.
enum Part : int { AccountBox = 1, PasswordBox, OkButton, CancelButton };

// Positions and sizes are in twips, 1/1440 inch: at 96 dpi a height of 375 is 25 pixels. The
// accessible names of the two boxes are also their visible captions, so changing one changes the
// painted text. makerName.data() can serve as a C string because the view spans a whole literal.
constexpr ControlRow controls[] = {
    textBox("quelto04", at(1920, 2160, 2535, 375))
        .font(10.5)
        .describedAs("输入账户名")
        .asPart(AccountBox)
        .accessibleAs("账户"),
    passwordBox("quelto05", at(1920, 2880, 2535, 375))
        .font(10.5)
        .describedAs("输入密码，每个字符都显示为星号")
        .asPart(PasswordBox)
        .accessibleAs("密码"),
    button("quelto06", "确定", at(5040, 2170, 1095, 375))
        .font(10.5)
        .faceColour(grey)
        .describedAs("用输入的账户和密码登录")
        .asPart(OkButton)
        .accessibleAs("确定"),
    button("quelto07", "取消", at(5040, 2820, 1095, 375))
        .font(10.5)
        .faceColour(buttonFace)
        .describedAs("结束程序")
        .asPart(CancelButton)
        .accessibleAs("取消"),
    label("Label1", makerName.data(), at(5400, 3720, 1695, 255))
        .font(9)
        .inColour(systemHighlight)
        .describedAs("本程序制作人的名字"),
};

// The background: a pale panel with a title, a drawing of a parabola and a cubic, and the captions
// of the two boxes; drawn at the screen's resolution.
QPixmap backgroundPicture(qreal devicePixelRatio) {
    // The pixmap is allocated in device pixels but painted in window units: at a ratio of 2 it has
    // twice the pixels each way, and the title band is still 44 units high.
    QPixmap picture(QSize(quelto000::widthPx, quelto000::heightPx) * devicePixelRatio);
    picture.setDevicePixelRatio(devicePixelRatio);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);

    QLinearGradient sky(0, 0, 0, quelto000::heightPx);
    sky.setColorAt(0, QColor::fromRgb(ui::rgb::loginSkyTop));
    sky.setColorAt(1, QColor::fromRgb(ui::rgb::loginSkyBottom));
    const QRect all(0, 0, quelto000::widthPx, quelto000::heightPx);
    p.fillRect(all, sky);

    // The title band.
    p.fillRect(QRect(0, 0, quelto000::widthPx, 44), QColor::fromRgb(ui::rgb::loginBlue));
    p.setPen(QColor::fromRgb(ui::rgb::white));
    p.setFont(ui::songFont(15, true));
    p.drawText(QRect(16, 0, quelto000::widthPx - 32, 44), Qt::AlignVCenter | Qt::AlignLeft,
               QStringLiteral("一元二次、三次方程计算器"));
    p.setFont(ui::songFont(10.5));
    p.drawText(QRect(16, 0, quelto000::widthPx - 32, 44), Qt::AlignVCenter | Qt::AlignRight,
               QStringLiteral("登录"));

    // Axes with a parabola and a cubic, faint, behind the upper part.
    const QPointF origin(235, 96);
    p.setPen(QPen(QColor::fromRgb(ui::rgb::loginAxes), 1));
    p.drawLine(QPointF(40, origin.y()), QPointF(430, origin.y()));
    p.drawLine(QPointF(origin.x(), 52), QPointF(origin.x(), 136));
    QPainterPath parabola, cubic;
    for (int i = 0; i <= 120; ++i) {
        // 121 points from -2.1 to 2.1, with x = 0 at i = 60.
        const double x = -2.1 + 4.2 * i / 120.0;
        // One unit of x is 60 pixels; y is subtracted because it grows downwards on screen. The
        // parabola's lowest point, x = 0, lands at 96 + 1.5 * 14 = 117, and the cubic at x = 1
        // lands at 96 + 2 * 9 = 114.
        const QPointF a(origin.x() + x * 60, origin.y() - (x * x - 1.5) * 14);
        const QPointF b(origin.x() + x * 60, origin.y() - (x * x * x - 3 * x) * 9);
        // The first point needs moveTo: lineTo on an empty path would draw a line from (0, 0).
        i == 0 ? parabola.moveTo(a) : parabola.lineTo(a);
        i == 0 ? cubic.moveTo(b) : cubic.lineTo(b);
    }
    // The clip is confined by save and restore, since it ends at y = 138 and would otherwise cut
    // off the captions painted lower down. At the present scales the curves stay between about y =
    // 55 and y = 123; the clip matters if the range or the scales grow.
    p.save();
    p.setClipRect(QRect(30, 50, 410, 88));
    p.setPen(QPen(QColor::fromRgb(ui::rgb::loginParabola), 1.6));
    p.drawPath(parabola);
    p.setPen(QPen(QColor::fromRgb(ui::rgb::loginCubic), 1.6));
    p.drawPath(cubic);
    p.restore();

    // Captions to the left of the two boxes.
    p.setPen(QColor::fromRgb(ui::rgb::loginCaption));
    p.setFont(ui::songFont(10.5, true));
    for (const ControlRow& c : controls) {
        if (c.part != AccountBox && c.part != PasswordBox) continue;
        const QRect box = ui::twipsRect(c.x, c.y, c.w, c.h);
        // The caption is as high as its box, so the two line up vertically, and it ends 10 units
        // to the left of the box.
        p.drawText(QRect(box.x() - 80, box.y(), 70, box.height()), Qt::AlignVCenter | Qt::AlignRight,
                   ui::qs(c.accessibleName) + QStringLiteral("："));
    }

    // A frame, since the window has none.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor::fromRgb(ui::rgb::loginBlue));
    // With a one-pixel pen drawRect covers one pixel more than the rectangle each way; without the
    // -1 the right and bottom edges would fall outside the picture.
    p.drawRect(all.adjusted(0, 0, -1, -1));
    return picture;
}

// The window icon: a key on a blue square.
QIcon loginIcon() {
    QPixmap icon(32, 32);
    // A new pixmap has undefined contents, which would show outside the rounded corners.
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor::fromRgb(ui::rgb::loginBlue));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
    p.setPen(QPen(QColor::fromRgb(ui::rgb::loginKey), 3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(11, 16), 5, 5);
    p.drawLine(QPointF(16, 16), QPointF(27, 16));
    p.drawLine(QPointF(23, 16), QPointF(23, 21));
    return QIcon(icon);
}

// The picture on a button: a tick for OK, a cross for Cancel; drawn for device pixel ratios up to 3.
QIcon buttonPicture(Part part) {
    QIcon icon;
    // Pixmaps of 14, 28 and 42 pixels, all drawn in the same 14-unit coordinates, from which QIcon
    // picks one to suit the screen.
    for (const int ratio : {1, 2, 3}) {
        QPixmap mark(14 * ratio, 14 * ratio);
        mark.setDevicePixelRatio(ratio);
        mark.fill(Qt::transparent);
        QPainter p(&mark);
        p.setRenderHint(QPainter::Antialiasing);
        if (part == OkButton) {
            p.setPen(QPen(QColor::fromRgb(ui::rgb::okTick), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPolyline(QPolygonF({QPointF(2, 7.5), QPointF(5.5, 11), QPointF(12, 3)}));
        } else {
            p.setPen(QPen(QColor::fromRgb(ui::rgb::cancelCross), 2.4, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(3, 3), QPointF(11, 11));
            p.drawLine(QPointF(11, 3), QPointF(3, 11));
        }
        p.end();
        icon.addPixmap(mark);
    }
    return icon;
}

} // namespace

// A dialog, not a bare pane.
QAccessibleInterface* loginWindowAccessible(const QString& className, QObject* object) {
    // Null leaves other classes to Qt's remaining accessibility factories. The match on the class
    // name is also what justifies the static_cast below.
    if (className != QLatin1String(quelto000::staticMetaObject.className())) return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Dialog);
}

// The window works on the account table it is given, so a later change to the file does not reach
// it. A null messages selects the window's own message boxes.
quelto000::quelto000(LoginPolicy& policy, AccountTable accounts, MessageSink* messages)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::Tool)
    , m_policy(policy)
    , m_accounts(std::move(accounts))
    , m_boxes(this, "message")
    , m_messages(messages ? *messages : m_boxes) {
    setObjectName(QStringLiteral("quelto000"));
    setWindowTitle(ui::qs(applicationTitle));
    setWindowIcon(loginIcon());
    setAccessibleName(QStringLiteral("登录"));
    setAccessibleDescription(QStringLiteral("输入账户和密码登录；取消则结束程序"));
    // Closing destroys the object, so it must be created with new, and a pointer to it must not be
    // used after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(widthPx, heightPx);

    setAttribute(Qt::WA_OpaquePaintEvent); // the picture covers the window

    const ui::ControlSet built(controls, this);
    m_account = built.part<QLineEdit>(AccountBox);
    m_password = built.part<QLineEdit>(PasswordBox);
    m_ok = built.part<QPushButton>(OkButton);
    m_cancel = built.part<QPushButton>(CancelButton);
    m_ok->setIcon(buttonPicture(OkButton));
    m_cancel->setIcon(buttonPicture(CancelButton));
    ui::setPictureStyle(m_ok);
    ui::setPictureStyle(m_cancel);
    const std::array<QWidget*, 4> tabOrder{m_account, m_password, m_ok, m_cancel};
    ui::chainTabOrder(tabOrder);

    connect(m_ok, &QPushButton::clicked, this, &quelto000::logIn);
    connect(m_cancel, &QPushButton::clicked, this, &quelto000::cancel);
    // Enter in the password box is OK; in the account box it moves on to the password.
    connect(m_password, &QLineEdit::returnPressed, this, &quelto000::logIn);
    connect(m_account, &QLineEdit::returnPressed, m_password, qOverload<>(&QWidget::setFocus));

    ui::keepCentred(this);
    ui::keepOffTaskbar(this);
}

quelto000::~quelto000() = default;

// Runs each time the window is shown, so typing starts in the account box again even if the focus
// was elsewhere before.
void quelto000::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    activateWindow();
    m_account->setFocus();
}

// The window has no frame to drag: the window system moves it while its background is dragged.
void quelto000::mousePressEvent(QMouseEvent* event) {
    // windowHandle() is null until the native window exists, and startSystemMove() returns false
    // where the platform cannot do it; in both cases the press gets the ordinary handling.
    if (event->button() == Qt::LeftButton && windowHandle() && windowHandle()->startSystemMove()) return;
    QWidget::mousePressEvent(event);
}

void quelto000::paintEvent(QPaintEvent*) {
    // The picture is drawn on the first paint and again only when the pixel ratio changes, as when
    // the window is dragged from a screen at 1 to one at 2. The window's size is fixed, so it
    // needs no check. The picture must cover every pixel, because Qt does not clear an opaque
    // widget first.
    if (m_background.isNull() || m_background.devicePixelRatio() != devicePixelRatioF())
        m_background = backgroundPicture(devicePixelRatioF());
    QPainter(this).drawPixmap(0, 0, m_background);
}

void quelto000::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    // A close that was refused leaves the window open and sends no signal.
    if (event->isAccepted()) emit closing();
}

void quelto000::logIn() {
    const QByteArray name = m_account->text().toUtf8();
    // Not const, because the policy overwrites these bytes with zeros through the span; the text
    // in the box itself stays. The length is in UTF-8 bytes, so one Chinese character usually
    // counts as three. An empty password is passed on too and counts as a failed attempt.
    QByteArray password = m_password->text().toUtf8();
    // Any failure message is shown inside this call, so on the fourth failure the user gets the
    // message before endProgramRequested() goes out.
    const LoginOutcome outcome = m_policy.logIn(
        m_accounts, std::string_view(name.constData(), static_cast<std::size_t>(name.size())),
        std::span<char>(password.data(), static_cast<std::size_t>(password.size())), m_messages);
    // The application may close this window in reaction; nothing here runs after the signal.
    switch (outcome) {
    case LoginOutcome::OpenQuadratic:
        emit openQuadraticRequested();
        break;
    case LoginOutcome::OpenBoth:
        emit openBothRequested();
        break;
    case LoginOutcome::EndProgram:
        emit endProgramRequested();
        break;
    case LoginOutcome::Stay:
        break;
    }
}

// Sends the same signal as the final failed login but leaves the policy's count alone.
void quelto000::cancel() {
    emit endProgramRequested();
}

} // namespace calvenor
