/*
 * Turns a double into text of at most 15 significant digits: numberText has snprintf round the
 * value and splits the result into digits and a decimal exponent, which formatNumberText lays out
 * in plain or E notation.
 */
#include "common/numbertext.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace calvenor {

// The first digit counts units of 10^exponent: "12345" with exponent 3 gives "1234.5".
std::string formatNumberText(bool negative, std::string_view digits, long exponent) {
    while (!digits.empty() && digits.back() == '0')
        digits.remove_suffix(1);
    if (digits.empty()) return "0";

    std::string out;
    if (negative) out += '-';
    if (exponent >= -5 && exponent <= 14) {
        if (exponent >= 0) {
            const auto intLen = static_cast<std::size_t>(exponent) + 1;
            if (digits.size() <= intLen) {
                out += digits;
                out.append(intLen - digits.size(), '0');
            } else {
                out += digits.substr(0, intLen);
                out += '.';
                out += digits.substr(intLen);
            }
        } else {
            out += "0.";
            // Exponent -3 needs two zeros after the point: "25" becomes "0.0025".
            out.append(static_cast<std::size_t>(-exponent - 1), '0');
            out += digits;
        }
        return out;
    }
    out += digits[0];
    if (digits.size() > 1) {
        out += '.';
        out += digits.substr(1);
    }
    out += exponent < 0 ? "E-" : "E+";
    const std::string e = std::to_string(exponent < 0 ? -exponent : exponent);
    if (e.size() < 2) out += '0';
    out += e;
    return out;
}

std::string numberText(double value) {
    if (!std::isfinite(value)) return std::string(overflowText);
    if (value == 0) return "0";
    // %.14e rounds correctly to 15 significant digits: "d.dddddddddddddde±XX".
    char buf[40];
    // Dropping the sign keeps the offsets below fixed: first digit at 0, point at 1, fourteen
    // digits from 2, 'e' at 16, signed exponent from 17.
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
    std::string digits;
    digits += buf[0];
    digits.append(buf + 2, buf + 16);
    const long exponent = std::strtol(buf + 17, nullptr, 10);
    return formatNumberText(std::signbit(value), digits, exponent);
}

} // namespace calvenor
