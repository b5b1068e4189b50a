// SPDX-License-Identifier: GPL-3.0-or-later
#include "entry/resultforms.hpp"

namespace calvenor {

std::string rootTooltip(const RootForm& form) {
    if (form.exact.empty()) return form.precise.empty() ? std::string() : "≈ " + form.precise;
    // An integer such as 2 has the same text in both members, so it is shown once, not as "2 = 2".
    if (form.precise.empty() || form.precise == form.exact) return form.exact;
    return form.exact + (form.preciseIsExact ? " = " : " ≈ ") + form.precise;
}

// The cache gets one empty slot per root. Its size is read from m_roots, not the moved-from
// parameter, so m_roots must stay declared before m_precise.
ResultForms::ResultForms(std::vector<RootValue> roots)
    : m_roots(std::move(roots))
    , m_precise(m_roots.size()) {}

const RootValue* ResultForms::root(int result) const {
    const auto i = static_cast<std::size_t>(result);
    // An empty root counts as absent, so callers need only one null test.
    return result >= 0 && i < m_roots.size() && !m_roots[i].empty() ? &m_roots[i] : nullptr;
}

std::string ResultForms::text(int result) const {
    const RootValue* r = root(result);
    return r ? r->text() : std::string();
}

std::vector<std::string> ResultForms::texts() const {
    std::vector<std::string> out;
    // Empty roots keep their place, so that positions still match the field numbers.
    for (const RootValue& r : m_roots)
        out.push_back(r.text());
    return out;
}

RootForm ResultForms::form(int result) {
    const RootValue* r = root(result);
    if (!r) return {};
    if (const ProvenForm* f = r->form()) return {f->text(), f->preciseText(), f->preciseIsExact()};
    // A reference, so the computed text stays in the cache for later calls; this is why form() is
    // not const.
    std::optional<std::string>& precise = m_precise[static_cast<std::size_t>(result)];
    if (!precise) precise = numberText(r->refined(preciseDigits));
    return {std::string(), *precise, false};
}

std::string ResultForms::exact(int result) const {
    const RootValue* r = root(result);
    return r && r->form() ? r->form()->text() : std::string();
}

std::string ResultForms::exactCopy(int result) {
    RootForm f = form(result);
    // Moving is harmless to the cache, as f holds its own copies.
    return f.exact.empty() ? std::move(f.precise) : std::move(f.exact);
}

std::string ResultForms::complexValue(int result) const {
    const RootValue* r = root(result);
    return r && !r->isReal() ? r->valueText() : std::string();
}

std::string allResultsLine(const std::vector<std::string>& results) {
    std::string line;
    for (std::size_t i = 0; i < results.size(); ++i) {
        // Results "2" and "" give "X1=2;X2=": an empty one keeps its label.
        if (i) line += ';';
        line += "X" + std::to_string(i + 1) + "=" + results[i];
    }
    return line;
}

} // namespace calvenor
