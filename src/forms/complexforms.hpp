// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exact/complexsurd.hpp"
#include "forms/rootforms.hpp"

#include <optional>
#include <string>

namespace calvenor {

// The form of the non-real root z of p when proven: z is a root of p, simplified, and its parts round
// to `value` (the root's certified complexNumberText at 15 digits). Its `precise` is z to 30 digits.
std::optional<RootForm> provenComplexForm(const Polynomial& p, const ComplexSurd& z, const std::string& value);

} // namespace calvenor
