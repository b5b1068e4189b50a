// SPDX-License-Identifier: GPL-3.0-or-later
#include "exact/coefficient.hpp"

#include <algorithm>
#include <charconv>
#include <limits>

namespace calvenor {

double coefficientValue(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    std::string_view body = negative ? text.substr(1) : text;
    if (!body.empty() && body.back() == '.') body.remove_suffix(1);
    if (body.empty()) return negative ? -0.0 : 0.0;

    double value = 0;
    const auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // No exponent in keypad texts: a non-zero integer part means overflow, otherwise underflow.
        const std::string_view intPart = body.substr(0, body.find('.'));
        const bool big = std::any_of(intPart.begin(), intPart.end(), [](char c) { return c != '0'; });
        value = big ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (ec != std::errc{} || end != body.data() + body.size()) {
        value = 0; // not a keypad text
    }
    return negative ? -value : value;
}

} // namespace calvenor
