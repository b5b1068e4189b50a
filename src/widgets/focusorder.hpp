// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QAccessibleEvent;

namespace calvenor::ui {

// A line edit reached by Tab selects its text before Qt tells of its focus; a screen reader that hears
// of the selection first takes the focus as already told and says nothing of the box. True for a
// selection or caret event of the focused control before its focus event, which is then dropped; every
// event passes through here, so that the focus events are seen.
bool beforeItsFocusEvent(const QAccessibleEvent* event);

} // namespace calvenor::ui
