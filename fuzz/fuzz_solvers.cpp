// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz_solvers.hpp"

#include <cstdio>
#include <cstdlib>

namespace calvenor::fuzz {

// Writes one line to stderr with the solver's name, its quoted coefficients, the bracketed fields
// it showed and the reason, then aborts, so a fuzzing or replay run ends at the input that caused
// the fault.
void reportSolverFault(const char* solver, std::initializer_list<std::string> coefficients,
                       std::initializer_list<std::string> shown, const std::string& why) {
    std::fprintf(stderr, "%s(", solver);
    const char* sep = "";
    for (const std::string& c : coefficients) {
        std::fprintf(stderr, "%s\"%s\"", sep, c.c_str());
        sep = ", ";
    }
    std::fprintf(stderr, ") shows");
    for (const std::string& s : shown)
        std::fprintf(stderr, " [%s]", s.c_str());
    std::fprintf(stderr, ": %s\n", why.c_str());
    std::abort();
}

} // namespace calvenor::fuzz
