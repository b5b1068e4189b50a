// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>
#include <QString>

namespace calvenor::ui {

// The application style: the named one, except that the icon of the menu bar's overflow button, which every
// menu bar makes but shows only when its menus do not fit, is read from its image files when it is first
// used rather than when the menu bar is built (that would load the image plugins before the first frame).
class LookStyle : public QProxyStyle {
public:
    explicit LookStyle(const QString& base);

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override;
};

// The name of the style that draws the application: QApplication::style()'s, or its base's where that is a
// proxy (whose own name is empty).
QString applicationStyleName();

} // namespace calvenor::ui
