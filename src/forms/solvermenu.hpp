#pragma once

#include <QObject>

#include <functional>

class QMainWindow;

namespace calvenor {

enum class MenuChoice { Login, Quadratic, Cubic, Close };
enum class SolverKind { Quadratic, Cubic };

// Object names of the menu in one window.
struct MenuNames {
    const char* top;
    const char* login;
    const char* type;
    const char* quadratic;
    const char* cubic;
    const char* close;
};

// The menu bar both solver windows carry: "文件(&S)" with "菜单", "类型" (the two equation types,
// the window's own one checked for good) and "关闭". Choosing the window's own type does nothing;
// every other choice goes to `chosen`.
void installSolverMenu(QMainWindow* window, SolverKind kind, const MenuNames& names,
                       std::function<void(MenuChoice)> chosen);

} // namespace calvenor
