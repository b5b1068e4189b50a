// SPDX-License-Identifier: GPL-3.0-or-later
// Thousands of seeded random key and click sequences on the editor alone, checked after every step
// against what must always hold and against a reference model of the rules. Enter is played by a
// stand-in window: a zero a is rejected, anything else gets made-up result texts.
#include "cubic/cubicmodel.hpp"
#include "exact/coefficient.hpp"
#include "quadratic/quadraticmodel.hpp"
#include "support/randomuse.hpp"

#include <QTest>

using namespace calvenor;
using namespace calvenor::test;

namespace {

template <bool Quadratic> struct EditorDriver {
    RecordingSink m_sink;
    Editor m_editor{Quadratic ? QuadraticModel::editorOptions() : CubicModel::editorOptions(), m_sink};
    ReferenceEditor m_reference{{Quadratic ? 3 : 4, Quadratic ? 2 : 3, Quadratic}};

    Editor& editor() { return m_editor; }
    RecordingSink& sink() { return m_sink; }
    ReferenceEditor& reference() { return m_reference; }

    ReferenceEditor::Solve solve() const {
        ReferenceEditor::Solve s;
        s.leadingZero = coefficientValue(m_editor.coefficient(0).text) == 0;
        for (int i = 0; i < m_editor.resultCount(); ++i)
            s.results.push_back("X" + std::to_string(i + 1) + "=" + m_editor.coefficient(i).text);
        return s;
    }

    void apply(const Step& s) {
        applyStep(
            m_editor, s, [this] { m_editor.allClear(); }, [this] { enter(); });
    }

    // The stand-in window's Enter.
    void enter() {
        if (!m_editor.inputMode()) return;
        if (const auto r = solve(); r.leadingZero) {
            m_editor.rejectLeading();
        } else {
            for (int i = 0; i < m_editor.resultCount(); ++i)
                m_editor.setResult(i, r.results[static_cast<std::size_t>(i)]);
            m_editor.setInputMode(false);
        }
    }
};

} // namespace

class TestEditorRandomUse : public QObject {
    Q_OBJECT

private slots:
    void quadraticOptions() {
        const std::string why = runRandomUse<EditorDriver<true>>(1000, 3000, 20, 300);
        QVERIFY2(why.empty(), why.c_str());
    }
    void cubicOptions() {
        const std::string why = runRandomUse<EditorDriver<false>>(2000, 3000, 20, 300);
        QVERIFY2(why.empty(), why.c_str());
    }
};

QTEST_APPLESS_MAIN(TestEditorRandomUse)
#include "tst_editor_randomuse.moc"
