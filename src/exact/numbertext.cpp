// SPDX-License-Identifier: GPL-3.0-or-later
#include "exact/numbertext.hpp"

namespace calvenor {

namespace mp = boost::multiprecision;

// Trailing zeros go first, which leaves the exponent valid because it names the place of the first
// digit, not the last.
std::string formatNumberText(bool negative, std::string_view digits, long exponent) {
    while (!digits.empty() && digits.back() == '0')
        digits.remove_suffix(1);
    // Returning before the sign is written keeps a negative zero from showing as "-0".
    if (digits.empty()) return "0";

    std::string out;
    if (negative) out += '-';
    if (exponent >= -5 && exponent <= 14) {
        if (exponent >= 0) {
            const auto intLen = static_cast<std::size_t>(exponent) + 1;
            // Digits "12" with exponent 3 need four integer places and become "1200"; "12345" with
            // exponent 2 splits into "123.45".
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
            // Exponent -3 puts two zeros after the point, so "25" gives "0.0025".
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
    // Moves the exponent from the last digit to the first: mantissa 1250 with exponent -2 has four
    // digits, so -2 + 4 - 1 = 1, and the text is "12.5".
    return formatNumberText(d.mantissa < 0, digits, d.exponent + static_cast<long>(digits.size()) - 1);
}

std::string exactNumberText(const Rational& x) {
    return decimalText(roundSignificant(x, significantDigits));
}

std::optional<Decimal> parseNumberText(std::string_view text) {
    const std::size_t e = text.find('E');
    std::string_view mantissa = text.substr(0, e);
    long exponent = 0;
    if (e != std::string_view::npos) {
        std::string_view exp = text.substr(e + 1);
        bool negative = false;
        if (!exp.empty() && (exp.front() == '+' || exp.front() == '-')) {
            negative = exp.front() == '-';
            exp.remove_prefix(1);
        }
        // The length cap keeps the sum below 10^12; a sign or an "E" with nothing after it is
        // rejected here too.
        if (exp.empty() || exp.size() > 12) return std::nullopt;
        for (char ch : exp) {
            if (ch < '0' || ch > '9') return std::nullopt;
            exponent = exponent * 10 + (ch - '0');
        }
        if (negative) exponent = -exponent;
    }
    std::string_view body = mantissa;
    if (!body.empty() && body.front() == '-') body.remove_prefix(1);
    bool digit = false, point = false;
    for (char ch : body) {
        if (ch >= '0' && ch <= '9')
            digit = true;
        else if (ch == '.' && !point)
            point = true;
        else
            return std::nullopt;
    }
    // A lone "-" or "." and an empty text end here, while ".5" and "5." pass.
    if (!digit) return std::nullopt;
    Decimal d = parseDecimal(mantissa);
    // Adding to the exponent scales by a power of ten without rounding; a zero keeps the exponent
    // it was parsed with.
    if (d.mantissa != 0) d.exponent += exponent;
    return d;
}

} // namespace calvenor
