#pragma once

// The root corpus tests/data/roots.tsv: typed coefficients and the texts the result fields must show.

#include <QFile>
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
    QFile file(QStringLiteral(CALVENOR_TEST_DATA "/roots.tsv"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("cannot read %s", qPrintable(file.fileName()));
    QList<Row> out;
    int line = 0;
    while (!file.atEnd()) {
        const QString text = QString::fromUtf8(file.readLine()).trimmed();
        ++line;
        if (text.isEmpty() || text.startsWith('#')) continue;
        const QStringList fields = text.split('\t');
        const qsizetype bar = fields.indexOf(QStringLiteral("|"));
        if (fields.size() < 3 || bar < 0) qFatal("roots.tsv line %d is malformed", line);
        if (fields[0] != kind) continue;
        out.append({line, fields[1], fields.mid(2, bar - 2), fields.mid(bar + 1)});
    }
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
