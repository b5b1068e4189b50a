// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QPushButton;

namespace calvenor::ui {

// Draws a push button picture-style: a flat face in the button's own background colour (its palette's
// Button colour) inside a raised bevel that sinks while it is pressed, with its picture and caption on it,
// in place of the style's shaded face.
void setPictureStyle(QPushButton* button);

} // namespace calvenor::ui
