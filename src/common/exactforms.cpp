// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/exactforms.hpp"

#include "common/numbertext.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <vector>

namespace calvenor {

namespace mp = boost::multiprecision;

namespace {

BigInt gcd3(const BigInt& x, const BigInt& y, const BigInt& z) {
    return mp::gcd(mp::gcd(BigInt(mp::abs(x)), BigInt(mp::abs(y))), BigInt(mp::abs(z)));
}

// ⌊√n⌋ for n >= 0 by Newton's method from a double or 64-bit estimate (Boost's integer square root goes
// bit by bit).
BigInt isqrt(const BigInt& n) {
    if (n < 2) return n;
    BigInt x;
    if (mp::msb(n) < 1000) {
        x = BigInt(std::sqrt(n.convert_to<double>()));
        x += (x >> 50) + 2; // above ⌊√n⌋: the estimate is good to a relative 2^-52
    } else {
        const std::optional<Rational> estimate = toRational(mp::sqrt(toApprox(n)));
        x = estimate ? BigInt(estimate->num / estimate->den) : BigInt(1) << (mp::msb(n) / 2 + 1);
        x += (x >> 60) + 2;
    }
    for (;;) {
        BigInt y = (x + n / x) >> 1;
        if (y >= x) return x;
        x = std::move(y);
    }
}

// √x as an estimate, in double arithmetic where x allows.
Approx sqrtEstimate(const BigInt& x) {
    if (mp::msb(x) < 1000) return Approx(std::sqrt(x.convert_to<double>()));
    return mp::sqrt(toApprox(x));
}

bool isSquare(const BigInt& n, BigInt* root = nullptr) {
    if (n.sign() < 0) return false;
    // Squares are 0, 1, 4 or 9 mod 16.
    const unsigned low = static_cast<unsigned>(mp::integer_modulus(n, 16u));
    if (low != 0 && low != 1 && low != 4 && low != 9) return false;
    BigInt s = isqrt(n);
    const bool square = s * s == n;
    if (root) *root = std::move(s);
    return square;
}

// The sign of α + β·√r, r >= 1.
int signOfSum(const BigInt& alpha, const BigInt& beta, const BigInt& r) {
    const int sa = alpha.sign(), sb = beta.sign();
    if (sb == 0) return sa;
    if (sa == 0 || sa == sb) return sb;
    const int c = BigInt(alpha * alpha).compare(BigInt(beta * beta * r));
    return c > 0 ? sa : c < 0 ? sb : 0;
}

// ⌊(P + Q·√r)/S⌋ for Q != 0, S > 0 and r not a perfect square: Q·√r lies strictly between L and L + 1.
BigInt floorSurd(const BigInt& P, const BigInt& Q, const BigInt& r, const BigInt& S) {
    const BigInt w = isqrt(BigInt(Q * Q * r));
    return floorDiv(Q.sign() > 0 ? BigInt(P + w) : BigInt(P - w - 1), S);
}

// ---- square-free parts of machine integers --------------------------------------------------------

using u64 = std::uint64_t;
__extension__ using u128 = unsigned __int128;

// n⁻¹ mod 2^64 for odd n: n·n ≡ 1 mod 8, and each Newton step doubles the correct bits.
u64 inverseModWord(u64 n) {
    u64 inverse = n;
    for (int i = 0; i < 5; ++i)
        inverse *= 2 - n * inverse;
    return inverse;
}

// Arithmetic modulo an odd n in Montgomery form (x stands for x·2^64 mod n): products without division.
class Montgomery {
public:
    explicit Montgomery(u64 n)
        : m_n(n)
        , m_inverse(inverseModWord(n)) {
        m_one = static_cast<u64>((static_cast<u128>(1) << 64) % n);
    }

    u64 n() const { return m_n; }
    u64 one() const { return m_one; }
    u64 from(u64 x) const { return static_cast<u64>((static_cast<u128>(x % m_n) << 64) % m_n); }
    u64 multiply(u64 x, u64 y) const {
        const u128 t = static_cast<u128>(x) * y;
        const u64 m = static_cast<u64>(t) * m_inverse;
        const u64 high = static_cast<u64>(t >> 64), mn = static_cast<u64>((static_cast<u128>(m) * m_n) >> 64);
        return high >= mn ? high - mn : high - mn + m_n;
    }
    u64 add(u64 x, u64 y) const { return x >= m_n - y ? x - (m_n - y) : x + y; }
    u64 power(u64 x, u64 e) const {
        u64 r = m_one;
        for (; e; e >>= 1, x = multiply(x, x))
            if (e & 1) r = multiply(r, x);
        return r;
    }

private:
    u64 m_n;
    u64 m_inverse = 0;
    u64 m_one = 0;
};

// Miller–Rabin with the first twelve prime bases: exact for every 64-bit n.
bool isPrime64(u64 n) {
    if (n < 2) return false;
    static constexpr u64 bases[] = {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37};
    for (u64 b : bases)
        if (n % b == 0) return n == b;
    u64 d = n - 1;
    int s = 0;
    while ((d & 1) == 0) {
        d >>= 1;
        ++s;
    }
    const Montgomery mod(n);
    const u64 one = mod.one(), minusOne = n - one;
    for (u64 b : bases) {
        u64 x = mod.power(mod.from(b), d);
        if (x == one || x == minusOne) continue;
        bool composite = true;
        for (int i = 1; i < s && composite; ++i) {
            x = mod.multiply(x, x);
            if (x == minusOne) composite = false;
        }
        if (composite) return false;
    }
    return true;
}

u64 isqrt64(u64 n) {
    u64 r = static_cast<u64>(std::sqrt(static_cast<double>(n)));
    while (r > 0 && static_cast<u128>(r) * r > n)
        --r;
    while (static_cast<u128>(r + 1) * (r + 1) <= n)
        ++r;
    return r;
}

// A proper factor of the odd composite n by Brent's variant of Pollard's rho (in Montgomery form, where
// x ↦ x² + c is as good a map), or 0 once `budget` steps are spent.
u64 rhoFactor(u64 n, long& budget) {
    const Montgomery mod(n);
    for (u64 c = 1; budget > 0; ++c) {
        const auto f = [&](u64 x) { return mod.add(mod.multiply(x, x), c); };
        u64 y = mod.from(2), x = y, ys = y, q = mod.one(), g = 1;
        for (u64 r = 1; g == 1 && budget > 0; r <<= 1) {
            x = y;
            for (u64 i = 0; i < r; ++i)
                y = f(y);
            for (u64 k = 0; k < r && g == 1; k += 128) {
                ys = y;
                for (u64 i = 0; i < std::min<u64>(128, r - k); ++i) {
                    y = f(y);
                    q = mod.multiply(q, x > y ? x - y : y - x);
                }
                g = std::gcd(q, n);
                budget -= 128;
            }
            budget -= static_cast<long>(r);
        }
        if (g == n) {
            do {
                ys = f(ys);
                g = std::gcd(x > ys ? x - ys : ys - x, n);
            } while (g == 1);
        }
        if (g != n && g != 1) return g;
    }
    return 0;
}

// Appends the prime factors of n (no prime factor below 2^16) to `out`; false when the budget ran out.
bool factor64(u64 n, std::vector<u64>& out, long& budget) {
    if (n == 1) return true;
    if (isPrime64(n)) {
        out.push_back(n);
        return true;
    }
    if (const u64 r = isqrt64(n); r * r == n) return factor64(r, out, budget) && factor64(r, out, budget);
    const u64 d = rhoFactor(n, budget);
    return d != 0 && factor64(d, out, budget) && factor64(n / d, out, budget);
}

constexpr u64 trialBound = 65536;
// Numbers of 512 bits or more are divided by the primes up to here only.
constexpr u64 longTrialBound = 4096;

const std::vector<u64>& smallPrimes() {
    static const std::vector<u64> primes = [] {
        std::vector<bool> composite(trialBound, false);
        std::vector<u64> out;
        for (u64 i = 2; i < trialBound; ++i) {
            if (composite[i]) continue;
            out.push_back(i);
            for (u64 j = i * i; j < trialBound; j += i)
                composite[j] = true;
        }
        return out;
    }();
    return primes;
}

// For each small prime p: p⁻¹ mod 2^64 and ⌊(2^64 − 1)/p⌋. An m is a multiple of odd p exactly when
// m·p⁻¹ mod 2^64 is at most the bound, and then that product is m/p: no division.
struct ExactDivisor {
    u64 inverse;
    u64 bound;
};

const std::vector<ExactDivisor>& exactDivisors() {
    static const std::vector<ExactDivisor> divisors = [] {
        std::vector<ExactDivisor> out;
        for (u64 p : smallPrimes())
            out.push_back({p == 2 ? 0 : inverseModWord(p), UINT64_MAX / p});
        return out;
    }();
    return divisors;
}

// Products of consecutive small primes, each below 2^64, and the index of each one's first prime: one
// long division per product instead of one per prime.
struct PrimeGroups {
    std::vector<u64> products;
    std::vector<std::size_t> first;
};

const PrimeGroups& primeGroups() {
    static const PrimeGroups groups = [] {
        PrimeGroups g;
        const auto& primes = smallPrimes();
        for (std::size_t i = 0; i < primes.size();) {
            g.first.push_back(i);
            u64 product = primes[i++];
            while (i < primes.size() && product <= UINT64_MAX / primes[i])
                product *= primes[i++];
            g.products.push_back(product);
        }
        g.first.push_back(primes.size());
        return g;
    }();
    return groups;
}

// prime^e goes into the split: its square part into the root, an odd power's last prime into the radicand.
void addPrimePower(SquareFreeSplit& out, u64 prime, std::size_t e) {
    for (std::size_t i = 0; i < e / 2; ++i)
        out.root *= prime;
    if (e % 2) out.radicand *= prime;
}

void divideOut(BigInt& m, u64 prime, SquareFreeSplit& out) {
    std::size_t e = 0;
    while (mp::integer_modulus(m, prime) == 0) {
        m /= prime;
        ++e;
    }
    addPrimePower(out, prime, e);
}

// The machine-integer end of the split: m has no prime factor below primes[from].
void splitSmall(u64 m, std::size_t from, SquareFreeSplit& out) {
    const auto& primes = smallPrimes();
    const auto finish = [&](u64 rest) { // rest has at most two prime factors
        const u64 r = isqrt64(rest);
        if (r * r == rest)
            out.root *= r;
        else
            out.radicand *= rest;
        out.proven = true;
    };
    const auto& divisors = exactDivisors();
    for (std::size_t i = from; i < primes.size(); ++i) {
        const u64 pr = primes[i];
        if (static_cast<u128>(pr) * pr * pr > m) return finish(m);
        std::size_t e = 0;
        if (pr == 2) {
            for (; m % 2 == 0; m /= 2)
                ++e;
        } else {
            const ExactDivisor& d = divisors[i];
            for (u64 q = m * d.inverse; q <= d.bound; q = m * d.inverse) {
                m = q;
                ++e;
            }
        }
        addPrimePower(out, pr, e);
    }
    if (static_cast<u128>(trialBound) * trialBound * trialBound > m) return finish(m);
    std::vector<u64> factors;
    long budget = 1L << 18;
    if (!factor64(m, factors, budget)) {
        out.radicand *= m;
        out.proven = false;
        return;
    }
    std::sort(factors.begin(), factors.end());
    for (std::size_t i = 0; i < factors.size();) {
        std::size_t j = i;
        while (j < factors.size() && factors[j] == factors[i])
            ++j;
        addPrimePower(out, factors[i], j - i);
        i = j;
    }
    out.proven = true;
}

} // namespace

SquareFreeSplit splitSquareFree(const BigInt& n) {
    SquareFreeSplit out{1, 1, false};
    if (BigInt root; isSquare(n, &root)) return {std::move(root), 1, true};
    BigInt m = n;
    const PrimeGroups& groups = primeGroups();
    const auto& primes = smallPrimes();
    for (std::size_t g = 0; g < groups.products.size(); ++g) {
        if (mp::msb(m) < 64) {
            splitSmall(m.convert_to<u64>(), groups.first[g], out);
            return out;
        }
        // Long cofactors stay unproven anyway unless they are smooth: spare them most of the divisions.
        if (primes[groups.first[g]] > longTrialBound && mp::msb(m) >= 512) break;
        const u64 residue = mp::integer_modulus(m, groups.products[g]);
        for (std::size_t i = groups.first[g]; i < groups.first[g + 1]; ++i)
            if (residue % primes[i] == 0) divideOut(m, primes[i], out);
    }
    if (mp::msb(m) < 64) { // only after every small prime
        splitSmall(m.convert_to<u64>(), primes.size(), out);
        return out;
    }
    // A long cofactor without small prime factors: square-free only when shown so.
    if (BigInt root; isSquare(m, &root)) {
        out.root *= root;
        out.proven = true;
    } else {
        out.radicand *= m;
        out.proven = false;
    }
    return out;
}

Surd surdOf(const Rational& x) {
    return normalisedSurd(x.num, 0, 1, x.den, true);
}

Surd normalisedSurd(BigInt p, BigInt q, BigInt r, BigInt s, bool simplified) {
    if (s.sign() < 0) {
        p = -p;
        q = -q;
        s = -s;
    }
    if (q == 0) {
        r = 1;
        simplified = true;
    }
    const BigInt g = gcd3(p, q, s);
    if (g > 1) {
        p /= g;
        q /= g;
        s /= g;
    }
    return {std::move(p), std::move(q), std::move(r), std::move(s), simplified};
}

int sign(const Surd& x) {
    return signOfSum(x.p, x.q, x.r);
}

int compare(const Surd& x, const Surd& y) {
    const BigInt& r = x.rational() ? y.r : x.r;
    return signOfSum(BigInt(x.p * y.s - y.p * x.s), BigInt(x.q * y.s - y.q * x.s), r);
}

bool isRootOf(const Polynomial& p, const Surd& x) {
    // Σ c_i · (p + q√r)^(n−i) · s^i = u + v√r, by Horner's rule.
    BigInt u = p.front(), v = 0, sPower = 1;
    for (std::size_t i = 1; i < p.size(); ++i) {
        sPower *= x.s;
        BigInt nu = u * x.p + v * x.q * x.r + p[i] * sPower;
        v = u * x.q + v * x.p;
        u = std::move(nu);
    }
    return u == 0 && v == 0;
}

Decimal roundSignificant(const Surd& x, int digits) {
    if (x.rational()) return roundSignificant(Rational(x.p, x.s), digits);
    const int sg = sign(x);
    // |x| = (P + Q√r)/s
    const BigInt P = sg < 0 ? BigInt(-x.p) : x.p, Q = sg < 0 ? BigInt(-x.q) : x.q;
    // The first guess of n with 10^n <= |x| < 10^(n+1), without cancellation: for P and Q of opposite
    // signs, |x| = |P² − Q²r| / (s·(|P| + |Q|√r)).
    const Approx far = (toApprox(BigInt(mp::abs(P))) + toApprox(BigInt(mp::abs(Q))) * sqrtEstimate(x.r));
    const Approx estimate = P.sign() * Q.sign() >= 0
                                ? far / toApprox(x.s)
                                : mp::abs(toApprox(BigInt(P * P - Q * Q * x.r))) / (toApprox(x.s) * far);
    int e2 = 0;
    const double m = mp::frexp(estimate, &e2).convert_to<double>();
    long n = static_cast<long>(std::floor((e2 + std::log2(m)) * 0.30102999566398120));

    const BigInt low = powerOfTen(digits - 1), high = low * 10;
    for (;;) {
        const long shift = digits - 1 - n; // |x| · 10^shift has `digits` integer digits
        const BigInt up = shift > 0 ? powerOfTen(shift) : BigInt(1);
        const BigInt down = shift < 0 ? BigInt(x.s * powerOfTen(-shift)) : x.s;
        const BigInt truncated = floorSurd(P * up, Q * up, x.r, down);
        if (truncated < low) {
            --n;
            continue;
        }
        if (truncated >= high) {
            ++n;
            continue;
        }
        // Irrational: never a tie.
        BigInt rounded = floorSurd(2 * P * up + down, 2 * Q * up, x.r, 2 * down);
        if (rounded == high) {
            rounded = low;
            ++n;
        }
        if (sg < 0) rounded = -rounded;
        return {std::move(rounded), n - (digits - 1)};
    }
}

std::string exactFormText(const Surd& x) {
    if (x.rational()) return x.s == 1 ? x.p.str() : x.p.str() + "/" + x.s.str();
    std::string radical = "√" + x.r.str();
    if (mp::abs(x.q) != 1) radical = BigInt(mp::abs(x.q)).str() + radical;
    std::string numerator;
    if (x.p == 0)
        numerator = (x.q < 0 ? "-" : "") + radical;
    else
        numerator = x.p.str() + (x.q < 0 ? "-" : "+") + radical;
    if (x.s == 1) return numerator;
    if (x.p == 0) return numerator + "/" + x.s.str();
    return "(" + numerator + ")/" + x.s.str();
}

std::optional<std::array<Surd, 2>> quadraticSurds(const BigInt& a, const BigInt& b, const BigInt& c) {
    const BigInt d = b * b - 4 * a * c;
    if (d < 0) return std::nullopt;
    if (d == 0) {
        const Surd root = surdOf(Rational(-b, 2 * a));
        return std::array<Surd, 2>{root, root};
    }
    const SquareFreeSplit split = splitSquareFree(d);
    if (split.radicand == 1)
        return std::array<Surd, 2>{surdOf(Rational(split.root - b, 2 * a)),
                                   surdOf(Rational(-b - split.root, 2 * a))};
    return std::array<Surd, 2>{normalisedSurd(-b, split.root, split.radicand, 2 * a, split.proven),
                               normalisedSurd(-b, -split.root, split.radicand, 2 * a, split.proven)};
}

bool withinExactLimit(const Polynomial& p) {
    // 10^400 < 2^1329
    return std::all_of(p.begin(), p.end(), [](const BigInt& c) {
        return c == 0 || mp::msb(mp::abs(c)) < static_cast<unsigned>(maxExactDigits * 3.3219280948873623);
    });
}

std::optional<Decimal> parseNumberText(std::string_view text) {
    const std::size_t e = text.find('E');
    std::string_view mantissa = text.substr(0, e);
    long exponent = 0;
    if (e != std::string_view::npos) {
        std::string_view exp = text.substr(e + 1);
        bool negative = false;
        if (!exp.empty() && (exp.front() == '+' || exp.front() == '-')) {
            negative = exp.front() == '-';
            exp.remove_prefix(1);
        }
        if (exp.empty() || exp.size() > 12) return std::nullopt;
        for (char ch : exp) {
            if (ch < '0' || ch > '9') return std::nullopt;
            exponent = exponent * 10 + (ch - '0');
        }
        if (negative) exponent = -exponent;
    }
    std::string_view body = mantissa;
    if (!body.empty() && body.front() == '-') body.remove_prefix(1);
    bool digit = false, point = false;
    for (char ch : body) {
        if (ch >= '0' && ch <= '9')
            digit = true;
        else if (ch == '.' && !point)
            point = true;
        else
            return std::nullopt;
    }
    if (!digit) return std::nullopt;
    Decimal d = parseDecimal(mantissa);
    if (d.mantissa != 0) d.exponent += exponent;
    return d;
}

std::optional<RootForm> provenForm(const Polynomial& p, const Surd& x, const std::string& shown) {
    if (!x.simplified || !isRootOf(p, x)) return std::nullopt;
    if (decimalText(roundSignificant(x, significantDigits)) != shown) return std::nullopt;
    const Decimal precise = roundSignificant(x, preciseDigits);
    const bool exact = x.rational() && Rational(precise) == Rational(x.p, x.s);
    return RootForm{exactFormText(x), decimalText(precise), exact};
}

std::string rootTooltip(const RootForm& form) {
    if (form.exact.empty()) return form.precise.empty() ? std::string() : "≈ " + form.precise;
    if (form.precise.empty() || form.precise == form.exact) return form.exact;
    return form.exact + (form.preciseIsExact ? " = " : " ≈ ") + form.precise;
}

} // namespace calvenor
