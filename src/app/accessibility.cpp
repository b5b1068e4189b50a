// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/accessibility.hpp"

#include "login/quelto000.hpp"
#include "quadratic/graphpanel.hpp"
#include "widgets/accessibility.hpp"

namespace calvenor {

void installAccessibility() {
    // The graph panel and the login window are defined outside widgets/, so their factories are
    // handed in here.
    ui::installAccessibleInterfaces({graphPanelAccessible, loginWindowAccessible});
}

} // namespace calvenor
