// SPDX-License-Identifier: GPL-3.0-or-later
// The cubic solver on random keypad texts: it finishes, and every case and root it shows is proved
// right by the exact checker (no "inf", "nan" or overflow text can pass it).
#include "cubic/cubicsolver.hpp"
#include "fuzz_solvers.hpp"
#include "keypadinput.hpp"
#include "support/rootcheck.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto t = calvenor::fuzz::keypadTexts(data, size, 4);
    const calvenor::CubicSolution s = calvenor::solveCubic(t[0], t[1], t[2], t[3]);
    if (const std::string why = calvenor::check::checkCubic(t[0], t[1], t[2], t[3], s); !why.empty())
        calvenor::fuzz::reportSolverFault("solveCubic", {t[0], t[1], t[2], t[3]}, {s.roots[0].text(), s.roots[1].text(), s.roots[2].text()}, why);
    return 0;
}
