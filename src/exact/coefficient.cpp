// SPDX-License-Identifier: GPL-3.0-or-later
#include "exact/coefficient.hpp"

#include "exact/decimal.hpp"

namespace calvenor {

double coefficientValue(std::string_view text) {
    return coefficientValue(parseDecimal(text), !text.empty() && text.front() == '-');
}

double coefficientValue(const Decimal& value, bool typedMinus) {
    // A zero keeps the typed sign, as a double read of the text would.
    if (value.mantissa == 0) return typedMinus ? -0.0 : 0.0;
    return nearestDouble(Rational(value));
}

} // namespace calvenor
