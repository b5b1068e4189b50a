// SPDX-License-Identifier: GPL-3.0-or-later
// The quadratic solver on random keypad texts: it finishes, and every case and root it shows is proved
// right by the exact checker (no "inf", "nan" or overflow text can pass it).
#include "fuzz_solvers.hpp"
#include "keypadinput.hpp"
#include "quadratic/quadraticsolver.hpp"
#include "support/rootcheck.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto t = calvenor::fuzz::keypadTexts(data, size, 3);
    const calvenor::QuadraticSolution s = calvenor::solveQuadratic(t[0], t[1], t[2]);
    if (const std::string why = calvenor::check::checkQuadratic(t[0], t[1], t[2], s); !why.empty())
        calvenor::fuzz::reportSolverFault("solveQuadratic", {t[0], t[1], t[2]}, {s.roots[0].text(), s.roots[1].text()}, why);
    return 0;
}
