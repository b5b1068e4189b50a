// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRect>

namespace calvenor::test {

// The number of pixels in the curve's red, in the whole image or within a rectangle of it.
inline long redPixels(const QImage& image, QRect within = {}) {
    if (within.isNull()) within = image.rect();
    within &= image.rect();
    long n = 0;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            n += image.pixel(x, y) == 0xFFFF0000u;
    return n;
}

} // namespace calvenor::test
