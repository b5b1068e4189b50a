// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What screen readers get beyond what Qt gives them, a header a job:
#include "widgets/announce.hpp"          // announcements through the focused control's description
#include "widgets/contextmenu.hpp"       // context menus opened from the keyboard
#include "widgets/expandable.hpp"        // buttons that show or hide part of their window
#include "widgets/focusreturn.hpp"       // the focus back after a modal box
#include "widgets/hiddenfromreaders.hpp" // controls whose words another one carries

namespace calvenor::ui {

// Once, before the first window (installAccessibility() calls it): every accessibility event passes
// through the program first: password boxes tell screen readers nothing of what is typed
// (passwordmask.hpp), the changes Qt's AT-SPI bridge leaves out go out with their values (atspigaps.hpp),
// a text box reached by Tab is told of before its selection (focusorder.hpp); expandable toggles, controls
// hidden from readers and submenu items get their interfaces; announcements are undone when the focus
// moves on.
void installScreenReaderSupport();

} // namespace calvenor::ui
