// SPDX-License-Identifier: GPL-3.0-or-later
#include "exact/coefficient.hpp"

#include "exact/decimal.hpp"

#include <array>
#include <cstddef>

namespace calvenor {

double coefficientValue(std::string_view text) {
    return coefficientValue(parseDecimal(text), !text.empty() && text.front() == '-');
}

double coefficientValue(const Decimal& value, bool typedMinus) {
    // A zero keeps the typed sign, as a double read of the text would.
    if (value.mantissa == 0) return typedMinus ? -0.0 : 0.0;
    // Short texts: a mantissa below 2^53 and a power of ten up to 10^22 are exact doubles, and one
    // multiplication or division of them rounds correctly.
    static constexpr std::array<double, 23> powers{1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (value.exponent >= -22 && value.exponent <= 22 &&
        boost::multiprecision::msb(abs(value.mantissa)) < 53) {
        const double m = value.mantissa.convert_to<double>();
        const auto k = static_cast<std::size_t>(value.exponent < 0 ? -value.exponent : value.exponent);
        return value.exponent < 0 ? m / powers[k] : m * powers[k];
    }
    return nearestDouble(Rational(value));
}

} // namespace calvenor
