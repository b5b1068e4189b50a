// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace calvenor {

// Before the QApplication is built: one application on the accessibility bus whatever the platform
// theme. A GTK theme plugin loads GTK, whose own accessibility bridge would register a second, empty
// application for the process beside Qt's; NO_AT_BRIDGE keeps it away. And on the accessibility bus
// whenever one runs, so that a screen reader started later finds the program.
void prepareProcess();

// Qt's own texts (standard buttons, context menus) in Chinese like the rest of the windows, whatever the
// locale. Needs the QApplication; true when the translation was found and installed.
bool installQtTranslation();

} // namespace calvenor
