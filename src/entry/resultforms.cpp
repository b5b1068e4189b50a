// SPDX-License-Identifier: GPL-3.0-or-later
#include "entry/resultforms.hpp"

#include "exact/numbertext.hpp"

namespace calvenor {

std::string rootTooltip(const RootForm& form) {
    if (form.exact.empty()) return form.precise.empty() ? std::string() : "≈ " + form.precise;
    if (form.precise.empty() || form.precise == form.exact) return form.exact;
    return form.exact + (form.preciseIsExact ? " = " : " ≈ ") + form.precise;
}

// Emptying m_shown alone makes current() refuse every result; the rest is dropped with it.
void ResultForms::clear() {
    m_shown.clear();
    m_forms.clear();
    m_complex.clear();
    m_precise = nullptr;
}

void ResultForms::set(std::vector<std::string> shown, std::vector<RootForm> forms, PreciseResults precise,
                      std::vector<std::string> complexValues) {
    // Gives the three vectors one length, so an index checked against m_shown is valid in all of
    // them.
    forms.resize(shown.size());
    complexValues.resize(shown.size());
    m_shown = std::move(shown);
    m_forms = std::move(forms);
    m_complex = std::move(complexValues);
    m_precise = std::move(precise);
}

bool ResultForms::current(int result, const std::string& text) const {
    const auto i = static_cast<std::size_t>(result);
    // The range tests must precede the indexing: a negative result has wrapped to a huge `i`.
    // Comparing texts is what rejects a form once its field has changed.
    return result >= 0 && i < m_shown.size() && m_shown[i] == text && !text.empty() &&
           (text != complexRootText || !m_complex[i].empty());
}

// The first result lacking a 30-digit value fills in all of them. m_precise is then dropped, so it
// runs at most once per set(), even if it yields nothing for this result.
RootForm ResultForms::form(int result, const std::string& text) {
    if (!current(result, text)) return {};
    RootForm& f = m_forms[static_cast<std::size_t>(result)];
    if (f.precise.empty() && m_precise) {
        const std::vector<std::string> precise = m_precise();
        m_precise = nullptr;
        for (std::size_t i = 0; i < m_forms.size() && i < precise.size(); ++i)
            if (m_forms[i].precise.empty() && precise[i] != complexRootText &&
                (m_shown[i] != complexRootText || !m_complex[i].empty()))
                m_forms[i].precise = precise[i];
    }
    // `f` refers into m_forms, so it already holds a value filled in by the loop.
    return f;
}

// Unlike form(), never triggers the 30-digit computation.
std::string ResultForms::exact(int result, const std::string& text) const {
    return current(result, text) ? m_forms[static_cast<std::size_t>(result)].exact : std::string();
}

std::string ResultForms::complexValue(int result, const std::string& text) const {
    return current(result, text) ? m_complex[static_cast<std::size_t>(result)] : std::string();
}

std::string allResultsLine(const std::vector<std::string>& results) {
    std::string line;
    for (std::size_t i = 0; i < results.size(); ++i) {
        if (i) line += ';';
        line += "X" + std::to_string(i + 1) + "=" + results[i];
    }
    return line;
}

} // namespace calvenor
