// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace calvenor {

// Colour values &H00BBGGRR; the top bit marks a system colour whose index is the low byte.
using ColourValue = std::uint32_t;

namespace colour {
inline constexpr ColourValue highlightYellow = 0x0000FFFF;
inline constexpr ColourValue white = 0x00FFFFFF;
inline constexpr ColourValue black = 0x00000000;
inline constexpr ColourValue blue = 0x00FF0000;
inline constexpr ColourValue red = 0x000000FF;
inline constexpr ColourValue orange = 0x000080FF;
inline constexpr ColourValue grey = 0x00C0C0C0;
inline constexpr ColourValue systemHighlight = 0x8000000D; // 13, selected-item highlight
inline constexpr ColourValue buttonFace = 0x8000000F;      // 15
inline constexpr ColourValue threeDHighlight = 0x80000014; // 20
} // namespace colour

constexpr bool isSystemColour(ColourValue v) {
    return (v & 0x80000000u) != 0;
}
constexpr int systemColourIndex(ColourValue v) {
    return static_cast<int>(v & 0xFFu);
}
constexpr int redOf(ColourValue v) {
    return static_cast<int>(v & 0xFFu);
}
constexpr int greenOf(ColourValue v) {
    return static_cast<int>((v >> 8) & 0xFFu);
}
constexpr int blueOf(ColourValue v) {
    return static_cast<int>((v >> 16) & 0xFFu);
}
// An opaque 32-bit ARGB pixel (0xAARRGGBB) of a colour value that is no system colour.
constexpr std::uint32_t argbOf(ColourValue v) {
    return 0xFF000000u | static_cast<std::uint32_t>(redOf(v)) << 16 |
           static_cast<std::uint32_t>(greenOf(v)) << 8 | static_cast<std::uint32_t>(blueOf(v));
}
static_assert(argbOf(colour::red) == 0xFFFF0000u);

} // namespace calvenor
