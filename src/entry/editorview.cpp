#include "entry/editorview.hpp"

#include "common/ui.hpp"

#include <QAction>
#include <QButtonGroup>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>

namespace calvenor {

namespace {

// The parts of the keypad block, in the order of KeypadNames.
enum Part : int { Keys = 1, Minus, AllClear, Del, Left, Right, Enter, InputLine, InputCaption };

// The buttons that edit the selected coefficient.
struct EditKey {
    Part part;
    void (Editor::*operation)();
};
constexpr EditKey editKeys[] = {
    {Minus, &Editor::minus}, {Del, &Editor::del}, {Left, &Editor::left}, {Right, &Editor::right}};

constexpr ui::ControlRow key(Part part, int index, const char* caption, int x, int y, int w, int h,
                             double points, const char* description) {
    ui::ControlRow row{nullptr, ui::ControlKind::Key, caption, x, y, w, h, points};
    row.description = description;
    row.part = part;
    row.index = index;
    return row;
}

// The keypad block, the same in both windows; the names are each window's own.
constexpr ui::ControlRow keypad[] = {
    key(AllClear, -1, "AC", 600, 2880, 975, 615, 15, "全部清除"),
    key(Del, -1, "DEL", 600, 3600, 975, 615, 15, "删除"),
    key(Left, -1, "←", 600, 4320, 975, 615, 26.25, "左移"),
    key(Right, -1, "→", 600, 5040, 975, 615, 26.25, "右移"),
    key(Keys, 0, "1", 1800, 2880, 735, 615, 15.75, "数字 1"),
    key(Keys, 1, "2", 2760, 2880, 735, 615, 15.75, "数字 2"),
    key(Keys, 2, "3", 3720, 2880, 735, 615, 15.75, "数字 3"),
    key(Keys, 3, "4", 1800, 3600, 735, 615, 15.75, "数字 4"),
    key(Keys, 4, "5", 2760, 3600, 735, 615, 15.75, "数字 5"),
    key(Keys, 5, "6", 3720, 3600, 735, 615, 15.75, "数字 6"),
    key(Keys, 6, "7", 1800, 4320, 735, 615, 15.75, "数字 7"),
    key(Keys, 7, "8", 2760, 4320, 735, 615, 15.75, "数字 8"),
    key(Keys, 8, "9", 3720, 4320, 735, 615, 15.75, "数字 9"),
    key(Keys, 9, "0", 1800, 5040, 735, 615, 15.75, "数字 0"),
    key(Keys, 10, ".", 2760, 5040, 735, 615, 15.75, "小数点"),
    key(Minus, -1, "-", 3720, 5040, 735, 615, 15.75, "负号"),
    key(Enter, -1, "Enter", 4680, 2880, 1095, 2775, 12, "求解"),
    {nullptr, ui::ControlKind::FramedLabel, "", 1440, 2160, 4335, 495, 15, false, colour::black,
     colour::threeDHighlight, false, "输入栏", Qt::AlignLeft | Qt::AlignVCenter, InputLine},
    {nullptr, ui::ControlKind::Label, "输入栏：", 360, 2280, 1215, 375, 15, false, colour::black,
     colour::white, true, "输入栏标题", Qt::AlignLeft | Qt::AlignVCenter, InputCaption},
};

} // namespace

EditorView::EditorView(Editor& editor, const KeypadNames& names, QWidget* parent,
                       std::vector<ui::ClickLabel*> fields)
    : QObject(parent)
    , m_editor(editor)
    , m_fields(std::move(fields)) {
    auto* keys = new QButtonGroup(this);
    for (ui::ControlRow row : keypad) {
        row.name = names[static_cast<std::size_t>(row.part - Keys)];
        QWidget* control = ui::makeControl(row, parent);
        auto* button = qobject_cast<QPushButton*>(control);
        switch (row.part) {
        case Keys:
            keys->addButton(button, row.index);
            break;
        case AllClear:
            connect(button, &QPushButton::clicked, this, &EditorView::allClearClicked);
            break;
        case Enter:
            connect(button, &QPushButton::clicked, this, &EditorView::enterClicked);
            break;
        case InputLine:
            m_inputLine = static_cast<QLabel*>(control);
            addCopyMenu(m_inputLine, -1);
            break;
        default:
            for (const EditKey& k : editKeys)
                if (k.part == row.part)
                    connect(button, &QPushButton::clicked, this, [this, op = k.operation] { edit(op); });
        }
    }
    connect(keys, &QButtonGroup::idClicked, this, [this](int index) {
        m_editor.key(index);
        mirror();
    });

    for (int i = 0; i < static_cast<int>(m_fields.size()); ++i) {
        connect(m_fields[i], &ui::ClickLabel::clicked, this, [this, i] {
            if (m_editor.isCoefficient(i))
                m_editor.selectCoefficient(i);
            else
                m_editor.selectResult(i - m_editor.coefficientCount());
            mirror();
        });
        addCopyMenu(m_fields[i], i);
    }

    auto* copy = new QShortcut(QKeySequence::Copy, parent);
    connect(copy, &QShortcut::activated, this,
            [this] { QGuiApplication::clipboard()->setText(selectedText()); });
    mirror();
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
        if (menu.exec(label->mapToGlobal(at)) == copy) {
            const std::string& text = field < 0 ? m_editor.inputLine() : m_editor.field(field).text;
            QGuiApplication::clipboard()->setText(QString::fromStdString(text));
        }
    });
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
    }
    m_inputLine->setText(QString::fromStdString(m_editor.inputLine()));
}

} // namespace calvenor
