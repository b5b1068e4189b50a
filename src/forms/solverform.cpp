// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/solverform.hpp"

#include "forms/keypadshortcuts.hpp"
#include "widgets/look.hpp"
#include "widgets/text.hpp"

#include <QCloseEvent>

#include <vector>

namespace calvenor {

// Builds a solver window in two stages: the constructor makes the client area and menu, then
// buildControls() fills the client and ties the keypad to a model. Until that second call m_editor
// is null, so mirror() must not run before it. An accepted close emits closing() and then deletes
// the window, so create it with new.
SolverForm::SolverForm(const char* name, Qt::WindowFlags flags, SolverKind kind, const MenuNames& menu)
    : m_boxes(this, "message") {
    setObjectName(QLatin1String(name));
    setWindowTitle(ui::qs(applicationTitle));
    setWindowFlags(flags);
    setAttribute(Qt::WA_DeleteOnClose);

    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("client"));
    ui::paintBackground(m_client);
    setCentralWidget(m_client);
    installSolverMenu(this, kind, menu, [this](MenuChoice c) { emit menuChosen(c); });
}

// The lambdas keep `model` by reference, so it must outlive the window's use of them.
void SolverForm::buildControls(SolverModel& model, std::span<const ui::ControlRow> controls,
                               const KeypadNames& keypad) {
    m_controls.emplace(controls, m_client);
    m_editor = new EditorView(model.editor(), keypad, m_client, m_controls->fields());
    m_editor->setResultForms(&model.resultForms());
    m_editor->setWorking([&model] { return model.working(); });
    // Tab visits the fields, the keypad, then the table's other controls.
    std::vector<QWidget*> chain;
    for (ui::ClickLabel* field : m_controls->fields())
        chain.push_back(field);
    chain.insert(chain.end(), m_editor->tabStops().begin(), m_editor->tabStops().end());
    // The field labels already lead the chain, so they are skipped here.
    for (QWidget* stop : m_controls->tabStops())
        if (!qobject_cast<ui::ClickLabel*>(stop)) chain.push_back(stop);
    ui::chainTabOrder(chain);
    m_lastTabStop = chain.back();
    // Owned by the window as its parent; front() needs a chain that is not empty.
    new KeypadShortcuts(this, *m_editor, chain.front());
    connect(m_editor, &EditorView::enterClicked, this, [this, &model] {
        if (const Refusal refusal = model.enter(); refusal != Refusal::None)
            m_editor->refuse(refusal);
        else
            mirror();
    });
    connect(m_editor, &EditorView::allClearClicked, this, [this, &model] {
        model.allClear();
        mirror();
    });
}

void SolverForm::mirror() {
    m_editor->mirror();
}

void SolverForm::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    // A close that was ignored leaves the window open, so nothing is announced.
    if (event->isAccepted()) emit closing();
}

} // namespace calvenor
