#include "entry/editorview.hpp"

#include "common/resultforms.hpp"
#include "common/ui.hpp"

#include <QAction>
#include <QButtonGroup>
#include <QClipboard>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QToolTip>

#include <algorithm>
#include <array>

namespace calvenor {

namespace {

enum class Role { Key, Minus, AllClear, Del, Left, Right, Enter };

struct KeySpec {
    Role role;
    int index; // key array element, -1 for the other buttons
    const char* caption;
    int x, y, w, h; // twips
    double points;
    const char* description;
};

// The keypad block, the same in both windows.
constexpr std::array<KeySpec, 17> keypad{{
    {Role::AllClear, -1, "AC", 600, 2880, 975, 615, 15, "全部清除"},
    {Role::Del, -1, "DEL", 600, 3600, 975, 615, 15, "删除"},
    {Role::Left, -1, "←", 600, 4320, 975, 615, 26.25, "左移"},
    {Role::Right, -1, "→", 600, 5040, 975, 615, 26.25, "右移"},
    {Role::Key, 0, "1", 1800, 2880, 735, 615, 15.75, "数字 1"},
    {Role::Key, 1, "2", 2760, 2880, 735, 615, 15.75, "数字 2"},
    {Role::Key, 2, "3", 3720, 2880, 735, 615, 15.75, "数字 3"},
    {Role::Key, 3, "4", 1800, 3600, 735, 615, 15.75, "数字 4"},
    {Role::Key, 4, "5", 2760, 3600, 735, 615, 15.75, "数字 5"},
    {Role::Key, 5, "6", 3720, 3600, 735, 615, 15.75, "数字 6"},
    {Role::Key, 6, "7", 1800, 4320, 735, 615, 15.75, "数字 7"},
    {Role::Key, 7, "8", 2760, 4320, 735, 615, 15.75, "数字 8"},
    {Role::Key, 8, "9", 3720, 4320, 735, 615, 15.75, "数字 9"},
    {Role::Key, 9, "0", 1800, 5040, 735, 615, 15.75, "数字 0"},
    {Role::Key, 10, ".", 2760, 5040, 735, 615, 15.75, "小数点"},
    {Role::Minus, -1, "-", 3720, 5040, 735, 615, 15.75, "负号"},
    {Role::Enter, -1, "Enter", 4680, 2880, 1095, 2775, 12, "求解"},
}};

const QString& nameOf(Role role, const KeypadNames& n) {
    switch (role) {
    case Role::Key:
        return n.keys;
    case Role::Minus:
        return n.minus;
    case Role::AllClear:
        return n.allClear;
    case Role::Del:
        return n.del;
    case Role::Left:
        return n.left;
    case Role::Right:
        return n.right;
    case Role::Enter:
        return n.enter;
    }
    return n.keys;
}

} // namespace

EditorView::EditorView(Editor& editor, const KeypadNames& names, QWidget* parent,
                       std::vector<ui::ClickLabel*> fields)
    : QObject(parent)
    , m_editor(editor)
    , m_fields(std::move(fields)) {
    auto* keys = new QButtonGroup(this);
    for (const KeySpec& k : keypad) {
        auto* button = new QPushButton(ui::qs(k.caption), parent);
        button->setObjectName(nameOf(k.role, names));
        button->setGeometry(ui::twipsRect(k.x, k.y, k.w, k.h));
        button->setFont(ui::songFont(k.points));
        button->setFocusPolicy(Qt::NoFocus);
        button->setAccessibleDescription(ui::qs(k.description));
        switch (k.role) {
        case Role::Key:
            button->setProperty("index", k.index);
            keys->addButton(button, k.index);
            break;
        case Role::Minus:
            connect(button, &QPushButton::clicked, this, [this] { edit(&Editor::minus); });
            break;
        case Role::Del:
            connect(button, &QPushButton::clicked, this, [this] { edit(&Editor::del); });
            break;
        case Role::Left:
            connect(button, &QPushButton::clicked, this, [this] { edit(&Editor::left); });
            break;
        case Role::Right:
            connect(button, &QPushButton::clicked, this, [this] { edit(&Editor::right); });
            break;
        case Role::AllClear:
            connect(button, &QPushButton::clicked, this, &EditorView::allClearClicked);
            break;
        case Role::Enter:
            connect(button, &QPushButton::clicked, this, &EditorView::enterClicked);
            break;
        }
    }
    connect(keys, &QButtonGroup::idClicked, this, [this](int index) {
        m_editor.key(index);
        mirror();
    });

    m_inputLine = new QLabel(parent);
    m_inputLine->setObjectName(names.inputLine);
    m_inputLine->setGeometry(ui::twipsRect(1440, 2160, 4335, 495));
    m_inputLine->setFont(ui::songFont(15));
    m_inputLine->setFrameShape(QFrame::Box);
    m_inputLine->setLineWidth(1);
    m_inputLine->setTextFormat(Qt::PlainText);
    ui::paintLabel(m_inputLine, colour::black, colour::threeDHighlight, false);
    m_inputLine->setAccessibleDescription(QStringLiteral("输入栏"));
    addCopyMenu(m_inputLine, -1);

    auto* caption = new QLabel(QStringLiteral("输入栏："), parent);
    caption->setObjectName(names.inputCaption);
    caption->setGeometry(ui::twipsRect(360, 2280, 1215, 375));
    caption->setFont(ui::songFont(15));
    caption->setAccessibleDescription(QStringLiteral("输入栏标题"));

    for (int i = 0; i < static_cast<int>(m_fields.size()); ++i) {
        connect(m_fields[i], &ui::ClickLabel::clicked, this, [this, i] {
            if (m_editor.isCoefficient(i))
                m_editor.selectCoefficient(i);
            else
                m_editor.selectResult(i - m_editor.coefficientCount());
            mirror();
        });
        addCopyMenu(m_fields[i], i);
        m_descriptions.push_back(m_fields[i]->accessibleDescription());
        if (resultOf(i) >= 0) m_fields[i]->installEventFilter(this);
    }

    auto* copy = new QShortcut(QKeySequence::Copy, parent);
    connect(copy, &QShortcut::activated, this,
            [this] { QGuiApplication::clipboard()->setText(selectedText()); });
    mirror();
}

EditorView* EditorView::build(Editor& editor, const KeypadNames& names, QWidget* client,
                              std::span<const ui::ControlSpec> controls) {
    std::vector<ui::ClickLabel*> fields;
    for (const ui::ControlSpec& spec : controls) {
        QLabel* label = ui::makeControl(spec, client);
        if (spec.kind == ui::ControlKind::Field) fields.push_back(static_cast<ui::ClickLabel*>(label));
    }
    return new EditorView(editor, names, client, std::move(fields));
}

void EditorView::edit(void (Editor::*operation)()) {
    (m_editor.*operation)();
    mirror();
}

void EditorView::addCopyMenu(QLabel* label, int field) {
    label->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(label, &QWidget::customContextMenuRequested, this, [this, label, field](const QPoint& at) {
        QMenu menu(label);
        QAction* copy = menu.addAction(QStringLiteral("复制"));
        QAction* copyExact = nullptr;
        QAction* copyAll = nullptr;
        const int result = resultOf(field);
        std::string exact;
        if (result >= 0 && m_forms) {
            exact = m_forms->exact(result, m_editor.field(field).text);
            copyExact = menu.addAction(QStringLiteral("复制精确值"));
            copyExact->setEnabled(!exact.empty());
            copyAll = menu.addAction(QStringLiteral("复制全部结果"));
        }
        QAction* chosen = menu.exec(label->mapToGlobal(at));
        std::string text;
        if (chosen == copy)
            text = field < 0 ? m_editor.inputLine() : m_editor.field(field).text;
        else if (chosen && chosen == copyExact)
            text = exact;
        else if (chosen && chosen == copyAll)
            text = allResultsLine(resultTexts());
        else
            return;
        QGuiApplication::clipboard()->setText(QString::fromStdString(text));
    });
}

void EditorView::setResultForms(ResultForms* forms) {
    m_forms = forms;
    mirror();
}

int EditorView::resultOf(int field) const {
    return field >= m_editor.coefficientCount() ? field - m_editor.coefficientCount() : -1;
}

std::vector<std::string> EditorView::resultTexts() const {
    std::vector<std::string> texts;
    for (int r = 0; r < m_editor.resultCount(); ++r)
        texts.push_back(m_editor.field(m_editor.coefficientCount() + r).text);
    return texts;
}

namespace {

// Tooltip lines stay readable: a line of more than 64 characters is broken every 64.
QString wrapped(const QString& text) {
    constexpr qsizetype width = 64;
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n')))
        for (qsizetype i = 0; i == 0 || i < line.size(); i += width)
            lines << line.mid(i, width);
    return lines.join(QLatin1Char('\n'));
}

} // namespace

bool EditorView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto it = std::find(m_fields.begin(), m_fields.end(), watched);
        const int field = static_cast<int>(it - m_fields.begin());
        if (it != m_fields.end() && resultOf(field) >= 0) {
            const std::string text =
                m_forms ? m_forms->tooltip(resultOf(field), m_editor.field(field).text) : std::string();
            auto* help = static_cast<QHelpEvent*>(event);
            if (text.empty())
                QToolTip::hideText();
            else
                QToolTip::showText(help->globalPos(), wrapped(QString::fromStdString(text)), *it);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

QString EditorView::selectedText() const {
    const int selected = m_editor.highlighted();
    return selected < 0 ? QString() : QString::fromStdString(m_editor.field(selected).text);
}

void EditorView::mirror() {
    for (int i = 0; i < static_cast<int>(m_fields.size()); ++i) {
        const Field& f = m_editor.field(i);
        ui::ClickLabel* label = m_fields[i];
        label->setText(QString::fromStdString(f.text));
        QPalette pal = label->palette();
        pal.setColor(QPalette::Window, ui::colourOf(f.background, pal));
        label->setPalette(pal);
        label->setAutoFillBackground(true);
        label->setSelected(m_editor.highlighted() == i);
        const int result = resultOf(i);
        if (result >= 0) {
            const std::string exact = m_forms ? m_forms->exact(result, f.text) : std::string();
            const QString description = exact.empty()
                                            ? m_descriptions[static_cast<std::size_t>(i)]
                                            : m_descriptions[static_cast<std::size_t>(i)] +
                                                  QStringLiteral("，精确值 ") + QString::fromStdString(exact);
            if (label->accessibleDescription() != description) label->setAccessibleDescription(description);
        }
    }
    m_inputLine->setText(QString::fromStdString(m_editor.inputLine()));
}

} // namespace calvenor
