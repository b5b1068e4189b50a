// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ui.hpp"

#include "common/lightpalette.hpp"
#include "common/screenreader.hpp"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QLinearGradient>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>

namespace calvenor::ui {

QColor colourOf(ColourValue value, const QPalette& palette) {
    if (isSystemColour(value)) {
        switch (systemColourIndex(value)) {
        case 13:
            return palette.color(QPalette::Highlight);
        case 15:
            return palette.color(QPalette::Button);
        case 20:
            return palette.color(QPalette::Light);
        default:
            // An index without a case of its own still gets a colour, the window's, so an
            // unexpected value in a table does not stop the drawing.
            return palette.color(QPalette::Window);
        }
    }
    return QColor(redOf(value), greenOf(value), blueOf(value));
}

namespace {

const QString songFamily = QStringLiteral("宋体");
// Installed fonts that stand in for it, best first.
const QStringList songSubstitutes{QStringLiteral("SimSun"),           QStringLiteral("AR PL UMing CN"),
                                  QStringLiteral("AR PL SungtiL GB"), QStringLiteral("Noto Serif CJK SC"),
                                  QStringLiteral("AR PL UKai CN"),    QStringLiteral("WenQuanYi Zen Hei")};

// The family a font asking for "宋体" gets: the first of it and its substitutes that is installed, looked
// up once, so that matching each font does not walk the substitutes again.
const QString& songFace() {
    // The answer is fixed at the first call, which needs the application object to exist already;
    // a font installed later is not noticed until the next start.
    static const QString face = [] {
        if (QFontDatabase::hasFamily(songFamily)) return songFamily;
        for (const QString& family : songSubstitutes)
            if (QFontDatabase::hasFamily(family)) return family;
        return songFamily; // none installed: the font matching falls back as for any missing family
    }();
    return face;
}

} // namespace

void installFontSubstitutes() {
    QFont::insertSubstitutions(songFamily, songSubstitutes);
    // mid(1) drops the first entry, SimSun itself, so that the family is not listed as its own
    // substitute.
    QFont::insertSubstitutions(QStringLiteral("SimSun"), songSubstitutes.mid(1));
}

QFont songFont(double pointSize, bool bold) {
    QFont f(songFace());
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    f.setStyleHint(QFont::Serif);
    return f;
}

void installLook() {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(lightPalette());
    installFontSubstitutes();
    QApplication::setFont(songFont(10.5));
}

namespace {

// A field as a screen reader sees it: its current text as the name, like any label, selectable, and
// pressed as it is clicked.
class FieldAccessible : public ClickAccessible {
public:
    explicit FieldAccessible(ClickLabel* field)
        : ClickAccessible(field, QAccessible::StaticText, [field] { field->click(); }) {}

    QString text(QAccessible::Text t) const override {
        // A name set on the widget wins over its text; place() sets one only when the row has an
        // accessible name, so other fields read out what they currently show.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) return field()->text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = ClickAccessible::state();
        s.selectable = true;
        s.selected = field()->isSelected();
        return s;
    }

private:
    // The cast holds because fieldAccessible, the only maker of this class, passes it a
    // ClickLabel.
    const ClickLabel* field() const { return static_cast<const ClickLabel*>(widget()); }
};

// Qt calls this with a class name when something asks for an object's accessible interface. Null
// means the class is not handled here, and Qt goes on to its other factories.
QAccessibleInterface* fieldAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String(ClickLabel::staticMetaObject.className()))
        return new FieldAccessible(static_cast<ClickLabel*>(object));
    return nullptr;
}

// The comma expression runs installFactory while the program's statics are initialised, before
// main; the bool exists only to give that call a place.
const bool fieldAccessibleInstalled = (QAccessible::installFactory(fieldAccessible), true);

} // namespace

ClickAccessible::ClickAccessible(QWidget* widget, QAccessible::Role role, std::function<void()> click)
    : QAccessibleWidget(widget, role)
    , m_click(std::move(click)) {}

// Only what a mouse could click is pressed: an enabled control on screen.
bool ClickAccessible::pressable() const {
    return widget()->isEnabled() && widget()->isVisible();
}

// The press action is put first when it is offered and left out while the control is disabled or
// hidden, so the list has to be asked for anew after such a change.
QStringList ClickAccessible::actionNames() const {
    QStringList names = QAccessibleWidget::actionNames();
    if (pressable()) names.prepend(pressAction());
    return names;
}

QStringList ClickAccessible::keyBindingsForAction(const QString& action) const {
    if (action == pressAction()) return {QKeySequence(Qt::Key_Space).toString()};
    return QAccessibleWidget::keyBindingsForAction(action);
}

void ClickAccessible::doAction(const QString& action) {
    if (action == pressAction()) {
        // Checked again at the moment of the press, since a screen reader may act on a list it
        // read before the control was disabled. The action ends here either way and does not reach
        // the base class.
        if (pressable()) m_click();
        return;
    }
    QAccessibleWidget::doAction(action);
}

bool isActivationKey(const QKeyEvent* event) {
    const int key = event->key();
    // Without the auto-repeat test a held key would click again and again. The keypad's Enter
    // carries KeypadModifier, which is masked out before the comparison, while Shift+Space keeps
    // its Shift and is refused.
    return (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) && !event->isAutoRepeat() &&
           (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

void paintKeyboardFocus(QWidget* widget, QPainter& painter, const QColor& behind, int width) {
    // Qt sets this attribute on the window when the focus moves by keyboard, so a focused widget
    // alone is not enough for the ring to appear.
    if (!widget->hasFocus() || !widget->window()->testAttribute(Qt::WA_KeyboardFocusChange)) return;
    const QColor highlight = widget->palette().color(QPalette::Highlight);
    // qGray runs from 0 to 255. White behind gives 255 and so a darker ring; black gives 0 and a
    // lighter one.
    const QColor ring = qGray(behind.rgb()) > 128 ? highlight.darker(150) : highlight.lighter(150);
    const QRect r = widget->rect();
    painter.fillRect(r.x(), r.y(), r.width(), width, ring);
    // bottom() is the last row inside the rectangle, hence the + 1: for a height of 20 and a width
    // of 2 it is 19, and the strip starts at 18 and covers rows 18 and 19. The right edge works
    // the same way.
    painter.fillRect(r.x(), r.bottom() - width + 1, r.width(), width, ring);
    painter.fillRect(r.x(), r.y(), width, r.height(), ring);
    painter.fillRect(r.right() - width + 1, r.y(), width, r.height(), ring);
}

// Announces a change to screen readers once, and nothing when the value stays the same. The event
// says only that the selected state changed; its new value is read through
// FieldAccessible::state(), so m_selected must be set before the event goes out.
void ClickLabel::setSelected(bool selected) {
    if (selected == m_selected) return;
    m_selected = selected;
    QAccessible::State changed;
    changed.selected = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void ClickLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) m_pressed = true;
    QLabel::mousePressEvent(event);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    // Decided before m_pressed is cleared. Releasing another button also clears it, so a left
    // press interrupted by a right click no longer counts as a click.
    const bool click =
        m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    QLabel::mouseReleaseEvent(event);
    // Comes last, when the label has finished with the event and its own state is reset, because
    // the connected slots run inside this call.
    if (click) this->click();
}

void ClickLabel::keyPressEvent(QKeyEvent* event) {
    if (isActivationKey(event)) {
        click();
        // Returning without the base class leaves the event accepted, so the key does not travel
        // on to the parent widget.
        return;
    }
    QLabel::keyPressEvent(event);
}

// Drawn the way a plain-text label without focus draws itself: a label that takes focus would lay its
// text out as a rich-text document instead, a pixel lower. Fields have no indent.
void ClickLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawFrame(&painter);
    const Qt::LayoutDirection direction = text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    // visualAlignment swaps left and right for right-to-left text, so the direction is taken from
    // the text itself and not from the widget's layout.
    const int flags = int(QStyle::visualAlignment(direction, alignment())) |
                      (direction == Qt::LeftToRight ? Qt::TextForceLeftToRight : Qt::TextForceRightToLeft);
    QStyleOption option;
    option.initFrom(this);
    const int m = margin();
    style()->drawItemText(&painter, contentsRect().adjusted(m, m, -m, -m), flags, option.palette, isEnabled(),
                          text(), foregroundRole());
    paintKeyboardFocus(this, painter, palette().color(backgroundRole()));
}

// Blocks until the box is dismissed: exec() runs its own event loop, so other events of the
// program are still handled meanwhile.
void MessageBoxSink::show(Message m) {
    QMessageBox box(QMessageBox::NoIcon, qs(applicationTitle), qs(messageText(m)), QMessageBox::Ok, m_parent);
    box.setObjectName(QLatin1String(m_objectName));
    // Qt's own OK text ("确定" in Chinese, as Qt's platform themes translate it) and no icon, whatever
    // a platform theme would give its buttons.
    QAbstractButton* ok = box.button(QMessageBox::Ok);
    ok->setText(QCoreApplication::translate("QPlatformTheme", "OK"));
    ok->setIcon(QIcon());
    // Made before exec() and, being declared after the box, destroyed before it, so its lifetime
    // spans the whole time the box is open.
    const FocusReturn back(m_parent);
    box.exec();
}

// Starts from the label's current palette so that the roles not set here keep their colours. When
// transparent, the background value is ignored and the palette's window colour stays as it was.
void paintLabel(QLabel* label, ColourValue foreground, ColourValue background, bool transparent) {
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colourOf(foreground, pal));
    if (!transparent) pal.setColor(QPalette::Window, colourOf(background, pal));
    label->setPalette(pal);
    label->setAutoFillBackground(!transparent);
}

void paintBackground(QWidget* widget) {
    // The gradient runs over the top 420 pixels; below that a taller widget continues in the last
    // colour, as Qt pads a gradient beyond its end.
    QLinearGradient g(0, 0, 0, 420);
    g.setColorAt(0, QColor(0xEE, 0xF3, 0xF8));
    g.setColorAt(1, QColor(0xDC, 0xE6, 0xF0));
    QPalette pal = widget->palette();
    pal.setBrush(QPalette::Window, QBrush(g));
    widget->setPalette(pal);
    widget->setAutoFillBackground(true);
}

namespace {

// Return and Enter on a focused button click it, as Space does.
class ReturnClicks : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Space is left to the button, which already clicks on its release; handling it here as
        // well would click twice. A repeated or modified Return also goes on to the button
        // unchanged.
        if (key->key() == Qt::Key_Space || !isActivationKey(key)) return false;
        // The cast relies on makeButton installing this filter on push buttons only. Returning
        // true afterwards keeps the button from seeing the key as well.
        static_cast<QAbstractButton*>(watched)->click();
        return true;
    }
};

// Shows every character of a password box as "*".
class MaskStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_LineEdit_PasswordCharacter) return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

QLabel* makeLabel(const ControlRow& row, QWidget* parent) {
    // Only a Field row becomes a ClickLabel, and ControlSet::fields() casts on the strength of
    // that.
    QLabel* label = row.kind == ControlKind::Field ? new ClickLabel(parent) : new QLabel(parent);
    label->setText(qs(row.text));
    // Plain text keeps Qt from guessing that a text containing tags is rich text.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(row.alignment);
    if (row.kind == ControlKind::FramedLabel) {
        label->setFrameShape(QFrame::Box);
        label->setLineWidth(1);
    }
    paintLabel(label, row.foreground, row.background, row.transparent);
    return label;
}

QPushButton* makeButton(const ControlRow& row, QWidget* parent) {
    const QString caption = qs(row.text);
    auto* button =
        new QPushButton(row.kind == ControlKind::Toggle ? stackedCaption(caption) : caption, parent);
    // Key and Toggle rows keep the palette they inherit; their background value is not used.
    if (row.kind == ControlKind::Button) {
        QPalette face = button->palette();
        face.setColor(QPalette::Button, colourOf(row.background, face));
        button->setPalette(face);
    }
    // The filter is a child of the button it watches, so both go together.
    button->installEventFilter(new ReturnClicks(button));
    if (row.kind == ControlKind::Toggle) makeExpandable(button);
    if (row.kind == ControlKind::Toggle) button->setStyleSheet(QStringLiteral("padding: 0px"));
    // The index travels as a dynamic property, which a shared click handler can read back from its
    // sender; the default of -1 sets none.
    if (row.index >= 0) button->setProperty("index", row.index);
    return button;
}

QLineEdit* makeTextBox(const ControlRow& row, QWidget* parent) {
    auto* box = new QLineEdit(parent);
    if (row.kind == ControlKind::PasswordBox) {
        auto* mask = new MaskStyle;
        // The box does not own a style set on it, so the mask is made its child to be deleted with
        // it.
        mask->setParent(box);
        box->setStyle(mask);
        box->setEchoMode(QLineEdit::Password);
    }
    return box;
}

} // namespace

// Line breaks go between characters only: "ABC" becomes A, B and C on three lines with no break at
// the end, and an empty caption stays empty.
QString stackedCaption(const QString& caption) {
    QString out;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (i) out += QLatin1Char('\n');
        out += caption[i];
    }
    return out;
}

// Also usable for a widget that makeControl does not build, such as a panel made by its view.
// Twips are rounded to the nearest pixel: 100 becomes (100 + 7) / 15 = 7. The text pointers
// accessibleName and description must not be null, though name may be.
void place(QWidget* widget, const ControlRow& row) {
    if (row.name) widget->setObjectName(QLatin1String(row.name));
    widget->setGeometry(twipsRect(row.x, row.y, row.w, row.h));
    if (row.points > 0) widget->setFont(songFont(row.points, row.bold));
    // Other kinds keep the focus policy of their Qt class, which lets push buttons and text boxes
    // take the focus from clicks too.
    if (takesTabFocus(row.kind)) widget->setFocusPolicy(Qt::TabFocus);
    if (*row.accessibleName) widget->setAccessibleName(qs(row.accessibleName));
    widget->setAccessibleDescription(qs(row.description));
}

bool takesTabFocus(ControlKind kind) {
    switch (kind) {
    case ControlKind::Field:
    case ControlKind::Key:
    case ControlKind::Toggle:
    case ControlKind::Panel:
        return true;
    default:
        return false;
    }
}

// Each call links one neighbouring pair, front to back, so three widgets take two calls; an empty
// or single-element list changes nothing. The widgets must already share a window for Qt to order
// them.
void chainTabOrder(std::span<QWidget* const> widgets) {
    for (std::size_t i = 1; i < widgets.size(); ++i)
        QWidget::setTabOrder(widgets[i - 1], widgets[i]);
}

QWidget* makeControl(const ControlRow& row, QWidget* parent) {
    QWidget* widget = nullptr;
    switch (row.kind) {
    case ControlKind::Label:
    case ControlKind::Field:
    case ControlKind::FramedLabel:
        widget = makeLabel(row, parent);
        break;
    case ControlKind::Key:
    case ControlKind::Toggle:
    case ControlKind::Button:
        widget = makeButton(row, parent);
        break;
    case ControlKind::TextBox:
    case ControlKind::PasswordBox:
        widget = makeTextBox(row, parent);
        break;
    case ControlKind::Panel:
    case ControlKind::Line:
        // Leaves before place(), which would dereference the null pointer.
        return nullptr;
    }
    place(widget, row);
    // An explicit hide() is needed because a child that was never hidden appears together with its
    // parent.
    if (!row.visible) widget->hide();
    return widget;
}

// Keeps one entry per row, null for lines and panels, so that m_widgets[i] belongs to m_rows[i] in
// the lookups below. The rows are a view, not a copy: the table must outlive this object.
ControlSet::ControlSet(std::span<const ControlRow> rows, QWidget* parent)
    : m_rows(rows) {
    m_widgets.reserve(rows.size());
    for (const ControlRow& row : rows)
        m_widgets.push_back(makeControl(row, parent));
}

QWidget* ControlSet::part(int part) const {
    // For a line or panel row this returns null, which the typed overload turns into a fatal
    // error.
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].part == part) return m_widgets[i];
    qFatal("no control of part %d in the table", part);
}

std::vector<QWidget*> ControlSet::tabStops() const {
    std::vector<QWidget*> out;
    // A panel counts as a Tab stop by its kind but has no widget here, so the null test leaves it
    // out.
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        if (m_widgets[i] && takesTabFocus(m_rows[i].kind)) out.push_back(m_widgets[i]);
    return out;
}

std::vector<ClickLabel*> ControlSet::fields() const {
    std::vector<ClickLabel*> out;
    // No null test is needed, as makeControl gives every Field row a widget.
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].kind == ControlKind::Field) out.push_back(static_cast<ClickLabel*>(m_widgets[i]));
    return out;
}

} // namespace calvenor::ui
