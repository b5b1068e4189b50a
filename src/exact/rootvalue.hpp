// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A root as a value: what a solver found, certified, with what is proven about it. Texts are made from
// it at the edge, once.

#include "exact/numbertext.hpp"
#include "exact/provenform.hpp"
#include "exact/rootdigits.hpp"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace calvenor {

class RootValue {
public:
    // The root certified afresh to `digits` significant digits (a real root in its isolating interval,
    // each part of a non-real one): correctly rounded, the same number whatever digits it was asked at.
    using Refine = std::function<RootDigits(int digits)>;

    // No root: the field stays empty.
    RootValue() = default;
    // `shown`: the root correctly rounded to `digits` significant digits, as its field shows it (15);
    // `refine`: how to get it to others.
    RootValue(RootDigits shown, Refine refine, int digits = significantDigits);

    bool empty() const { return !m_shown.has_value(); }
    bool isReal() const { return m_shown && std::holds_alternative<Decimal>(*m_shown); }
    const RootDigits& digits() const { return *m_shown; }
    int shownDigits() const { return m_digits; }

    // What the field shows: the number text of a real root, "虚根" for a non-real one, "" for none.
    std::string text() const;
    // The number text, complex for a non-real root ("-0.5+0.866025403784439i"); "" for none.
    std::string valueText() const;
    // The nearest double of a real root (±infinity beyond the double range); none otherwise.
    std::optional<double> realValue() const;

    // The root to `digits` significant digits; the form's own value where one is proven at 30.
    RootDigits refined(int digits) const;

    // The proven exact form, or null.
    const ProvenForm* form() const { return m_form.get(); }

private:
    friend bool proveForm(RootValue& root, const Polynomial& p, std::shared_ptr<const ExactNumber> x);

    std::optional<RootDigits> m_shown;
    Refine m_refine;
    int m_digits = significantDigits;
    std::shared_ptr<const ProvenForm> m_form;
};

// The root of p that `interval` isolates, certified to `digits` significant digits and refined the same way
// (certifyRoot); `estimate` is where the search starts.
RootValue certifiedRoot(const Polynomial& p, const RootInterval& interval, const std::optional<Rational>& estimate,
                        int digits);
// The rational root x, rounded to `digits` significant digits.
RootValue rationalValue(const Rational& x, int digits);
// A non-real pair, the root with positive imaginary part first: `upper` certifies it at any digits.
std::array<RootValue, 2> complexPair(std::function<ComplexDecimal(int digits)> upper, int digits);

} // namespace calvenor
