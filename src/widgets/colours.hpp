// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/colours.hpp"

#include <QColor>

class QLabel;
class QPalette;

namespace calvenor::ui {

// A colour value; system colours come from the palette (15 button face, 20 light, 13 highlight).
QColor colourOf(ColourValue value, const QPalette& palette);

// Sets a label's colours from colour values; background 'transparent' leaves the parent showing.
void paintLabel(QLabel* label, ColourValue foreground, ColourValue background, bool transparent);

} // namespace calvenor::ui
