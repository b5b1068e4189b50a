// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The closed forms of a cubic's roots that are not quadratic surds: nested cube roots ∛(u ± v√m) with
// their sums, and the trigonometric form (n + c·√m·cos φ)/s; their texts, exact root test and rounding.

#include "exact/polynomial.hpp"
#include "exact/provenform.hpp"
#include "exact/rootdigits.hpp"
#include "exact/surd.hpp"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace calvenor {

// Longest form text, in characters (code points), that is still shown: a longer one is no use to a reader.
inline constexpr std::size_t maxFormLength = 160;

// ∛(u + v·√m), the real cube root: m = 1 and v = 0 for ∛u; otherwise m >= 2 square-free, u > 0, v != 0.
// The content gcd(u, v) (u for ∛u) is cube-free.
struct CubeRadicand {
    BigInt u;
    BigInt v;
    BigInt m{1};

    bool operator==(const CubeRadicand&) const = default;
};

// (constant + Σ coefficient·∛radicand)/den, times √3 when `rootThree`; den > 0, in lowest terms.
struct RadicalSum {
    struct Term {
        BigInt coefficient;
        CubeRadicand radicand;
    };
    BigInt constant;
    std::vector<Term> terms;
    BigInt den{1};
    bool rootThree = false;
};

// re + imSign·im·i: a real root for imSign = 0; otherwise im > 0 and imSign is ±1.
struct RadicalForm {
    RadicalSum re;
    RadicalSum im;
    int imSign = 0;
    // Every radicand proven free of squares (the √m) and cubes (the contents).
    bool simplified = true;
};

// The angle of the cosine: φ = (π·piMultiple) for a rational multiple of π in [0, π/2]; otherwise, with
// θ = arccos(cosine), φ = θ/3 (branch 0), (θ + 2π)/3 (branch 1) or (2π − θ)/3 (branch 2).
struct CosineAngle {
    std::optional<Rational> piMultiple;
    Surd cosine;
    int branch = 0;
};

// (constant + coefficient·√radicand·cos φ)/den: den > 0, in lowest terms, radicand square-free.
struct TrigForm {
    BigInt constant;
    BigInt coefficient;
    BigInt radicand{1};
    CosineAngle angle;
    BigInt den{1};
    bool simplified = true;
};

using CubicForm = std::variant<RadicalForm, TrigForm>;

// "-(∛(108+12√93)+∛(108-12√93))/6", "∛2", "(-3+∛(216+3√4809)+∛(216-3√4809))/6",
// "(∛(108+12√93)+∛(108-12√93))/12+√3(∛(108+12√93)-∛(108-12√93))/12i", "-2cos(π/9)",
// "(1-2√7·cos(arccos(√7/14)/3))/3": a form without an integer part has its minus in front ("-√2/2",
// "-(…)/6", "-2cos(π/9)"); with one, the minus goes with its term inside the brackets.
std::string formText(const CubicForm& form);
// Characters (code points) of a UTF-8 text.
std::size_t textLength(const std::string& text);
// formText(form) has at most maxFormLength characters; decided without writing it where one of its
// integers alone is too long.
bool withinFormLength(const CubicForm& form);

// p(x) = 0, decided exactly: the form's value is a polynomial in one cube root (or cosine) g of degree at
// most 2 over Q(√m), reduced by g's cubic relation (g³ = ∛'s radicand, 4·cos³φ − 3·cos φ = cos 3φ);
// a non-real one is tested through the real root it implies and the pair's product. A zero result
// proves the root; anything else claims nothing.
bool isRootOf(const Polynomial& p, const CubicForm& form);

// The form's value rounded to each of `digits` significant digits (each part of a non-real one: a
// ComplexDecimal), from one evaluation at 256, 1024 or 4096 bits with a running error bound; nullopt where
// even the last cannot decide every rounding (or the value is not known to be non-zero).
std::optional<std::vector<RootDigits>> roundForm(const CubicForm& form, std::span<const int> digits);

// The form as a number proveForm can prove. Its rounding is roundForm's (`known` where already worked
// out; otherwise at 15 and 30 digits with whatever is asked, from one evaluation, kept); where that
// cannot decide (a value within about 2^-4000 of a rounding boundary), `fallback`'s, the certified root
// the form was shown to be.
std::shared_ptr<const ExactNumber> exactNumber(CubicForm form, std::function<RootDigits(int)> fallback,
                                               std::map<int, RootDigits> known = {});

} // namespace calvenor
