// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The root corpus as Qt Test rows.

#include "support/corpusfile.hpp"

#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTest>

namespace corpus {

struct Row {
    int line = 0;
    QString structure; // two, double, complex; three, double+simple, triple, one
    QStringList coefficients;
    QStringList expected;
};

// The rows of one kind ("Q" or "C"), with their line numbers.
inline QList<Row> rows(const QString& kind) {
    std::string error;
    const auto equations = readFile(CALVENOR_TEST_DATA "/roots.tsv", &error);
    if (!equations) qFatal("%s", error.c_str());
    const auto list = [](const std::vector<std::string>& texts) {
        QStringList out;
        for (const std::string& t : texts)
            out << QString::fromStdString(t);
        return out;
    };
    QList<Row> out;
    for (const Equation& e : *equations)
        if (QString::fromStdString(e.kind) == kind)
            out.append({e.line, QString::fromStdString(e.structure), list(e.coefficients), list(e.expected)});
    return out;
}

// A number text (fixed, "E±NN" or the corpus's "e±N" form) as sign, significant digits and exponent,
// so that two texts of one value compare equal; any other text is returned as it is.
inline QString value(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^(-?)(\\d*)(?:\\.(\\d*))?(?:[eE]([-+]?\\d+))?$"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty())) return text;
    QString digits = m.captured(2) + m.captured(3);
    long exponent = m.captured(4).toLong() + static_cast<long>(m.captured(2).size()) - 1;
    while (digits.startsWith('0')) {
        digits.remove(0, 1);
        --exponent;
    }
    while (digits.endsWith('0'))
        digits.chop(1);
    if (digits.isEmpty()) return QStringLiteral("0");
    return QStringLiteral("%1%2e%3").arg(m.captured(1), digits).arg(exponent);
}

// The rows of one kind as Qt Test data: the coefficients, the solver's case for the row's structure
// (`cases` maps every structure name of the kind), the texts expected.
template <class Case> void addRows(const QString& kind, const QHash<QString, Case>& cases) {
    QTest::addColumn<QStringList>("coefficients");
    QTest::addColumn<Case>("kind");
    QTest::addColumn<QStringList>("expected");
    const QList<Row> all = rows(kind);
    QVERIFY(!all.isEmpty()); // the corpus was read
    for (const Row& row : all) {
        if (!cases.contains(row.structure)) qFatal("unknown structure %s", qPrintable(row.structure));
        QTest::addRow("line %d %s", row.line, qPrintable(row.structure))
            << row.coefficients << cases.value(row.structure) << row.expected;
    }
}

// The current row: `solve` turns the typed texts into the solver's case and the texts it shows, which
// must be the row's case and expected texts, value for value.
template <class Case, class Solve> void checkRow(Solve solve) {
    QFETCH(QStringList, coefficients);
    QFETCH(Case, kind);
    QFETCH(QStringList, expected);
    std::vector<std::string> typed;
    for (const QString& c : coefficients)
        typed.push_back(c.toStdString());
    const auto [shownKind, shown] = solve(typed);
    QCOMPARE(shownKind, kind);
    QCOMPARE(qsizetype(shown.size()), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i)
        QCOMPARE(value(QString::fromStdString(shown[static_cast<std::size_t>(i)])), value(expected[i]));
}

} // namespace corpus
