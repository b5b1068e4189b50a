// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "entry/editor.hpp"

#include <string>
#include <string_view>

namespace calvenor::test {

inline std::string zeros(int n) {
    return std::string(static_cast<std::size_t>(n), '0');
}

// n digits 1…9 repeated.
inline std::string digits(int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += static_cast<char>('1' + i % 9);
    return s;
}

// Types a keypad text into a coefficient with the keys a user would press.
inline void type(Editor& e, int coefficient, std::string_view text) {
    e.selectCoefficient(coefficient);
    for (char ch : text) {
        if (ch == '-')
            e.minus();
        else if (ch == '.')
            e.key(Editor::pointKey);
        else
            e.key(Editor::digitKey(ch - '0'));
    }
}

} // namespace calvenor::test
