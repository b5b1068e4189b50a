#pragma once

#include <QObject>

#include <functional>

class QMainWindow;

namespace calvenor::ui {

enum class MenuChoice { Login, Quadratic, Cubic, Close };
enum class SolverKind { Quadratic, Cubic };

// The menu bar both solver windows carry: "文件(&S)" with "菜单", "类型" (the two equation types,
// the window's own one checked for good) and "关闭". Choosing the window's own type does nothing;
// every other choice goes to `chosen`.
void installSolverMenu(QMainWindow* window, SolverKind kind, std::function<void(MenuChoice)> chosen);

} // namespace calvenor::ui
