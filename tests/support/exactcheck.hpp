// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

// An independent check of a shown exact form: the form text is read back (integer, fraction or
// (p ± q√r)/s), its shape is checked (lowest terms, signs, r not a square and free of small square
// factors), it is an exact root of the typed polynomial (arithmetic in Z[√r]), and it lies in the
// interval of numbers that round to the field's text (exact comparisons). The cubic's closed forms (cube
// roots, cosines) go to checkFormValue.
namespace calvenor::check {

// Empty when `form` is right for the root shown as `shown` of the polynomial with the typed
// coefficient texts (leading first); otherwise what is wrong.
std::string checkExactForm(const std::vector<std::string>& coefficients, std::string_view shown,
                           std::string_view form);

} // namespace calvenor::check
