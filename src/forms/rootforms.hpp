// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a result field offers besides its text: a root's exact form, shown only once it is proven, and
// its value to 30 digits.

#include "exact/surd.hpp"

#include <optional>
#include <string>

namespace calvenor {

// What a real root's field offers besides its text: its exact form (empty when none is proven) and its
// value to 30 significant digits (empty until known); `preciseIsExact`: that value is the root itself.
struct RootForm {
    std::string exact;
    std::string precise;
    bool preciseIsExact = false;
};

// The form of root x of p when proven: x is a root of p, x is simplified, and x rounds to `shown`.
std::optional<RootForm> provenForm(const Polynomial& p, const Surd& x, const std::string& shown);

// "(3+√5)/2 ≈ 2.61803398874989484820458683437", "1/4 = 0.25", "2", "≈ 1.32471795724474602596090885448";
// empty when nothing is known.
std::string rootTooltip(const RootForm& form);

} // namespace calvenor
