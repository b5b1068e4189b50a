// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Helpers of the working's tests: a solved window model and what its result fields and tooltips show.

#include "forms/solvermodel.hpp"
#include "support/recordingsink.hpp"
#include "support/stepcheck.hpp"
#include "support/typing.hpp"

#include <QString>
#include <QStringList>

#include <initializer_list>

namespace calvenor::test {

// Lines joined into one text.
inline QString lines(std::initializer_list<const char*> list) {
    QStringList out;
    for (const char* line : list)
        out << QString::fromUtf8(line);
    return out.join(QLatin1Char('\n'));
}

// `count` coefficients of 300 digits, every other one negative.
inline QStringList longCoefficients(int count) {
    const std::string all = digits(300 + count);
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << QString::fromStdString((i % 2 ? "-" : "") + all.substr(static_cast<std::size_t>(i), 300));
    return out;
}

// A window model with `coefficients` typed and Enter pressed.
template <class Model> struct Solved {
    RecordingSink sink;
    Model model{sink};

    explicit Solved(const QStringList& coefficients) {
        for (int i = 0; i < coefficients.size(); ++i)
            type(model.editor(), i, coefficients[i].toStdString());
        model.enter();
    }
    QString working() const { return QString::fromStdString(model.working()); }

    // Result `r` as its field and tooltip show it: the field's text (a "虚根"'s complex value) and the
    // exact form (empty where none).
    QString value(int r) {
        const std::string complex = model.resultForms().complexValue(r);
        return QString::fromStdString(
            complex.empty() ? model.editor().field(model.editor().coefficientCount() + r).text : complex);
    }
    QString form(int r) { return QString::fromStdString(model.resultForms().exact(r)); }

    // The root line of an irrational root: "X1=form≈value", or "X1≈value" without a form.
    QString irrationalRootLine(int r) {
        const QString f = form(r);
        return QStringLiteral("X%1").arg(r + 1) + (f.isEmpty() ? QString() : "=" + f) + "≈" + value(r);
    }

    // `expected` with its lines "{X1}"… as irrationalRootLine gives them.
    QString filled(QString expected) {
        for (int r = 0; r < model.editor().resultCount(); ++r)
            expected.replace(QStringLiteral("{X%1}").arg(r + 1), irrationalRootLine(r));
        return expected;
    }

    // What checkWorking finds wrong in the working, and where it disagrees with the fields.
    QString failures() { return (checkWorking(working()) + disagreements()).join(QLatin1Char('\n')); }

    // Where the working and the fields disagree: each root's line (the last naming it) must end with the
    // root's value and hold its form.
    QStringList disagreements() {
        QStringList out;
        const QStringList steps = working().split(QLatin1Char('\n'));
        for (int r = 0; r < model.editor().resultCount(); ++r) {
            const QString name = QStringLiteral("X%1").arg(r + 1);
            QString line;
            for (const QString& l : steps)
                if (l.startsWith(name + "=") || l.startsWith(name + "≈") || l.contains("=" + name + "="))
                    line = l;
            if (!line.endsWith(
                    (line.contains(QStringLiteral("≈")) ? QStringLiteral("≈") : QStringLiteral("=")) +
                    value(r)) &&
                line != name + "=" + value(r))
                out << name + ": " + line + " does not end with " + value(r);
            if (!form(r).isEmpty() && !line.contains("=" + form(r)))
                out << name + ": " + line + " has not the form " + form(r);
        }
        return out;
    }
};

} // namespace calvenor::test
