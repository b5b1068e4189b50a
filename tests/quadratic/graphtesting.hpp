// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "quadratic/quadraticmodel.hpp"
#include "support/recordingsink.hpp"
#include "support/script.hpp"

#include <string_view>

namespace calvenor::test {

// Types the three coefficient texts on the keypad and presses Enter.
inline void solve(QuadraticModel& w, std::string_view a, std::string_view b, std::string_view c) {
    QString script;
    const std::string_view texts[] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
        script += QStringLiteral(" @") + QChar('a' + i);
        for (char ch : texts[i]) {
            script += QLatin1Char(' ');
            script += QLatin1Char(ch);
        }
    }
    run(w.editor(), script);
    w.enter();
}

} // namespace calvenor::test
