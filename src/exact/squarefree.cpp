// SPDX-License-Identifier: GPL-3.0-or-later
#include "exact/squarefree.hpp"

#include "exact/isqrt.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <vector>

namespace calvenor {

namespace mp = boost::multiprecision;

namespace {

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

// prime^e goes into the split of k-th powers: prime^⌊e/k⌋ into the root, prime^(e mod k) into the radicand.
void addPrimePower(SquareFreeSplit& out, u64 prime, std::size_t e, unsigned k) {
    for (std::size_t i = 0; i < e / k; ++i)
        out.root *= prime;
    for (std::size_t i = 0; i < e % k; ++i)
        out.radicand *= prime;
}

void divideOut(BigInt& m, u64 prime, SquareFreeSplit& out, unsigned k) {
    std::size_t e = 0;
    while (mp::integer_modulus(m, prime) == 0) {
        m /= prime;
        ++e;
    }
    addPrimePower(out, prime, e, k);
}

// The machine-integer end of the split: m has no prime factor below primes[from].
void splitSmall(u64 m, std::size_t from, SquareFreeSplit& out, unsigned k) {
    const auto& primes = smallPrimes();
    const auto finish = [&](u64 rest) { // rest has at most two prime factors: cube-free, square-free or a square
        const u64 r = k == 2 ? isqrt64(rest) : 0;
        if (k == 2 && r * r == rest)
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
        addPrimePower(out, pr, e, k);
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
        addPrimePower(out, factors[i], j - i, k);
        i = j;
    }
    out.proven = true;
}

// n = root^k · radicand with the radicand k-th-power-free (k = 2 or 3), within the limits above.
SquareFreeSplit splitPowerFree(const BigInt& n, unsigned k) {
    SquareFreeSplit out{1, 1, false};
    const auto perfectPower = [k](const BigInt& x, BigInt* root) {
        return k == 2 ? isSquare(x, root) : isCube(x, root);
    };
    if (BigInt root; perfectPower(n, &root)) return {std::move(root), 1, true};
    BigInt m = n;
    const PrimeGroups& groups = primeGroups();
    const auto& primes = smallPrimes();
    for (std::size_t g = 0; g < groups.products.size(); ++g) {
        if (mp::msb(m) < 64) {
            splitSmall(m.convert_to<u64>(), groups.first[g], out, k);
            return out;
        }
        // Long cofactors stay unproven anyway unless they are smooth: spare them most of the divisions.
        if (primes[groups.first[g]] > longTrialBound && mp::msb(m) >= 512) break;
        const u64 residue = mp::integer_modulus(m, groups.products[g]);
        for (std::size_t i = groups.first[g]; i < groups.first[g + 1]; ++i)
            if (residue % primes[i] == 0) divideOut(m, primes[i], out, k);
    }
    if (mp::msb(m) < 64) { // only after every small prime
        splitSmall(m.convert_to<u64>(), primes.size(), out, k);
        return out;
    }
    // A long cofactor without small prime factors: free of k-th powers only when shown so.
    if (BigInt root; perfectPower(m, &root)) {
        out.root *= root;
        out.proven = true;
    } else {
        out.radicand *= m;
        out.proven = false;
    }
    return out;
}

} // namespace

SquareFreeSplit splitSquareFree(const BigInt& n) {
    return splitPowerFree(n, 2);
}

SquareFreeSplit splitCubeFree(const BigInt& n) {
    return splitPowerFree(n, 3);
}

} // namespace calvenor
