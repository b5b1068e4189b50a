// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <initializer_list>
#include <string>

namespace calvenor::fuzz {

// A fault in what a solver shows: print it with the coefficients and stop.
[[noreturn]] void reportSolverFault(const char* solver, std::initializer_list<std::string> coefficients,
                                    std::initializer_list<std::string> shown, const std::string& why);

} // namespace calvenor::fuzz
