// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// An independent check of what a "虚根" field stands for. The value text ("-0.5+0.866025403784439i") is
// read back and each part's rounding interval taken; the root is then placed exactly: for a quadratic,
// re = −b/(2a) and im² = (4ac − b²)/(4a²) are rationals; for a cubic with one real root r, re = (−b/a − r)/2
// and im² = r² + (b/a)·r + c/a − re² are polynomials in r, whose signs at r against the intervals' ends are
// Sturm–Tarski queries. A form text ("(-1+√3i)/2") is read back, its shape checked (lowest terms, r free of
// small square factors), shown to be a root (arithmetic in Q(√−r)), and compared with the value's intervals.
namespace calvenor::check {

// A complex value text's real part (empty where it is left out) and signed imaginary part without the
// "i" ("-0.5+0.866i": "-0.5" and "0.866"; "-i": "" and "-1"); nullopt for a text of another shape.
std::optional<std::pair<std::string, std::string>> splitComplexText(std::string_view text);

// Empty when `value` is the non-real root of the polynomial with the typed coefficient texts (leading
// first; 3 or 4 of them) with positive imaginary part (`upper`) or its conjugate, each part correctly
// rounded to `digits` significant digits; otherwise what is wrong.
std::string checkComplexValue(const std::vector<std::string>& coefficients, std::string_view value, int digits,
                              bool upper);

// Empty when `form` is right for the root shown as `value` (15 digits, already checked); otherwise what is
// wrong. The cubic's closed forms go to checkFormValue.
std::string checkComplexForm(const std::vector<std::string>& coefficients, std::string_view value,
                             std::string_view form);

} // namespace calvenor::check
