#pragma once

// The root corpus as Qt Test rows.

#include "support/corpusfile.hpp"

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

} // namespace corpus
