// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How the working of a solve writes its numbers: exact decimals in full, fractions in lowest terms,
// surds as the exact forms write them, polynomials in X, and the brackets a number needs where it is put
// into a formula.

#include "exact/polynomial.hpp"
#include "exact/rootvalue.hpp"
#include "exact/surd.hpp"

#include <string>
#include <string_view>

namespace calvenor {

// n · 10^−power, every digit written out: "-0.0025", "1500", "3".
std::string decimalWritten(const BigInt& n, long power);
// x in lowest terms: "3", "-7/2".
std::string fractionWritten(const Rational& x);
// √(n · 10^−2·power) for n >= 0, its square factor taken out: "1", "√5", "2√3", "√29/10", "0.5" (n < 0
// gives the same of −n with "i": "√3i", "2i", "√3i/5").
std::string rootWritten(const BigInt& n, long power);

// What follows a root's name in the working: its proven form, then "=" or "≈" its value as its field shows
// it (a "虚根"'s complex value): "=(3+√5)/2≈2.61803398874989", "=2", "=1/2=0.5", "≈1.32471795724475".
std::string rootEnding(const RootValue& root);

// The numbers of a typed equation from those of its primitive polynomial: a quantity of degree k in the
// coefficients (A = b² − 3ac has degree 2) is the primitive one times (content / 10^scale)^k.
class TypedScale {
public:
    // `coefficients · 10^−scale` are the typed ones, `primitive` their primitive part.
    TypedScale(const Polynomial& coefficients, long scale, const Polynomial& primitive);

    // n of the primitive polynomial as the typed quantity of that degree, written in full.
    std::string decimal(const BigInt& n, int degree) const;
    // √ of such a quantity (n >= 0, or n < 0 for an imaginary one): rootWritten.
    std::string root(const BigInt& n, int degree) const;
    // A polynomial of the primitive one's factors as the typed factor (each coefficient of degree 1).
    std::string polynomial(const Polynomial& q) const;
    // num/den of the primitive polynomial as the typed quantity of that degree.
    Rational fraction(const BigInt& num, const BigInt& den, int degree) const;
    // (p + q·√r)/s of the primitive polynomial as the typed quantity of that degree.
    Surd surd(BigInt p, BigInt q, BigInt r, BigInt s, int degree, bool simplified) const;

private:
    // n · content^degree and the power of ten it is divided by.
    BigInt scaled(const BigInt& n, int degree) const;

    BigInt m_content;
    long m_scale;
};

// p(X) with the coefficients p[k] · 10^−power, leading first: "X³-6X²+11X-6", "0.5X²-X", "-2X".
std::string polynomialWritten(const Polynomial& p, long power);
// The factor v·X − u of the root u/v in lowest terms, bracketed where it multiplies: "(X-1)", "(2X+3)", "X".
std::string linearFactorWritten(const Rational& root);

// A number put into a product: bracketed when it is negative ("(-2)").
std::string factor(std::string_view number);
// A number raised to a power: bracketed unless it is a non-negative integer ("(-3)²", "(0.5)²", "(3/2)²").
std::string base(std::string_view number);
// The radicand of √ or ∛: a non-negative integer as it stands, anything else bracketed ("√3", "∛(-27)",
// "√(0.75)", "∛(54+6√93)").
std::string radicand(std::string_view number);
// A number added after "+": bracketed when it is negative ("+(-2)").
std::string term(std::string_view number);

} // namespace calvenor
