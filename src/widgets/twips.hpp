// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>

namespace calvenor::ui {

// Twips to device-independent pixels (15 twips a pixel at 96 dpi).
constexpr int px(int twips) {
    return (twips >= 0 ? twips + 7 : twips - 7) / 15;
}
inline QRect twipsRect(int x, int y, int w, int h) {
    return {px(x), px(y), px(w), px(h)};
}

} // namespace calvenor::ui
