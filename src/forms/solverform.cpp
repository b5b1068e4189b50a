#include "forms/solverform.hpp"

#include <QCloseEvent>

namespace calvenor {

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

void SolverForm::buildControls(SolverModel& model, std::span<const ui::ControlRow> controls,
                               const KeypadNames& keypad) {
    m_controls.emplace(controls, m_client);
    m_editor = new EditorView(model.editor(), keypad, m_client, m_controls->fields());
    m_editor->setResultForms(&model.resultForms());
    connect(m_editor, &EditorView::enterClicked, this, [this, &model] {
        model.enter();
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
    if (event->isAccepted()) emit closing();
}

} // namespace calvenor
