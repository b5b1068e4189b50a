// SPDX-License-Identifier: GPL-3.0-or-later
// Number text of the exact value of any finite double: of the documented form, the correctly rounded
// 15-digit value, and it reads back to a double with the same number text.
#include "exact/decimal.hpp"
#include "exact/numbertext.hpp"
#include "support/rootcheck.hpp"

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace {

[[noreturn]] void fail(double x, const std::string& text, const char* why) {
    std::fprintf(stderr, "exactNumberText(%a = %.17g) = \"%s\": %s\n", x, x, text.c_str(), why);
    std::abort();
}

std::string numberText(double x) {
    const auto exact = calvenor::check::exactValue(x);
    return calvenor::exactNumberText(calvenor::Rational(boost::multiprecision::numerator(exact),
                                                        boost::multiprecision::denominator(exact)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    unsigned char bytes[sizeof(double)] = {};
    std::memcpy(bytes, data, size < sizeof bytes ? size : sizeof bytes);
    double x = 0;
    std::memcpy(&x, bytes, sizeof x);

    if (!std::isfinite(x)) return 0; // no exact value
    const std::string text = numberText(x);
    const auto shown = calvenor::check::parseNumberText(text);
    if (!shown) fail(x, text, "not of the number text form");
    const auto exact = calvenor::check::exactValue(x);
    if (x == 0 ? shown->value != 0 : (exact < shown->lo || exact > shown->hi))
        fail(x, text, "not the value rounded to 15 significant digits");

    // The few doubles next to the largest one round up beyond it: their text has no double to read back.
    if (shown->value > calvenor::check::exactValue(std::numeric_limits<double>::max()) ||
        shown->value < -calvenor::check::exactValue(std::numeric_limits<double>::max()))
        return 0;
    std::setlocale(LC_NUMERIC, "C");
    const double back = std::strtod(text.c_str(), nullptr);
    if (numberText(back) != text) fail(x, text, "does not read back to the same 15-digit value");
    return 0;
}
