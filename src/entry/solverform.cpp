/*
 * Sets up a solver window's frame and joins its model to the editor view. The constructor makes
 * the client widget on which buildEditor later places the controls. mirror() needs buildEditor to
 * have run, as m_editor is null until then.
 */
#include "entry/solverform.hpp"

#include <QCloseEvent>

namespace calvenor {

SolverForm::SolverForm(const QString& name, Qt::WindowFlags flags, ui::SolverKind kind)
    : m_boxes(this) {
    setObjectName(name);
    setWindowTitle(ui::qs(applicationTitle));
    setWindowFlags(flags);
    setAttribute(Qt::WA_DeleteOnClose);

    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("client"));
    ui::paintBackground(m_client);
    setCentralWidget(m_client);
    ui::installSolverMenu(this, kind, [this](ui::MenuChoice c) { emit menuChosen(c); });
}

void SolverForm::buildEditor(Editor& editor, const KeypadNames& names,
                             std::span<const ui::ControlSpec> controls, std::function<void()> enter,
                             std::function<void()> allClear, ResultForms& forms) {
    m_editor = EditorView::build(editor, names, m_client, controls);
    m_editor->setResultForms(&forms);
    // The model changes first, then the virtual mirror() shows it, including a derived window's
    // override.
    connect(m_editor, &EditorView::enterClicked, this, [this, enter = std::move(enter)] {
        enter();
        mirror();
    });
    connect(m_editor, &EditorView::allClearClicked, this, [this, allClear = std::move(allClear)] {
        allClear();
        mirror();
    });
}

void SolverForm::mirror() {
    m_editor->mirror();
}

void SolverForm::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    // The base handler runs first, so a refused close does not emit closing().
    if (event->isAccepted()) emit closing();
}

} // namespace calvenor
