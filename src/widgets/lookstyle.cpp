// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/lookstyle.hpp"

#include <QApplication>
#include <QIconEngine>
#include <QPointer>
#include <QStyleFactory>
#include <QWidget>

#include <optional>

namespace calvenor::ui {

namespace {

// A style's standard icon, asked of the style on first use.
class StandardIconOnUse : public QIconEngine {
public:
    // The const_cast is there because the QPointer holds a non-const widget; the widget is only
    // passed on as const.
    StandardIconOnUse(QStyle* style, QStyle::StandardPixmap which, const QWidget* widget)
        : m_style(style)
        , m_which(which)
        , m_widget(const_cast<QWidget*>(widget)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        return icon().pixmap(size, scale, mode, state);
    }
    void addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state) override {
        // Called for its effect: it fills m_icon, which the next line dereferences.
        icon();
        m_icon->addPixmap(pixmap, mode, state);
    }
    void addFile(const QString& fileName, const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        icon();
        m_icon->addFile(fileName, size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    QString iconName() override { return icon().name(); }
    bool isNull() override { return icon().isNull(); }
    QString key() const override { return QStringLiteral("calvenor.standardIconOnUse"); }
    // The copy takes along an icon that is already loaded; otherwise it loads its own on first
    // use.
    QIconEngine* clone() const override { return new StandardIconOnUse(*this); }

private:
    // Every use goes through here, so the style is asked once and the result kept. The QPointers
    // turn null if the style or widget is destroyed first: the application's style then answers,
    // and the widget is passed as null.
    const QIcon& icon() {
        if (!m_icon) {
            QStyle* style = m_style ? m_style.data() : QApplication::style();
            m_icon = style->standardIcon(m_which, nullptr, m_widget);
        }
        return *m_icon;
    }

    QPointer<QStyle> m_style;
    QStyle::StandardPixmap m_which;
    QPointer<QWidget> m_widget;
    std::optional<QIcon> m_icon;
};

} // namespace

LookStyle::LookStyle(const QString& base)
    : QProxyStyle(QStyleFactory::create(base)) {}

QIcon LookStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const {
    // A request with an option is answered at once, since the deferred icon keeps no option and
    // later asks with null.
    if (icon == SP_ToolBarHorizontalExtensionButton && !option)
        return QIcon(new StandardIconOnUse(baseStyle(), icon, widget));
    return QProxyStyle::standardIcon(icon, option, widget);
}

QString applicationStyleName() {
    const QStyle* style = QApplication::style();
    // Unwraps one proxy level, enough for LookStyle, whose base is a style from the factory.
    if (const auto* proxy = qobject_cast<const QProxyStyle*>(style)) style = proxy->baseStyle();
    return style->name();
}

} // namespace calvenor::ui
