// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "entry/editor.hpp"

#include <QString>
#include <QTest>

namespace calvenor::test {

// Runs a script of clicks: "0"…"9" and "." are keypad keys, "-" the minus key, "AC", "DEL", "<", ">",
// "@a"… selects a coefficient, "#1"… a result, "solved" ends input mode as Enter does.
inline void run(Editor& e, const QString& script) {
    for (const QString& op : script.split(' ', Qt::SkipEmptyParts)) {
        if (op == "-")
            e.minus();
        else if (op == ".")
            e.key(Editor::pointKey);
        else if (op == "AC")
            e.allClear();
        else if (op == "DEL")
            e.del();
        else if (op == "<")
            e.left();
        else if (op == ">")
            e.right();
        else if (op == "solved")
            e.setInputMode(false);
        else if (op.startsWith('@'))
            e.selectCoefficient(op[1].unicode() - 'a');
        else if (op.startsWith('#'))
            e.selectResult(op.mid(1).toInt() - 1);
        else if (op.size() == 1 && op[0].isDigit())
            e.key(Editor::digitKey(op.toInt()));
        else
            QFAIL(qPrintable("unknown step " + op));
    }
}

} // namespace calvenor::test
