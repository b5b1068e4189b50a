// SPDX-License-Identifier: GPL-3.0-or-later
// Coefficient text → value, against an exact reading: the text as a rational (the checker's own
// parser, no floating point) must lie within half a unit in the last place of the value, ties going to
// the even value, and the value is ±infinity exactly when the rational rounds beyond the double range.
#include "exact/coefficient.hpp"
#include "support/rootcheck.hpp"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

using calvenor::check::exactValue;
using calvenor::check::Rational;

[[noreturn]] void fail(const std::string& text, const char* why, double got) {
    std::fprintf(stderr, "coefficientValue(\"%s\") = %.17g: %s\n", text.c_str(), got, why);
    std::abort();
}

// The magnitude from which round-to-nearest gives infinity: the largest double plus half its spacing.
const Rational& overflowThreshold() {
    static const Rational t = [] {
        const double max = std::numeric_limits<double>::max();
        return exactValue(max) + (exactValue(max) - exactValue(std::nextafter(max, 0.0))) / 2;
    }();
    return t;
}

// Halfway between got and its neighbour towards `to`; beyond the largest double, the overflow threshold.
Rational midpoint(double got, double to) {
    const double next = std::nextafter(got, to);
    if (std::isinf(next)) return next > 0 ? overflowThreshold() : Rational(-overflowThreshold());
    return (exactValue(got) + exactValue(next)) / 2;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const double got = calvenor::coefficientValue(text);
    const auto exact = calvenor::check::keypadValue(text);
    if (!exact) return 0; // not a keypad text: must only not crash
    if (std::isnan(got)) fail(text, "NaN", got);

    const Rational magnitude = *exact < 0 ? Rational(-*exact) : *exact;
    if (std::isinf(got)) {
        if (magnitude < overflowThreshold()) fail(text, "infinity for a value within the double range", got);
        if ((got < 0) != (*exact < 0)) fail(text, "infinity of the wrong sign", got);
        return 0;
    }
    if (magnitude >= overflowThreshold()) fail(text, "finite for a value beyond the double range", got);
    if (*exact == 0) {
        if (got != 0) fail(text, "not zero", got);
        return 0;
    }
    const double inf = std::numeric_limits<double>::infinity();
    const Rational below = midpoint(got, -inf), above = midpoint(got, inf);
    if (*exact < below || *exact > above) fail(text, "not the nearest double", got);
    if ((*exact == below || *exact == above) && (std::bit_cast<std::uint64_t>(got) & 1) != 0)
        fail(text, "a tie not rounded to even", got);
    return 0;
}
