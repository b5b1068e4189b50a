// SPDX-License-Identifier: GPL-3.0-or-later
// Thousands of seeded random key and click sequences on the quadratic window's model, checked after
// every step against what must always hold and against a reference model of the editor's rules; Enter's
// outcome (message, roots or rejection of a zero a) comes from the solver for the texts typed so far.
#include "quadratic/quadraticmodel.hpp"
#include "quadratic/quadraticsolver.hpp"
#include "support/randomuse.hpp"

#include <QTest>

using namespace calvenor;
using namespace calvenor::test;

namespace {

struct QuadraticDriver {
    RecordingSink m_sink;
    QuadraticModel m_window{m_sink};
    ReferenceEditor m_reference{{3, 2, true}};

    Editor& editor() { return m_window.editor(); }
    RecordingSink& sink() { return m_sink; }
    ReferenceEditor& reference() { return m_reference; }

    ReferenceEditor::Solve solve() const {
        const Editor& e = m_window.editor();
        const QuadraticSolution q =
            solveQuadratic(e.coefficient(0).text, e.coefficient(1).text, e.coefficient(2).text);
        ReferenceEditor::Solve s;
        s.leadingZero = q.kind() == QuadraticCase::LeadingZero;
        if (s.leadingZero)
            s.message = Message::QuadraticLeadingZero;
        else if (q.kind() == QuadraticCase::NoRealRoots)
            s.message = Message::NoRealRoots;
        s.results = {q.roots[0].text(), q.roots[1].text()};
        return s;
    }

    void apply(const Step& s) {
        applyStep(
            m_window.editor(), s, [this] { m_window.allClear(); }, [this] { m_window.enter(); });
    }
};

} // namespace

class TestQuadraticRandomUse : public QObject {
    Q_OBJECT

private slots:
    void randomUse() {
        const std::string why = runRandomUse<QuadraticDriver>(3000, 3000, 20, 300);
        QVERIFY2(why.empty(), why.c_str());
    }
};

QTEST_APPLESS_MAIN(TestQuadraticRandomUse)
#include "tst_quadratic_randomuse.moc"
