// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/look.hpp"

#include "widgets/colours.hpp"
#include "widgets/lookstyle.hpp"
#include "widgets/palette.hpp"

#include <QApplication>
#include <QBrush>
#include <QFontDatabase>
#include <QLinearGradient>
#include <QPalette>
#include <QStringList>
#include <QWidget>

namespace calvenor::ui {

namespace {

const QString songFamily = QStringLiteral("宋体");
// Installed fonts that stand in for it, best first.
const QStringList songSubstitutes{QStringLiteral("SimSun"),           QStringLiteral("AR PL UMing CN"),
                                  QStringLiteral("AR PL SungtiL GB"), QStringLiteral("Noto Serif CJK SC"),
                                  QStringLiteral("AR PL UKai CN"),    QStringLiteral("WenQuanYi Zen Hei")};

// The family a font asking for "宋体" gets: the first of it and its substitutes that is installed, looked
// up once in one list of the installed families, so that matching each font does not walk the substitutes
// again.
const QString& songFace() {
    static const QString face = [] {
        const QStringList installed = QFontDatabase::families();
        if (installed.contains(songFamily, Qt::CaseInsensitive)) return songFamily;
        for (const QString& family : songSubstitutes)
            if (installed.contains(family, Qt::CaseInsensitive)) return family;
        return songFamily; // none installed: the font matching falls back as for any missing family
    }();
    return face;
}

} // namespace

void installFontSubstitutes() {
    QFont::insertSubstitutions(songFamily, songSubstitutes);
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
    QApplication::setStyle(new LookStyle(QStringLiteral("Fusion")));
    QApplication::setPalette(lightPalette());
    installFontSubstitutes();
    QApplication::setFont(songFont(10.5));
}

void paintBackground(QWidget* widget) {
    QLinearGradient g(0, 0, 0, 420);
    g.setColorAt(0, QColor::fromRgb(rgb::backgroundTop));
    g.setColorAt(1, QColor::fromRgb(rgb::backgroundBottom));
    QPalette pal = widget->palette();
    pal.setBrush(QPalette::Window, QBrush(g));
    widget->setPalette(pal);
    widget->setAutoFillBackground(true);
}

} // namespace calvenor::ui
