#include "common/ui.hpp"

#include "common/lightpalette.hpp"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QLinearGradient>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPalette>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>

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
            return palette.color(QPalette::Window);
        }
    }
    return QColor(redOf(value), greenOf(value), blueOf(value));
}

namespace {
const QString songFamily = QStringLiteral("宋体");
}

void installFontSubstitutes() {
    QFont::insertSubstitutions(songFamily,
                               {QStringLiteral("SimSun"), QStringLiteral("AR PL UMing CN"),
                                QStringLiteral("AR PL SungtiL GB"), QStringLiteral("Noto Serif CJK SC"),
                                QStringLiteral("AR PL UKai CN"), QStringLiteral("WenQuanYi Zen Hei")});
    QFont::insertSubstitutions(QStringLiteral("SimSun"), QFont::substitutes(songFamily).mid(1));
}

QFont songFont(double pointSize, bool bold) {
    QFont f(songFamily);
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

// A field as a screen reader sees it: its current text as the name, like any label, and selectable.
class FieldAccessible : public QAccessibleWidget {
public:
    explicit FieldAccessible(ClickLabel* field)
        : QAccessibleWidget(field, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) return field()->text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.selectable = true;
        s.selected = field()->isSelected();
        return s;
    }

private:
    const ClickLabel* field() const { return static_cast<const ClickLabel*>(widget()); }
};

QAccessibleInterface* fieldAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String(ClickLabel::staticMetaObject.className()))
        return new FieldAccessible(static_cast<ClickLabel*>(object));
    return nullptr;
}

const bool fieldAccessibleInstalled = (QAccessible::installFactory(fieldAccessible), true);

} // namespace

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
    const bool click =
        m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    QLabel::mouseReleaseEvent(event);
    if (click) emit clicked();
}

void MessageBoxSink::show(Message m) {
    QMessageBox box(QMessageBox::NoIcon, qs(applicationTitle), qs(messageText(m)), QMessageBox::Ok, m_parent);
    box.setObjectName(QStringLiteral("message"));
    box.exec();
}

void paintLabel(QLabel* label, ColourValue foreground, ColourValue background, bool transparent) {
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colourOf(foreground, pal));
    if (!transparent) pal.setColor(QPalette::Window, colourOf(background, pal));
    label->setPalette(pal);
    label->setAutoFillBackground(!transparent);
}

void centre(QWidget* window) {
    const QScreen* screen = window->screen();
    if (!screen) return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

void paintBackground(QWidget* widget) {
    QLinearGradient g(0, 0, 0, 420);
    g.setColorAt(0, QColor(0xEE, 0xF3, 0xF8));
    g.setColorAt(1, QColor(0xDC, 0xE6, 0xF0));
    QPalette pal = widget->palette();
    pal.setBrush(QPalette::Window, QBrush(g));
    widget->setPalette(pal);
    widget->setAutoFillBackground(true);
}

QLabel* makeControl(const ControlSpec& spec, QWidget* parent) {
    QLabel* label = spec.kind == ControlKind::Field ? new ClickLabel(parent) : new QLabel(parent);
    label->setObjectName(QString::fromLatin1(spec.name));
    label->setText(qs(spec.text));
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(twipsRect(spec.x, spec.y, spec.w, spec.h));
    label->setFont(songFont(spec.points, spec.bold));
    label->setAlignment(spec.alignment);
    paintLabel(label, spec.foreground, spec.background, spec.transparent);
    label->setAccessibleDescription(qs(spec.description));
    return label;
}

} // namespace calvenor::ui
