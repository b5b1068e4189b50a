// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

class QAccessibleEvent;

// What Qt 6.4's AT-SPI bridge leaves out or sends wrong, each filled in by a piece of its own while its
// fence says that Qt has the gap. tests/widgets/tst_atspigaps checks each gap on Qt's own path: it fails
// once Qt mends one, so that the piece and its fence go. Nothing is sent while no screen reader listens.
namespace calvenor::ui::atspigaps {

// A name or description change goes out with the object's path where the new text belongs, so a screen
// reader has nothing to read out: sent here with the text (atspi_propertychange.cpp).
inline constexpr bool propertyChangeWithoutText = QT_VERSION < QT_VERSION_CHECK(6, 5, 0);
// True when the change went out here in place of the bridge's.
bool sendPropertyChange(QAccessibleEvent* event);

// A change of the expanded or collapsed state is dropped (atspi_expandedstate.cpp).
inline constexpr bool expandedStateDropped = QT_VERSION < QT_VERSION_CHECK(6, 5, 0);
void sendExpandedState(QAccessibleEvent* event);

// A change of the selected state is dropped (atspi_selectedstate.cpp).
inline constexpr bool selectedStateDropped = QT_VERSION < QT_VERSION_CHECK(6, 5, 0);
void sendSelectedState(QAccessibleEvent* event);

} // namespace calvenor::ui::atspigaps
