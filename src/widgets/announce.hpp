// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QString;
class QWidget;

namespace calvenor::ui {

// Says `text` through a screen reader: it becomes the accessible description of the control that has the
// keyboard focus in `window`, which a screen reader reads out as it changes; the control's own description
// comes back once the focus leaves it. Nothing happens while the focus is elsewhere, or on `except`.
void announce(QWidget* window, const QString& text, const QWidget* except = nullptr);
// Sets a control's own accessible description; one that announce() holds for the moment is kept until
// the focus leaves.
void setOwnDescription(QWidget* widget, const QString& description);

// Once, with the QApplication (installScreenReaderSupport() does it): gives the controls that held an
// announcement their own descriptions back once the focus has moved on.
void installAnnouncementReset();

} // namespace calvenor::ui
