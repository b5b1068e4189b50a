// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// An independent reader of the form texts of the cubic's closed forms (and the surds): the text is parsed
// by the grammar the README gives (integers, √ and ∛ of the integer after them or of a bracket, cos,
// arccos, π, i, products by juxtaposition or "·", "/" dividing what stands left of it, "+" and "-"),
// its shape checked (√N free of small square factors, the content of each ∛'s radicand free of small
// cube factors, no "/" that a common integer factor could cancel, a cosine of a rational multiple of π
// taken in [0, π/2]), and evaluated in decimal floating point at 120 significant digits or more (more for
// long integers), a non-real value as its two parts.
namespace calvenor::check {

// Empty when `form` reads and its value rounds to each of `values` (number texts, or complex number
// texts "-0.5+0.866025403784439i", at any digit count); otherwise what is wrong.
std::string checkFormValue(std::string_view form, std::string_view value, std::string_view precise = {});

} // namespace calvenor::check
