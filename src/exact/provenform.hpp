// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A root's exact form, which exists only once it is proven.

#include "exact/polynomial.hpp"
#include "exact/rootdigits.hpp"

#include <memory>
#include <string>

namespace calvenor {

// An exact number a form can show: a rational, a real or complex quadratic surd, and whatever other kind
// of closed form a solver builds. A new kind implements this interface (in exact/, or beside its solver);
// proveForm turns it into a ProvenForm, and nothing that shows forms needs to change.
class ExactNumber {
public:
    virtual ~ExactNumber() = default;
    // The form as shown: "5", "-7/2", "(3+√5)/2", "(-1+√3i)/2"; ASCII minus as in number texts.
    virtual std::string text() const = 0;
    // The number correctly rounded to `digits` significant digits (each part, for a non-real number).
    virtual RootDigits round(int digits) const = 0;
    // p(x) = 0, decided exactly.
    virtual bool isRootOf(const Polynomial& p) const = 0;
    // The text is in lowest terms (a radicand proven square-free); an unsimplified number is never shown.
    virtual bool simplified() const = 0;
    // `d` is this number itself, not only an approximation of it.
    virtual bool equals(const RootDigits& d) const = 0;
};

class RootValue;

// A form proven to be its root: built by proveForm alone, so holding one is the right to show it.
class ProvenForm {
public:
    const std::string& text() const { return m_text; }
    // The number to 30 significant digits, and whether that is the number itself ("1/4 = 0.25").
    const RootDigits& precise() const { return m_precise; }
    std::string preciseText() const { return numberText(m_precise); }
    bool preciseIsExact() const { return m_preciseIsExact; }
    // The exact object, for whoever works with it further (the working, another form).
    const ExactNumber& number() const { return *m_number; }

private:
    ProvenForm(std::shared_ptr<const ExactNumber> number, RootDigits precise, bool preciseIsExact);
    friend bool proveForm(RootValue& root, const Polynomial& p, std::shared_ptr<const ExactNumber> x);

    std::shared_ptr<const ExactNumber> m_number;
    std::string m_text;
    RootDigits m_precise;
    bool m_preciseIsExact = false;
};

// Gives `root` the form x when it is proven: x is simplified, a root of p, and rounds to the digits root
// shows (compared as numbers). Returns whether it did; a root keeps no form otherwise.
bool proveForm(RootValue& root, const Polynomial& p, std::shared_ptr<const ExactNumber> x);

} // namespace calvenor
