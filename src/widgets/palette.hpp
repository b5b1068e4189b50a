// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPalette>

namespace calvenor::ui {

// The one palette of every window: light, with every colour role of every colour group set, so that
// nothing of a platform theme's palette (a dark desktop, say) shows through. Its colours are those of
// the Fusion style's light palette.
QPalette lightPalette();

} // namespace calvenor::ui
