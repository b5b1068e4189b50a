// SPDX-License-Identifier: GPL-3.0-or-later
// Thousands of seeded random key and click sequences on the cubic window's model, checked after
// every step against what must always hold and against a reference model of the editor's rules; Enter's
// outcome (message, roots or rejection of a zero a) comes from the solver for the texts typed so far.
#include "cubic/cubicmodel.hpp"
#include "cubic/cubicsolver.hpp"
#include "support/randomuse.hpp"

#include <QTest>

using namespace calvenor;
using namespace calvenor::test;

namespace {

struct CubicDriver {
    RecordingSink m_sink;
    CubicModel m_window{m_sink};
    ReferenceEditor m_reference{{4, 3, false}};

    Editor& editor() { return m_window.editor(); }
    RecordingSink& sink() { return m_sink; }
    ReferenceEditor& reference() { return m_reference; }

    ReferenceEditor::Solve solve() const {
        const Editor& e = m_window.editor();
        const CubicSolution q = solveCubic(e.coefficient(0).text, e.coefficient(1).text,
                                           e.coefficient(2).text, e.coefficient(3).text);
        ReferenceEditor::Solve s;
        s.leadingZero = q.kind() == CubicCase::LeadingZero;
        if (s.leadingZero) s.message = Message::CubicLeadingZero;
        s.results = {q.roots[0].text(), q.roots[1].text(), q.roots[2].text()};
        return s;
    }

    void apply(const Step& s) {
        applyStep(
            m_window.editor(), s, [this] { m_window.allClear(); }, [this] { m_window.enter(); });
    }
};

} // namespace

class TestCubicRandomUse : public QObject {
    Q_OBJECT

private slots:
    void randomUse() {
        const std::string why = runRandomUse<CubicDriver>(4000, 3000, 20, 300);
        QVERIFY2(why.empty(), why.c_str());
    }
};

QTEST_APPLESS_MAIN(TestCubicRandomUse)
#include "tst_cubic_randomuse.moc"
