// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/corpusfile.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace corpus {

// A single malformed line discards the equations already gathered, so a caller gets the whole file
// or nothing.
std::optional<std::vector<Equation>> readFile(const std::string& path, std::string* error) {
    const auto fail = [error](std::string why) -> std::optional<std::vector<Equation>> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    std::ifstream in(path);
    if (!in) return fail("cannot read " + path);
    std::vector<Equation> out;
    std::string text;
    // The count advances in the loop header, so skipped blank and comment lines still count and
    // reported numbers match the file.
    for (int line = 1; std::getline(in, text); ++line) {
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (text.empty() || text[0] == '#') continue;
        std::vector<std::string> fields;
        std::istringstream s(text);
        // Two tabs in a row yield an empty field.
        for (std::string f; std::getline(s, f, '\t');)
            fields.push_back(f);
        const auto bar = std::find(fields.begin(), fields.end(), "|");
        if (fields.size() < 3 || bar == fields.end())
            return fail(path + " line " + std::to_string(line) + " is malformed");
        // The first "|" splits the row: fields Q, two, 1, -3, 2, |, 1, 2 give coefficients 1, -3,
        // 2 and expected 1, 2.
        out.push_back({line, fields[0], fields[1], {fields.begin() + 2, bar}, {bar + 1, fields.end()}});
    }
    return out;
}

} // namespace corpus
