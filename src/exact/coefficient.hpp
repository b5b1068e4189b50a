// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exact/decimal.hpp"

#include <string_view>

namespace calvenor {

// The number a keypad text stands for: the double nearest to its exact value (parseDecimal). Empty text
// and a lone "-" are 0 (-0 for "-"); a trailing "." adds nothing. A value beyond the double range gives
// ±infinity, one below it ±0.
double coefficientValue(std::string_view text);
// The same from the text's exact value and whether it starts with "-".
double coefficientValue(const Decimal& value, bool typedMinus);

} // namespace calvenor
