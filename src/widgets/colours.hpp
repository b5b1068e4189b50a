// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/colours.hpp"

#include <QColor>
#include <QRgb>

class QLabel;
class QPalette;

namespace calvenor::ui {

// The colours of the windows' own pictures and of the palette, as 0xAARRGGBB.
namespace rgb {

// The quiet background of the solver windows, from top to bottom.
inline constexpr QRgb backgroundTop = 0xffeef3f8;
inline constexpr QRgb backgroundBottom = 0xffdce6f0;

// The login window's picture.
inline constexpr QRgb loginSkyTop = 0xffdce9f7;
inline constexpr QRgb loginSkyBottom = 0xfffbfcfe;
inline constexpr QRgb loginBlue = 0xff2f5d8c; // the title band, the frame and the icon's square
inline constexpr QRgb loginAxes = 0xffa8bed6;
inline constexpr QRgb loginParabola = 0xff6f9ccf;
inline constexpr QRgb loginCubic = 0xffe0935a;
inline constexpr QRgb loginCaption = 0xff1c2a3a;
inline constexpr QRgb loginKey = 0xffffd84a;
inline constexpr QRgb okTick = 0xff1d7a2e;
inline constexpr QRgb cancelCross = 0xffb02424;

// The light palette: the Fusion style's light colours.
inline constexpr QRgb black = 0xff000000;
inline constexpr QRgb white = 0xffffffff;
inline constexpr QRgb face = 0xffefefef; // window, button, a disabled base
inline constexpr QRgb disabledText = 0xffbebebe;
inline constexpr QRgb midlight = 0xffcacaca;
inline constexpr QRgb dark = 0xff9f9f9f;
inline constexpr QRgb mid = 0xffb8b8b8;
inline constexpr QRgb shadow = 0xff767676;
inline constexpr QRgb disabledShadow = 0xffb1b1b1;
inline constexpr QRgb highlight = 0xff308cc6;
inline constexpr QRgb disabledHighlight = 0xff919191;
inline constexpr QRgb link = 0xff0000ff;
inline constexpr QRgb linkVisited = 0xffff00ff;
inline constexpr QRgb alternateBase = 0xfff7f7f7;
inline constexpr QRgb toolTipBase = 0xffffffdc;
inline constexpr QRgb placeholderText = 0x80000000;

} // namespace rgb

// A colour value; system colours come from the palette (15 button face, 20 light, 13 highlight).
QColor colourOf(ColourValue value, const QPalette& palette);

// Sets a label's colours from colour values; background 'transparent' leaves the parent showing.
void paintLabel(QLabel* label, ColourValue foreground, ColourValue background, bool transparent);

} // namespace calvenor::ui
