// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Number reading and writing must not follow the C locale, which QApplication sets from the
// environment. Tests that check this run once more with LC_ALL set to a decimal-comma locale and
// CALVENOR_DECIMAL_COMMA=1 (calvenor_decimal_comma_test in tests/CMakeLists.txt).

#include <clocale>
#include <cstdlib>
#include <cstring>

namespace calvenor::test {

// Puts the environment's locale in force, as QApplication does; false when the run asks for a
// decimal-comma locale and does not get one (the locale is not installed).
inline bool useEnvironmentLocale() {
    std::setlocale(LC_ALL, "");
    if (!std::getenv("CALVENOR_DECIMAL_COMMA")) return true;
    return std::strcmp(std::localeconv()->decimal_point, ",") == 0;
}

} // namespace calvenor::test
