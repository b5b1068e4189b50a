// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>

class QWidget;

namespace calvenor::ui {

// "宋体" at the given size: the installed Song-style CJK font that stands for it, looked up once.
QFont songFont(double pointSize, bool bold = false);
// Registers the substitutes for "宋体"; call once before the first window.
void installFontSubstitutes();
// The style and palette every window uses.
void installLook();

// The quiet background picture behind a window's controls.
void paintBackground(QWidget* widget);

} // namespace calvenor::ui
