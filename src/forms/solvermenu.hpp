// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <array>
#include <functional>

class QMainWindow;

namespace calvenor {

enum class MenuChoice { Login, Quadratic, Cubic, Close };
enum class SolverKind { Quadratic, Cubic };

// Object names of the menu in one window, in this order: the top menu, "菜单", "类型", its two items
// and "关闭".
using MenuNames = std::array<const char*, 6>;

// The menu bar both solver windows carry: "文件(&S)" with "菜单", "类型" (the two equation types,
// the window's own one checked for good) and "关闭". Choosing the window's own type does nothing;
// every other choice goes to `chosen`.
void installSolverMenu(QMainWindow* window, SolverKind kind, const MenuNames& names,
                       std::function<void(MenuChoice)> chosen);

} // namespace calvenor
