// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "exact/decimal.hpp"

namespace calvenor {

// ⌊√n⌋ for n >= 0 by Newton's method from a double or 64-bit estimate (Boost's integer square root goes
// bit by bit).
BigInt isqrt(const BigInt& n);
// n is a perfect square (n >= 0); its root into `root` when given.
bool isSquare(const BigInt& n, BigInt* root = nullptr);
// ⌊∛n⌋ for n >= 0, and whether n (of any sign) is a perfect cube, its root into `root` when given.
BigInt icbrt(const BigInt& n);
bool isCube(const BigInt& n, BigInt* root = nullptr);

} // namespace calvenor
