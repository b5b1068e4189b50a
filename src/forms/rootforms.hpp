// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A root's exact form, claimed only once it is proven.

#include "entry/resultforms.hpp"
#include "exact/surd.hpp"

#include <optional>
#include <string>

namespace calvenor {

// The form of root x of p when proven: x is a root of p, x is simplified, and x rounds to `shown`.
std::optional<RootForm> provenForm(const Polynomial& p, const Surd& x, const std::string& shown);

} // namespace calvenor
