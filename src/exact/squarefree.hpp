// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exact/decimal.hpp"

namespace calvenor {

// n = root² · radicand, n > 0. `proven`: radicand is square-free. The primes below 2^16 are divided out
// first (only those up to 4111 while what is left has 512 bits or more); what is left is proven square-free
// when it is 1 or a square, below 2^48 with no prime factor below 2^16 (so at most two prime factors),
// or below 2^64 and factored completely (Miller–Rabin, Pollard's rho with a step budget). Otherwise it
// stays unproven, and no form is claimed with it.
struct SquareFreeSplit {
    BigInt root;
    BigInt radicand;
    bool proven = false;
};
SquareFreeSplit splitSquareFree(const BigInt& n);
// n = root³ · radicand, n > 0, within the same limits; `proven`: radicand is cube-free.
SquareFreeSplit splitCubeFree(const BigInt& n);

} // namespace calvenor
