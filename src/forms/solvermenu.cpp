// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/solvermenu.hpp"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace calvenor {

namespace {
// Builds the menu bar of a solver window and reports choices through one callback. The enum values
// index the caller's name array, so both must keep the same order. The two equation types share
// one loop that pins their check marks, while the other two items forward straight to the
// callback.
enum MenuPart { TopMenu, LoginItem, TypeMenu, QuadraticItem, CubicItem, CloseItem };
}

void installSolverMenu(QMainWindow* window, SolverKind kind, const MenuNames& n,
                       std::function<void(MenuChoice)> chosen) {
    QMenu* top = window->menuBar()->addMenu(QStringLiteral("文件(&S)"));
    top->setObjectName(QLatin1String(n[TopMenu]));
    top->setProperty("index", 1); // element 1 of a one-element menu array
    top->setAccessibleName(QStringLiteral("文件"));

    const auto item = [&](QMenu* menu, const char* name, const QString& caption) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        return action;
    };
    QAction* login = item(top, n[LoginItem], QStringLiteral("菜单"));
    QMenu* type = top->addMenu(QStringLiteral("类型"));
    type->setObjectName(QLatin1String(n[TypeMenu]));
    type->menuAction()->setObjectName(QLatin1String(n[TypeMenu]));
    type->setAccessibleName(QStringLiteral("类型"));
    QAction* quadratic = item(type, n[QuadraticItem], QStringLiteral("一元二次方程"));
    QAction* cubic = item(type, n[CubicItem], QStringLiteral("一元三次方程"));
    QAction* close = item(top, n[CloseItem], QStringLiteral("关闭"));

    // The check marks are fixed: each window marks its own equation type.
    for (QAction* a : {quadratic, cubic}) {
        // In a cubic window the quadratic item compares true with false and is not own; the cubic
        // item compares false with false and is own.
        const bool own = (a == quadratic) == (kind == SolverKind::Quadratic);
        a->setCheckable(true);
        a->setChecked(own);
        // The window as context ends the connection with it, and each lambda keeps its own copy of
        // the callback.
        QObject::connect(a, &QAction::triggered, window, [a, own, chosen, quadratic] {
            // Qt has already flipped a checkable action when triggered arrives, so this puts the
            // mark back.
            a->setChecked(own);
            if (!own) chosen(a == quadratic ? MenuChoice::Quadratic : MenuChoice::Cubic);
        });
    }
    QObject::connect(login, &QAction::triggered, window, [chosen] { chosen(MenuChoice::Login); });
    QObject::connect(close, &QAction::triggered, window, [chosen] { chosen(MenuChoice::Close); });
}

} // namespace calvenor
