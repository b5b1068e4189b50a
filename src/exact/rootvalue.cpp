// SPDX-License-Identifier: GPL-3.0-or-later
#include "exact/rootvalue.hpp"

#include "exact/certify.hpp"
#include "exact/numbertext.hpp"

namespace calvenor {

// Holds a root as its displayed rounding together with a function that recomputes it to other
// digit counts. The factories below build both at once and capture copies of what the
// recomputation needs.
RootValue::RootValue(RootDigits shown, Refine refine, int digits)
    : m_shown(std::move(shown))
    , m_refine(std::move(refine))
    , m_digits(digits) {}

std::string RootValue::text() const {
    if (empty()) return {};
    return isReal() ? numberText(*m_shown) : std::string(complexRootText);
}

std::string RootValue::valueText() const {
    return empty() ? std::string() : numberText(*m_shown);
}

std::optional<double> RootValue::realValue() const {
    if (!isReal()) return std::nullopt;
    return nearestDouble(Rational(std::get<Decimal>(*m_shown)));
}

// A proven form answers first at preciseDigits, then the stored rounding, then m_refine; without
// m_refine the stored rounding is returned whatever was asked. The value must hold a root.
RootDigits RootValue::refined(int digits) const {
    if (m_form && digits == preciseDigits) return m_form->precise();
    if (digits == m_digits || !m_refine) return *m_shown;
    return m_refine(digits);
}

RootValue certifiedRoot(const Polynomial& p, const RootInterval& interval, const std::optional<Rational>& estimate,
                        int digits) {
    const Decimal shown = certifyRoot(p, interval.lo, interval.hi, estimate, digits);
    // Refinements start their search from this certified decimal in place of `estimate`.
    const Rational start(shown);
    return {shown, [p, interval, start](int n) -> RootDigits { return certifyRoot(p, interval.lo, interval.hi, start, n); },
            digits};
}

RootValue rationalValue(const Rational& x, int digits) {
    return {roundSignificant(x, digits), [x](int n) -> RootDigits { return roundSignificant(x, n); }, digits};
}

std::array<RootValue, 2> complexPair(std::function<ComplexDecimal(int digits)> upper, int digits) {
    // One evaluation serves both roots, the second being its conjugate.
    const ComplexDecimal z = upper(digits);
    return {RootValue(z, [upper](int n) -> RootDigits { return upper(n); }, digits),
            RootValue(conjugate(z), [upper](int n) -> RootDigits { return conjugate(upper(n)); }, digits)};
}

} // namespace calvenor
