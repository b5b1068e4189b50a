// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

namespace calvenor::test {

// The number of pixels in the curve's red in a panel image.
inline long redPixels(const QImage& img) {
    long n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += img.pixel(x, y) == 0xFFFF0000u;
    return n;
}

} // namespace calvenor::test
