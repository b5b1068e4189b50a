// SPDX-License-Identifier: GPL-3.0-or-later
#include "exact/numbertext.hpp"

namespace calvenor {

namespace mp = boost::multiprecision;

// Turns numbers into display text: a rational is rounded to a decimal, whose digit string and
// leading-digit exponent go to one formatter that chooses fixed or E form.
std::string formatNumberText(bool negative, std::string_view digits, long exponent) {
    while (!digits.empty() && digits.back() == '0')
        digits.remove_suffix(1);
    // Returning before the sign is written keeps zero from showing as "-0".
    if (digits.empty()) return "0";

    std::string out;
    if (negative) out += '-';
    if (exponent >= -5 && exponent <= 14) {
        if (exponent >= 0) {
            const auto intLen = static_cast<std::size_t>(exponent) + 1;
            if (digits.size() <= intLen) {
                out += digits;
                // Restores integer places lost with the trailing zeros: digits 12 with exponent 3
                // give 1200.
                out.append(intLen - digits.size(), '0');
            } else {
                out += digits.substr(0, intLen);
                out += '.';
                out += digits.substr(intLen);
            }
        } else {
            out += "0.";
            // Exponent -3 with digit 5 puts two zeros after the point: 0.005.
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

std::string decimalText(const Decimal& d) {
    if (d.mantissa == 0) return "0";
    const std::string digits = BigInt(mp::abs(d.mantissa)).str();
    // The decimal's exponent belongs to its last digit, the formatter's to the first: 125 · 10^-2
    // has three digits, so -2 + 3 - 1 = 0 and the text is 1.25.
    return formatNumberText(d.mantissa < 0, digits, d.exponent + static_cast<long>(digits.size()) - 1);
}

std::string exactNumberText(const Rational& x) {
    return decimalText(roundSignificant(x, significantDigits));
}

} // namespace calvenor
