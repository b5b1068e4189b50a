// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the result fields of one Enter offer besides their texts: each root's exact form, its value to 30
// digits and, for a "虚根" field, the complex root it stands for; all made from the roots themselves.

#include "exact/rootvalue.hpp"

#include <optional>
#include <string>
#include <vector>

namespace calvenor {

// What a root's field offers besides its text: its exact form (empty when none is proven) and its
// value to 30 significant digits (empty until known); `preciseIsExact`: that value is the root itself.
struct RootForm {
    std::string exact;
    std::string precise;
    bool preciseIsExact = false;
};

// "(3+√5)/2 ≈ 2.61803398874989484820458683437", "1/4 = 0.25", "2", "≈ 1.32471795724474602596090885448";
// empty when nothing is known.
std::string rootTooltip(const RootForm& form);

// The roots of one Enter, in the fields' order (none after load and AC), for the result fields'
// tooltips, accessible descriptions and copy actions. The 30-digit value of a root without an exact
// form is worked out the first time it is asked for.
class ResultForms {
public:
    ResultForms() = default;
    explicit ResultForms(std::vector<RootValue> roots);

    int size() const { return static_cast<int>(m_roots.size()); }
    // The field texts ("2", "虚根", "" for none).
    std::string text(int result) const;
    std::vector<std::string> texts() const;

    // Result `result`'s form with its 30-digit value; empty for a result that is not there.
    RootForm form(int result);
    // Its tooltip (rootTooltip), its exact form text (empty where none).
    std::string tooltip(int result) { return rootTooltip(form(result)); }
    std::string exact(int result) const;
    // What 复制精确值 copies: the exact form, or where none is proven the value to 30 digits (the complex
    // root behind a "虚根"); empty for a result that is not there.
    std::string exactCopy(int result);
    // The complex root a "虚根" field stands for, to 15 digits; empty for the other fields.
    std::string complexValue(int result) const;

private:
    const RootValue* root(int result) const;

    std::vector<RootValue> m_roots;
    std::vector<std::optional<std::string>> m_precise;
};

// "X1=2.61803398874989;X2=0.381966011250105": every result field's text in one line.
std::string allResultsLine(const std::vector<std::string>& results);

} // namespace calvenor
