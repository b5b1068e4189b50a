// SPDX-License-Identifier: GPL-3.0-or-later
#include "exact/provenform.hpp"

#include "exact/numbertext.hpp"
#include "exact/rootvalue.hpp"

namespace calvenor {

// Attaches an exact form to a root only after exact checks pass, storing its text and 30-digit
// value once.
ProvenForm::ProvenForm(std::shared_ptr<const ExactNumber> number, RootDigits precise, bool preciseIsExact)
    : m_number(std::move(number))
    , m_text(m_number->text())
    , m_precise(std::move(precise))
    , m_preciseIsExact(preciseIsExact) {}

bool proveForm(RootValue& root, const Polynomial& p, std::shared_ptr<const ExactNumber> x) {
    if (root.empty() || !x || !x->simplified() || !x->isRootOf(p)) return false;
    // Solving p is not enough, since p can have other roots; matching the shown digits ties x to
    // this one.
    if (!sameNumber(x->round(root.shownDigits()), root.digits())) return false;
    RootDigits precise = x->round(preciseDigits);
    // Must precede the next statement, which moves both x and precise away.
    const bool exact = x->equals(precise);
    root.m_form = std::shared_ptr<const ProvenForm>(new ProvenForm(std::move(x), std::move(precise), exact));
    return true;
}

} // namespace calvenor
