// SPDX-License-Identifier: GPL-3.0-or-later
#include "exact/equation.hpp"

#include "exact/coefficient.hpp"

namespace calvenor {

namespace {

// Turns typed coefficient texts into one integer polynomial, parsing each text once and deriving
// the optional doubles from the same exact values. The leading minus is passed on separately
// because a parsed zero has lost it.
Equation parse(std::span<const std::string_view> keypadTexts, bool withValues) {
    std::vector<Decimal> exact;
    exact.reserve(keypadTexts.size());
    Equation out;
    if (withValues) out.values.reserve(keypadTexts.size());
    for (std::string_view text : keypadTexts) {
        exact.push_back(parseDecimal(text));
        if (withValues)
            out.values.push_back(coefficientValue(exact.back(), !text.empty() && text.front() == '-'));
    }
    // One scale serves all coefficients, so the roots stay the same: 0.5, 1.25 and 3 become 50,
    // 125 and 300 with scale 2.
    ScaledIntegers scaled = scaleToIntegers(exact);
    out.coefficients = std::move(scaled.values);
    out.scale = scaled.scale;
    return out;
}

} // namespace

Equation parseEquation(std::span<const std::string_view> keypadTexts) {
    return parse(keypadTexts, true);
}

Equation parseEquation(std::initializer_list<std::string_view> keypadTexts) {
    return parse({keypadTexts.begin(), keypadTexts.size()}, true);
}

Equation parseExactEquation(std::initializer_list<std::string_view> keypadTexts) {
    return parse({keypadTexts.begin(), keypadTexts.size()}, false);
}

} // namespace calvenor
