// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace calvenor {

// Installs how screen readers see the program's own controls (fields, the graph panel, the login window).
// Call once, before the first window; the program and every test that builds windows call it.
void installAccessibility();

} // namespace calvenor
