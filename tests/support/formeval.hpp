// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

// An independent reader of the form texts of the cubic's closed forms (and the surds): the text is parsed
// by the grammar the README gives (integers, √ and ∛ of the integer after them or of a bracket, cos,
// arccos, π, i, products by juxtaposition or "·", "/" dividing what stands left of it, "+" and "-"),
// its shape checked (√N free of small square factors, the content of each ∛'s radicand free of small
// cube factors, no "/" that a common integer factor could cancel, a cosine of a rational multiple of π
// taken in [0, π/2]), and evaluated in decimal floating point at 120 significant digits (300 or 1500 where
// long integers may cancel), a non-real value as its two parts.
namespace calvenor::check {

// Empty when `form` reads, its value rounds to `value` at 15 significant digits and to `precise` (where
// given) at 30 (number texts, or complex number texts "-0.5+0.866025403784439i"), and, where the typed
// coefficient texts are given (leading first), it is a root of their polynomial to within 100 digits of
// the terms' size; otherwise what is wrong.
std::string checkFormValue(std::string_view form, std::string_view value, std::string_view precise = {},
                           const std::vector<std::string>& coefficients = {});
// The text is one of the cubic's closed forms (it has a cube root or a cosine), not a surd.
bool isClosedForm(std::string_view form);

} // namespace calvenor::check
