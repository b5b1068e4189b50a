// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/complexforms.hpp"

#include "common/numbertext.hpp"

namespace calvenor {

// Gives a form for z only once it is proven: simplified, an exact root of p, and rounding to the
// very text in value; an empty value or any failed check yields nullopt.
std::optional<RootForm> provenComplexForm(const Polynomial& p, const ComplexSurd& z, const std::string& value) {
    if (value.empty() || !z.simplified || !isRootOf(p, z)) return std::nullopt;
    if (complexNumberText(roundSignificant(z, significantDigits)) != value) return std::nullopt;
    return RootForm{complexFormText(z), complexNumberText(roundSignificant(z, preciseDigits)),
                    roundsExactly(z, preciseDigits)};
}

} // namespace calvenor
