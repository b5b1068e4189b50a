// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/palette.hpp"

#include "widgets/colours.hpp"

#include <QColor>

#include <iterator>

namespace calvenor::ui {

namespace {

// Builds the application's light palette from one table. Each row pairs a colour role with its
// enabled and disabled colours, and lightPalette() writes every row into the three colour groups.
// The row count is checked at compile time against Qt's number of roles.
struct RoleColours {
    QPalette::ColorRole role;
    QRgb enabled; // active and inactive
    QRgb disabled;
};

// Disabled colours differ only where a row says so: Base goes from white to the grey face, while
// Button stays the same.
constexpr RoleColours roles[] = {
    {QPalette::WindowText, rgb::black, rgb::disabledText},
    {QPalette::Button, rgb::face, rgb::face},
    {QPalette::Light, rgb::white, rgb::white},
    {QPalette::Midlight, rgb::midlight, rgb::midlight},
    {QPalette::Dark, rgb::dark, rgb::disabledText},
    {QPalette::Mid, rgb::mid, rgb::mid},
    {QPalette::Text, rgb::black, rgb::disabledText},
    {QPalette::BrightText, rgb::white, rgb::white},
    {QPalette::ButtonText, rgb::black, rgb::disabledText},
    {QPalette::Base, rgb::white, rgb::face},
    {QPalette::Window, rgb::face, rgb::face},
    {QPalette::Shadow, rgb::shadow, rgb::disabledShadow},
    {QPalette::Highlight, rgb::highlight, rgb::disabledHighlight},
    {QPalette::HighlightedText, rgb::white, rgb::white},
    {QPalette::Link, rgb::link, rgb::link},
    {QPalette::LinkVisited, rgb::linkVisited, rgb::linkVisited},
    {QPalette::AlternateBase, rgb::alternateBase, rgb::alternateBase},
    {QPalette::NoRole, rgb::black, rgb::black},
    {QPalette::ToolTipBase, rgb::toolTipBase, rgb::toolTipBase},
    {QPalette::ToolTipText, rgb::black, rgb::black},
    {QPalette::PlaceholderText, rgb::placeholderText, rgb::placeholderText},
};
// NoRole lies within Qt's count and so needs a row. Only the number is compared, so each role must
// be listed once.
static_assert(std::size(roles) == QPalette::NColorRoles, "every colour role has its colours");

} // namespace

QPalette lightPalette() {
    QPalette p;
    for (const RoleColours& r : roles) {
        // fromRgba() keeps the alpha, which fromRgb() would drop: the placeholder text,
        // 0x80000000, stays half-transparent black.
        p.setColor(QPalette::Active, r.role, QColor::fromRgba(r.enabled));
        p.setColor(QPalette::Inactive, r.role, QColor::fromRgba(r.enabled));
        p.setColor(QPalette::Disabled, r.role, QColor::fromRgba(r.disabled));
    }
    return p;
}

} // namespace calvenor::ui
