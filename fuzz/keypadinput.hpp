// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace calvenor::fuzz {

inline constexpr std::size_t maxTextLength = 400;

// Splits raw fuzz input at ',' or newline into `count` keypad texts: digits are kept, a '-' only as the
// first character, the first '.' only; anything else is dropped and each text stops at 400 characters.
inline std::vector<std::string> keypadTexts(const std::uint8_t* data, std::size_t size, std::size_t count) {
    std::vector<std::string> texts(1);
    std::vector<bool> point(1, false);
    for (std::size_t i = 0; i < size; ++i) {
        const char ch = static_cast<char>(data[i]);
        if (ch == ',' || ch == '\n') {
            if (texts.size() == count) break;
            texts.emplace_back();
            point.push_back(false);
            continue;
        }
        std::string& t = texts.back();
        if (t.size() >= maxTextLength) continue;
        if (ch >= '0' && ch <= '9') {
            t += ch;
        } else if (ch == '-' && t.empty()) {
            t += ch;
        } else if (ch == '.' && !point.back()) {
            point.back() = true;
            t += ch;
        }
    }
    texts.resize(count);
    return texts;
}

} // namespace calvenor::fuzz
