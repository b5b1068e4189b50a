// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace calvenor::test {

// An independent check of a working (解题过程), line by line, with its own reader of the lines and
// arithmetic at 300 digits:
// - "a=…，b=…" binds the coefficients, and the equation line "方程：…=0" must be that polynomial;
// - a chain "name=expression=…=number[≈value]" must agree everywhere: each expression, of numbers or of
//   the names bound so far (a, b, A, Δ, T, θ, Y1, …; √, ∛, cos, sin, arccos, π, i), has the same value,
//   and the value after "≈" is that value rounded to its digits; its names are bound to it ("X1=X2",
//   and with "±": "X" → X1, X2, "Y1,2" → Y1, Y2, "X2,3" → X2, X3; a name bound before must agree);
// - a case line "Δ>0，…", "A=B=0，…" must hold for the values bound;
// - "X=r 是有理根：p=q" needs p(r) = 0 and p = q as polynomials;
// - "顶点：(x, y)=(…, …)" agrees part by part.
// Returns what fails, one line each; empty when all of it holds.
QStringList checkWorking(const QString& working);

} // namespace calvenor::test
