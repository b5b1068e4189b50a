// SPDX-License-Identifier: GPL-3.0-or-later
#include "exact/equation.hpp"

#include "exact/coefficient.hpp"

namespace calvenor {

Equation parseEquation(std::span<const std::string_view> keypadTexts) {
    std::vector<Decimal> exact;
    exact.reserve(keypadTexts.size());
    Equation out;
    out.values.reserve(keypadTexts.size());
    for (std::string_view text : keypadTexts) {
        exact.push_back(parseDecimal(text));
        out.values.push_back(coefficientValue(exact.back(), !text.empty() && text.front() == '-'));
    }
    ScaledIntegers scaled = scaleToIntegers(exact);
    out.coefficients = std::move(scaled.values);
    out.scale = scaled.scale;
    return out;
}

Equation parseEquation(std::initializer_list<std::string_view> keypadTexts) {
    return parseEquation(std::span<const std::string_view>(keypadTexts.begin(), keypadTexts.size()));
}

} // namespace calvenor
