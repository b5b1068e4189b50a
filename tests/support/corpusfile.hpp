// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The root corpus tests/data/roots.tsv, read without Qt: per line the kind ("Q" or "C"), the root
// structure, the typed coefficients, "|" and the texts the result fields must show.

#include <optional>
#include <string>
#include <vector>

namespace corpus {

struct Equation {
    int line = 0;
    std::string kind{};
    std::string structure{};
    std::vector<std::string> coefficients{};
    std::vector<std::string> expected{};
};

// Every equation of the file, or nothing when the file cannot be read or a line is malformed
// (`error` says which).
std::optional<std::vector<Equation>> readFile(const std::string& path, std::string* error = nullptr);

} // namespace corpus
