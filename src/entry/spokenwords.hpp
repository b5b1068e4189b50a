// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace calvenor {

// What a screen reader says for a text (UTF-8) that holds numbers, exact forms and signs: screen readers
// speak with punctuation off, so each sign becomes a word. "(3+√5)/2" says "左括号 3 加 根号5 右括号 除以 2",
// "-2.5E-07" "负2.5 乘 10 的 负7 次方", "-0.5-0.866025403784439i" "负0.5 减 0.866025403784439 i",
// "-2cos(π/9)" "负2 余弦 左括号 派 除以 9 右括号"; "-" and "+" are 负 and 正 where no operand stands before
// them. Every other character (words, Chinese punctuation, spaces) stays as it is.
std::string spokenWords(std::string_view text);

} // namespace calvenor
