// SPDX-License-Identifier: GPL-3.0-or-later
#include "exact/certify.hpp"

#include <algorithm>

namespace calvenor {

namespace mp = boost::multiprecision;

Approx toApprox(const BigInt& x) {
    return Approx(x);
}

Approx toApprox(const Rational& x) {
    return toApprox(x.num) / toApprox(x.den);
}

std::optional<Rational> toRational(const Approx& x) {
    if (!mp::isfinite(x)) return std::nullopt;
    if (x == 0) return Rational(0);
    int e = 0;
    const Approx m = mp::ldexp(mp::frexp(x, &e), 64);
    BigInt i = m.convert_to<BigInt>();
    const unsigned zeros = mp::lsb(mp::abs(i));
    i >>= zeros;
    const long shift = static_cast<long>(e) - 64 + static_cast<long>(zeros);
    if (shift >= 0) return Rational(i << shift);
    return Rational(std::move(i), BigInt(1) << -shift);
}

namespace {

// p(-x)
Polynomial reflect(const Polynomial& p) {
    Polynomial q = p;
    const std::size_t n = p.size() - 1;
    for (std::size_t i = 0; i < p.size(); ++i)
        if ((n - i) % 2 == 1) q[i] = -q[i];
    return q;
}

BigInt largestMagnitude(const Polynomial& p, std::size_t from, std::size_t to) {
    BigInt m = 0;
    for (std::size_t i = from; i < to; ++i)
        m = std::max(m, BigInt(mp::abs(p[i])));
    return m;
}

// Every root r has |r| < upperRootBound(p) (Cauchy's bound).
Rational upperRootBound(const Polynomial& p) {
    const BigInt lead = mp::abs(p.front());
    return Rational(lead + largestMagnitude(p, 1, p.size()), lead);
}

// Every root r has |r| > lowerRootBound(p); p(0) != 0.
Rational lowerRootBound(const Polynomial& p) {
    const BigInt last = mp::abs(p.back());
    return Rational(last, last + largestMagnitude(p, 0, p.size() - 1));
}

Rational halfTimesPowerOfTen(BigInt twice, long e) {
    if (e >= 0) return Rational(twice * powerOfTen(e), 2);
    return Rational(std::move(twice), 2 * powerOfTen(-e));
}

// The numbers that round to the positive decimal t of `digits` digits: [lowerEnd(t), upperEnd(t)),
// ties going away from zero.
class Grid {
public:
    explicit Grid(int digits)
        : m_low(powerOfTen(digits - 1))
        , m_high(m_low * 10) {}

    Rational lowerEnd(const Decimal& t) const {
        if (t.mantissa == m_low) // the step below a power of ten is a tenth of the one above
            return halfTimesPowerOfTen(20 * t.mantissa - 1, t.exponent - 1);
        return halfTimesPowerOfTen(2 * t.mantissa - 1, t.exponent);
    }
    Rational upperEnd(const Decimal& t) const { return halfTimesPowerOfTen(2 * t.mantissa + 1, t.exponent); }

    Decimal next(const Decimal& t) const {
        if (t.mantissa + 1 == m_high) return {m_low, t.exponent + 1};
        return {t.mantissa + 1, t.exponent};
    }
    Decimal previous(const Decimal& t) const {
        if (t.mantissa == m_low) return {m_high - 1, t.exponent - 1};
        return {t.mantissa - 1, t.exponent};
    }

    static bool less(const Decimal& x, const Decimal& y) {
        return x.exponent != y.exponent ? x.exponent < y.exponent : x.mantissa < y.mantissa;
    }

private:
    BigInt m_low;
    BigInt m_high;
};

Rational sum(const Rational& x, const Rational& y) {
    if (x.den == y.den) return Rational(x.num + y.num, x.den);
    return Rational(x.num * y.den + y.num * x.den, x.den * y.den);
}

// A point strictly inside (lo, hi), 0 < lo < hi: halves the interval's logarithm while it spans more
// than a factor of 4, otherwise the interval itself.
Rational bisectionPoint(const Rational& lo, const Rational& hi) {
    if (compare(hi, Rational(4 * lo.num, lo.den)) > 0) {
        if (auto g = toRational(mp::sqrt(toApprox(lo) * toApprox(hi))); g && lo < *g && *g < hi) return *g;
    }
    Rational s = sum(lo, hi);
    s.den *= 2;
    return s;
}

// The Newton step from x, where p·den^n is value, rounded to the grid; nullopt if it leaves x > 0.
std::optional<Decimal> newtonStep(const Polynomial& dp, const Rational& x, const BigInt& value, int digits) {
    const BigInt slope = scaledValue(dp, x); // p'(x) · den^(n-1)
    if (slope == 0) return std::nullopt;
    const Rational next(x.num * slope - value, x.den * slope);
    if (sign(next) <= 0) return std::nullopt;
    return roundSignificant(next, digits);
}

// |to − from| / from for positive decimals.
Approx relativeMove(const Decimal& from, const Decimal& to) {
    const Rational f(from), t(to);
    return mp::abs(toApprox(BigInt(t.num * f.den - f.num * t.den))) / toApprox(BigInt(f.num * t.den));
}

// The positive root in (lo, hi), 0 < lo < hi, where p has the sign signLo just right of lo.
//
// Each round tests a grid decimal t: the signs of p at the ends of t's rounding interval (where they
// lie inside the bracket) either prove that the root rounds to t or show on which side it lies; the
// bracket then shrinks past t and the next t comes from a Newton step off that end, or from bisection
// when Newton leaves the bracket or stops converging.
Decimal certifyPositive(const Polynomial& p, Rational lo, Rational hi, int signLo,
                        const std::optional<Rational>& estimate, int digits, int newtonRounds) {
    std::optional<Polynomial> dp; // made on the first Newton step
    const Grid grid(digits);
    // An estimate outside the bracket starts at the nearer end: near a close pair of roots, that is
    // the separator next to the root.
    std::optional<Decimal> t;
    if (estimate) t = roundSignificant(!(lo < *estimate) ? lo : !(*estimate < hi) ? hi : *estimate, digits);

    bool bisect = false;
    std::optional<Approx> lastMove;
    for (int round = 0;; ++round) {
        // Past newtonRounds only bisection is used, which always ends for a simple root: the bisection
        // point lies in t's rounding interval, so an undecided round keeps only the part of the bracket on
        // one side of it, and the bracket shrinks until it lies within one interval or p vanishes at an
        // interval's end.
        const bool onlyBisection = round >= newtonRounds;
        if (!t || bisect || onlyBisection) t = roundSignificant(bisectionPoint(lo, hi), digits);
        Rational low = grid.lowerEnd(*t), high = grid.upperEnd(*t);
        if (!(low < hi && lo < high)) {
            t = roundSignificant(bisectionPoint(lo, hi), digits);
            low = grid.lowerEnd(*t);
            high = grid.upperEnd(*t);
        }
        const Decimal tried = *t;

        // side: where the root lies, -1 below t's interval, +1 above it, 0 inside.
        int side = 0;
        BigInt value;
        if (lo < low) {
            value = scaledValue(p, low);
            if (value.sign() == 0) return tried; // the root is the midpoint below t, which rounds up to t
            if (value.sign() != signLo) side = -1;
        }
        if (side == 0 && high < hi) {
            value = scaledValue(p, high);
            if (value.sign() == 0) return grid.next(tried);
            if (value.sign() == signLo) side = 1;
        }
        if (side == 0) return tried;
        if (side < 0)
            hi = low;
        else
            lo = high;
        if (onlyBisection) continue;

        if (!dp) dp = derivative(p);
        const std::optional<Decimal> step = newtonStep(*dp, side < 0 ? hi : lo, value, digits);
        const bool ahead = step && (side < 0 ? Grid::less(*step, tried) : Grid::less(tried, *step));
        const bool same = step && !Grid::less(*step, tried) && !Grid::less(tried, *step);
        if (ahead)
            t = *step;
        else
            t = side < 0 ? grid.previous(tried) : grid.next(tried);
        const Approx move = relativeMove(tried, *t);
        bisect = !(ahead || same) || (lastMove && move > *lastMove / 2);
        lastMove = move;
    }
}

} // namespace

Decimal certifyRoot(const Polynomial& p, const std::optional<Rational>& lo, const std::optional<Rational>& hi,
                    const std::optional<Rational>& estimate, int digits, int newtonRounds) {
    const std::size_t n = p.size() - 1;
    // The sign of p just right of lo.
    int signLo = lo ? signAt(p, *lo) : p.front().sign() * (n % 2 == 1 ? -1 : 1);
    std::optional<Rational> from = lo, to = hi;
    bool negative = false;
    if ((!lo || sign(*lo) < 0) && (!hi || sign(*hi) > 0)) {
        const int atZero = p.back().sign();
        if (atZero == 0) return {};
        if (atZero == signLo) {
            from = Rational(0);
            signLo = atZero;
        } else {
            to = Rational(0);
            negative = true;
        }
    } else {
        negative = !lo || sign(*lo) < 0;
    }

    const Polynomial q = negative ? reflect(p) : p;
    if (negative) {
        std::swap(from, to);
        if (from) from = -*from;
        if (to) to = -*to;
        signLo = -signLo;
    }
    Rational lower = lowerRootBound(q), upper = upperRootBound(q);
    if (from && lower < *from) lower = *from;
    if (to && *to < upper) upper = *to;
    std::optional<Rational> start = estimate;
    if (start && negative) start = -*start;

    Decimal root = certifyPositive(q, lower, upper, signLo, start, digits, newtonRounds);
    if (negative) root.mantissa = -root.mantissa;
    return root;
}

} // namespace calvenor
