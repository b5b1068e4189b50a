// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a result field offers besides its text: a root's exact form and its value to 30 digits.

#include <functional>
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

// The exact forms of the results an Enter showed, for the result fields' tooltips, accessible
// descriptions and copy actions. The 30-digit values of roots without an exact form are worked out
// the first time one is asked for.
class ResultForms {
public:
    // The results to 30 significant digits, in the fields' order.
    using PreciseResults = std::function<std::vector<std::string>()>;

    void clear();
    // After an Enter: the result texts shown, their forms (an empty one where none is proven), how to
    // get the results to 30 digits and, for fields that show "虚根", the complex roots they stand for (to
    // 15 digits; empty for the other fields).
    void set(std::vector<std::string> shown, std::vector<RootForm> forms, PreciseResults precise,
             std::vector<std::string> complexValues = {});

    // Result field `result` now showing `text`: its form with its 30-digit value; empty for "虚根"
    // without a complex value, for an empty field and for a text that is no longer the one the Enter
    // showed.
    RootForm form(int result, const std::string& text);
    // Its tooltip (rootTooltip) and exact form (empty where none).
    std::string tooltip(int result, const std::string& text) { return rootTooltip(form(result, text)); }
    std::string exact(int result, const std::string& text) const;
    // The complex root a "虚根" field stands for, to 15 digits; empty for the other fields.
    std::string complexValue(int result, const std::string& text) const;

private:
    bool current(int result, const std::string& text) const;

    std::vector<std::string> m_shown;
    std::vector<RootForm> m_forms;
    std::vector<std::string> m_complex;
    PreciseResults m_precise;
};

// "X1=2.61803398874989;X2=0.381966011250105": every result field's text in one line.
std::string allResultsLine(const std::vector<std::string>& results);

} // namespace calvenor
