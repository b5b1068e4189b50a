// SPDX-License-Identifier: GPL-3.0-or-later
#include "entry/editorview.hpp"

#include "entry/resultforms.hpp"
#include "entry/spokenwords.hpp"
#include "widgets/clicklabel.hpp"
#include "widgets/colours.hpp"
#include "widgets/controls.hpp"
#include "widgets/screenreader.hpp"
#include "widgets/text.hpp"
#include "widgets/textdialog.hpp"

#include <QAction>
#include <QButtonGroup>
#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <utility>

namespace calvenor {

namespace {

// The parts of the keypad block, in the order of KeypadNames.
enum Part : int { Keys = 1, Minus, AllClear, Del, Left, Right, Enter, InputLine, InputCaption };

// The buttons that edit the selected coefficient, and those that move the selection.
struct EditKey {
    Part part;
    Refusal (Editor::*operation)();
};
// These operations return a Refusal and those in moveKeys return nothing. The type of the member
// pointer picks the matching edit() overload, so a new key has to go into the table that fits its
// return type.
constexpr EditKey editKeys[] = {{Minus, &Editor::minus}, {Del, &Editor::del}};
struct MoveKey {
    Part part;
    void (Editor::*operation)();
};
constexpr MoveKey moveKeys[] = {{Left, &Editor::left}, {Right, &Editor::right}};

// How long a screen reader takes to tell of the focus again after a message box or a menu.
constexpr int afterPopupMs = 600;

// What a screen reader says of a text: its signs as words.
QString spoken(const QString& text) {
    return QString::fromStdString(spokenWords(text.toStdString()));
}

// Why a key did nothing, and what to do.
QString refusalWords(Refusal refusal) {
    // None leaves the switch and gives an empty string.
    switch (refusal) {
    case Refusal::None:
        break;
    case Refusal::Solved:
        return QStringLiteral("已求解；按 Escape（AC）开始新的方程");
    case Refusal::PointTaken:
        return QStringLiteral("已有小数点");
    case Refusal::MinusTaken:
        return QStringLiteral("已有负号");
    case Refusal::NoResults:
        return QStringLiteral("还没有结果；求解后才能选中结果");
    case Refusal::NotANumber:
        return QStringLiteral("粘贴的内容不是数字");
    case Refusal::TooLong:
        return QStringLiteral("粘贴的数字太长；一个系数最多 %1 个字符").arg(pasteLimit);
    }
    return {};
}

using ui::at;
using ui::ControlRow;

// A key of the keypad block: element `index` of the key array when index >= 0.
constexpr ControlRow key(Part part, int index, const char* caption, ui::Twips place, double points,
                         const char* description) {
    return ui::keyRow(caption, place).font(points).describedAs(description).asPart(part).element(index);
}

// The keypad block, the same in both windows; the names are each window's own. Tab visits the keys in
// this order: the key array and minus, then the command keys.
constexpr ControlRow keypad[] = {
    key(Keys, 0, "1", at(1800, 2880, 735, 615), 15.75, "数字 1"),
    key(Keys, 1, "2", at(2760, 2880, 735, 615), 15.75, "数字 2"),
    key(Keys, 2, "3", at(3720, 2880, 735, 615), 15.75, "数字 3"),
    key(Keys, 3, "4", at(1800, 3600, 735, 615), 15.75, "数字 4"),
    key(Keys, 4, "5", at(2760, 3600, 735, 615), 15.75, "数字 5"),
    key(Keys, 5, "6", at(3720, 3600, 735, 615), 15.75, "数字 6"),
    key(Keys, 6, "7", at(1800, 4320, 735, 615), 15.75, "数字 7"),
    key(Keys, 7, "8", at(2760, 4320, 735, 615), 15.75, "数字 8"),
    key(Keys, 8, "9", at(3720, 4320, 735, 615), 15.75, "数字 9"),
    key(Keys, 9, "0", at(1800, 5040, 735, 615), 15.75, "数字 0"),
    key(Keys, 10, ".", at(2760, 5040, 735, 615), 15.75, "小数点"),
    key(Minus, -1, "-", at(3720, 5040, 735, 615), 15.75, "负号"),
    key(AllClear, -1, "AC", at(600, 2880, 975, 615), 15, "全部清除"),
    key(Del, -1, "DEL", at(600, 3600, 975, 615), 15, "删除"),
    key(Left, -1, "←", at(600, 4320, 975, 615), 26.25, "左移"),
    key(Right, -1, "→", at(600, 5040, 975, 615), 26.25, "右移"),
    key(Enter, -1, "Enter", at(4680, 2880, 1095, 2775), 12, "求解"),
    ui::framedLabel(nullptr, "", at(1440, 2160, 4335, 495))
        .font(15)
        .onColour(colour::threeDHighlight)
        .describedAs("输入栏")
        .asPart(InputLine),
    ui::label(nullptr, "输入栏：", at(360, 2280, 1215, 375))
        .font(15)
        .describedAs("输入栏标题")
        .asPart(InputCaption),
};

} // namespace

// Builds the keypad under `parent`, connects keys and fields to the editor, and ends with a first
// mirror(). That call needs m_inputLine and m_descriptions, so both must be filled before it.
EditorView::EditorView(Editor& editor, const KeypadNames& names, QWidget* parent,
                       std::vector<ui::ClickLabel*> fields)
    : QObject(parent)
    , m_editor(editor)
    , m_fields(std::move(fields)) {
    auto* keys = new QButtonGroup(this);
    for (ui::ControlRow row : keypad) {
        // The row is a copy, so each window can put its own name into the shared table's entry.
        // Part starts at 1, hence the subtraction.
        row.name = names[static_cast<std::size_t>(row.part - Keys)];
        QWidget* control = ui::makeControl(row, parent);
        if (ui::takesTabFocus(row.kind)) m_tabStops.push_back(control);
        // Null for the input line and its caption, which are labels; the branches that use
        // `button` are reached only for keys.
        auto* button = qobject_cast<QPushButton*>(control);
        if (row.part == Keys)
            m_keys.at(static_cast<std::size_t>(row.index)) = button;
        else if (row.part >= Minus && row.part <= Enter)
            m_commands.at(static_cast<std::size_t>(row.part - Minus)) = button;
        switch (row.part) {
        case Keys:
            // The id is the index that Editor::key() expects, so one handler serves the whole
            // array.
            keys->addButton(button, row.index);
            break;
        case AllClear:
            connect(button, &QPushButton::clicked, this, [this] {
                // Set before the signal goes out: a message box shown while it is handled
                // deactivates the window, and eventFilter() takes that for a box only if a press
                // is pending.
                m_pressed = true;
                emit allClearClicked();
            });
            break;
        case Enter:
            connect(button, &QPushButton::clicked, this, [this] {
                m_pressed = true;
                emit enterClicked();
            });
            break;
        case InputLine:
            m_inputLine = static_cast<QLabel*>(control);
            addCopyMenu(m_inputLine, -1);
            break;
        default:
            // Minus and DEL are found in the first table, left and right in the second. The
            // caption also comes here, matches neither and stays unconnected.
            for (const EditKey& k : editKeys)
                if (k.part == row.part)
                    connect(button, &QPushButton::clicked, this, [this, op = k.operation] { edit(op); });
            for (const MoveKey& k : moveKeys)
                if (k.part == row.part)
                    connect(button, &QPushButton::clicked, this, [this, op = k.operation] { edit(op); });
        }
    }
    connect(keys, &QButtonGroup::idClicked, this, [this](int index) {
        m_pressed = true;
        mirror(m_editor.key(index));
    });

    for (int i = 0; i < static_cast<int>(m_fields.size()); ++i) {
        connect(m_fields[i], &ui::ClickLabel::clicked, this, [this, i] {
            m_pressed = true;
            if (m_editor.isCoefficient(i)) {
                m_editor.selectCoefficient(i);
                mirror();
            } else {
                // Fields count through coefficients and results, while selectResult() counts
                // results from 0. A click before a solve comes back as a refusal, which mirror()
                // announces.
                mirror(m_editor.selectResult(i - m_editor.coefficientCount()));
            }
        });
        addCopyMenu(m_fields[i], i);
        // mirror() overwrites the description of a result with its spoken name, which itself
        // starts with the description. Building from this saved copy keeps the name from growing
        // at each call.
        m_descriptions.push_back(m_fields[i]->accessibleDescription());
        m_fields[i]->installEventFilter(this);
    }

    auto* copyShortcut = new QShortcut(QKeySequence::Copy, parent);
    connect(copyShortcut, &QShortcut::activated, this, [this] { copy(copiedText().toStdString()); });
    // The window is watched for its deactivation only, the fields for focus and tooltips.
    parent->window()->installEventFilter(this);
    mirror();
}

void EditorView::edit(Refusal (Editor::*operation)()) {
    m_pressed = true;
    // The press is noted first, as mirror() ends in announceChange(), which reads the flag and
    // clears it.
    mirror((m_editor.*operation)());
}

void EditorView::edit(void (Editor::*operation)()) {
    m_pressed = true;
    (m_editor.*operation)();
    mirror();
}

// Tab onto a coefficient selects it, so that the keys type where the focus is. Tab onto a result
// leaves the selection alone, and a coefficient that is already selected needs no new mirror().
void EditorView::focusedByTab(int field) {
    if (!m_editor.isCoefficient(field) || m_editor.highlighted() == field) return;
    m_editor.selectCoefficient(field);
    mirror();
}

// Gives -1 when the focus is on a key or outside the fields.
int EditorView::focusedField() const {
    const auto it = std::find(m_fields.begin(), m_fields.end(), QApplication::focusWidget());
    return it == m_fields.end() ? -1 : static_cast<int>(it - m_fields.begin());
}

void EditorView::copy(const std::string& text, bool fromMenu) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
    const QString what = text.empty() ? QStringLiteral("空") : QString::fromStdString(text);
    // The words are fixed now, so a delayed announcement still tells what was copied. With `this`
    // as the timer's context, the call is dropped if the view is gone by then.
    const auto say = [this, words = spoken(QStringLiteral("已复制 ") + what)] {
        ui::announce(m_inputLine->window(), words);
    };
    // After a menu the screen reader tells of the focus again first; then the words, once.
    if (fromMenu)
        QTimer::singleShot(afterPopupMs, this, say);
    else
        say();
}

void EditorView::refuse(Refusal refusal) {
    // No mirror() follows to use up the flag; left set, it would make a later, unrelated mirror()
    // count as a key press.
    m_pressed = false;
    ui::announce(m_inputLine->window(), refusalWords(refusal));
}

void EditorView::paste(const PasteOutcome& outcome) {
    if (outcome.refusal != Refusal::None) {
        refuse(outcome.refusal);
        return;
    }
    // The on-screen keys, clicked as ever; the fields show and say the end of it, once.
    m_quiet = true;
    for (int k : outcome.keys)
        (k == pasteMinusKey ? commandButton(Command::Minus) : keyButton(k))->click();
    m_quiet = false;
    // The quiet clicks have set this too; it is set here so that the closing mirror() counts as a
    // press even with no key clicked.
    m_pressed = true;
    mirror();
}

void EditorView::addCopyMenu(QLabel* label, int field) {
    // `field` is -1 for the input line, which gets the plain copy item only. Fields add the
    // working, and results with forms add the exact value and the line of all results.
    ui::onContextMenu(label, this, [this, label, field](const QPoint& at, bool byKeyboard) {
        QMenu menu(label);
        QAction* copyField = menu.addAction(QStringLiteral("复制"));
        QAction* copyExact = nullptr;
        QAction* copyAll = nullptr;
        std::string exact;
        if (resultOf(field) >= 0 && m_forms) {
            // Read before the menu opens, as it also decides whether the item is enabled.
            exact = m_forms->exactCopy(resultOf(field));
            copyExact = menu.addAction(QStringLiteral("复制精确值"));
            copyExact->setEnabled(!exact.empty());
            copyAll = menu.addAction(QStringLiteral("复制全部结果"));
        }
        QAction* working = field >= 0 ? addWorkingItem(menu) : nullptr;
        ui::startOnFirstItem(&menu, byKeyboard);
        QAction* chosen = menu.exec(label->mapToGlobal(at));
        std::string text;
        // A dismissed menu gives null, and items that this label does not have are null too.
        // Without the test of `chosen`, a dismissal would match the first of them.
        if (chosen && chosen == working) {
            showWorking(label);
            return;
        }
        if (chosen == copyField)
            text = field < 0 ? m_editor.inputLine() : m_editor.field(field).text;
        else if (chosen && chosen == copyExact)
            text = exact;
        else if (chosen && chosen == copyAll)
            text = allResultsLine(resultTexts());
        else
            return;
        // The menu has just closed, so the announcement waits until the screen reader has told of
        // the focus again.
        copy(text, true);
    });
}

QAction* EditorView::addWorkingItem(QMenu& menu) const {
    QAction* item = menu.addAction(QStringLiteral("解题过程"));
    // Usable only once a source for the working is set and the equation is solved, which is when
    // input mode is off. showWorking() relies on this and calls m_working without a test of its
    // own.
    item->setEnabled(m_working && !m_editor.inputMode());
    return item;
}

void EditorView::showWorking(QWidget* over) const {
    const std::string steps = m_working();
    if (!steps.empty()) ui::TextDialog::show(over, QStringLiteral("解题过程"), ui::qs(steps));
}

void EditorView::setResultForms(ResultForms* forms) {
    m_forms = forms;
    // Names and descriptions of the results include their forms, so they are rebuilt at once.
    // `forms` may be null; the results are then told by their texts alone.
    mirror();
}

int EditorView::resultOf(int field) const {
    // With four coefficients, field 5 is result 1 and field 3 gives -1, as does the -1 of the
    // input line.
    return field >= m_editor.coefficientCount() ? field - m_editor.coefficientCount() : -1;
}

std::vector<std::string> EditorView::resultTexts() const {
    std::vector<std::string> texts;
    for (int r = 0; r < m_editor.resultCount(); ++r)
        texts.push_back(m_editor.field(m_editor.coefficientCount() + r).text);
    return texts;
}

namespace {

// Tooltip lines stay readable: a line of more than 64 characters is broken, at its last space or before
// its last sign (not an exponent's) among the first 64 where there is one well inside, otherwise at 64.
QString wrapped(const QString& text) {
    constexpr qsizetype width = 64, shortest = 16;
    QStringList lines;
    for (QString line : text.split(QLatin1Char('\n'))) {
        // A line of 100 characters with its last space at 50 gives 50 characters, drops the space
        // and leaves 49. With a "+" at 40 instead, it gives 40 and the next line starts with the
        // "+". Each cut is at least 16 long, so the loop ends and line[i - 1] exists.
        while (line.size() > width) {
            qsizetype cut = width, next = width;
            for (qsizetype i = width; i >= shortest; --i) {
                const QChar ch = line[i];
                if (ch == QLatin1Char(' ')) {
                    cut = i;
                    next = i + 1;
                    break;
                }
                // A sign after "E" belongs to a number such as 1.5E-7, which a break would tear
                // apart.
                if ((ch == QLatin1Char('+') || ch == QLatin1Char('-')) && line[i - 1] != QLatin1Char('E')) {
                    cut = next = i;
                    break;
                }
            }
            lines << line.left(cut);
            line = line.mid(next);
        }
        lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

bool EditorView::eventFilter(QObject* watched, QEvent* event) {
    // A deactivation during a pending press is taken for a message box that the press opened.
    // announceChange() then holds the results back until the box's closing has been read.
    if (event->type() == QEvent::WindowDeactivate && watched == m_inputLine->window() && m_pressed)
        m_leftForBox = true;
    if (event->type() == QEvent::FocusIn) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        const auto it = std::find(m_fields.begin(), m_fields.end(), watched);
        // Only a move by Tab selects. Clicks select through their own handler, and
        // followSelection() uses another reason, so that focus set by code does not select again.
        if (it != m_fields.end() && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason))
            focusedByTab(static_cast<int>(it - m_fields.begin()));
    }
    if (event->type() == QEvent::ToolTip) {
        const auto it = std::find(m_fields.begin(), m_fields.end(), watched);
        const int field = static_cast<int>(it - m_fields.begin());
        // `field` equals the number of fields when nothing was found, so the test of `it` has to
        // come first.
        if (it != m_fields.end() && resultOf(field) >= 0) {
            const std::string text =
                m_forms ? m_forms->tooltip(resultOf(field)) : std::string();
            auto* help = static_cast<QHelpEvent*>(event);
            if (text.empty())
                QToolTip::hideText();
            else
                QToolTip::showText(help->globalPos(), wrapped(QString::fromStdString(text)), *it);
            // Handled even without a text, so that the label's own tooltip handling does not run.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

QString EditorView::copiedText() const {
    const int focused = focusedField();
    // The focus wins over the selection, so a result reached by Tab is copied though a coefficient
    // is still selected.
    const int field = focused >= 0 ? focused : m_editor.highlighted();
    return field < 0 ? QString() : QString::fromStdString(m_editor.field(field).text);
}

void EditorView::mirror() {
    mirror(Refusal::None);
}

// Brings the labels in line with the editor, then moves the focus and tells the change. The order
// matters: announceChange() replaces m_shownSelection, which the focus step still compares with
// the new selection.
void EditorView::mirror(Refusal refusal) {
    if (m_quiet) return;
    for (int i = 0; i < static_cast<int>(m_fields.size()); ++i) {
        const Field& f = m_editor.field(i);
        ui::ClickLabel* label = m_fields[i];
        label->setText(QString::fromStdString(f.text));
        QPalette pal = label->palette();
        pal.setColor(QPalette::Window, ui::colourOf(f.background, pal));
        label->setPalette(pal);
        label->setAutoFillBackground(true);
        label->setSelected(m_editor.highlighted() == i);
        const QString name = spokenField(i);
        if (resultOf(i) >= 0) {
            // With an exact form or a complex value, the description carries them too: the spoken name
            // itself, which a screen reader then does not say twice.
            const auto [exact, value] = resultWords(i);
            // The saved description comes back as soon as the result has neither an exact form nor
            // a complex value, for instance after AC.
            const bool more = !exact.empty() || !value.empty();
            ui::setOwnDescription(label, more ? name : m_descriptions[static_cast<std::size_t>(i)]);
        }
        // Set only when it differs, so that a screen reader is not told of a change where there is
        // none.
        if (label->accessibleName() != name) label->setAccessibleName(name);
    }
    m_inputLine->setText(QString::fromStdString(m_editor.inputLine()));
    if (m_fromKeyboard && m_editor.highlighted() != m_shownSelection) {
        followSelection();
        // Again once a message box that this press showed has given the focus back.
        QTimer::singleShot(0, this, [this, selected = m_editor.highlighted()] {
            // Skipped if the selection has moved on before the timer fires.
            if (m_editor.highlighted() == selected) followSelection();
        });
    }
    announceChange(refusal);
}

void EditorView::followSelection() {
    // Moves the focus only from one field to another; with the focus on a key of the keypad it
    // stays there.
    const int focused = focusedField();
    const int selected = m_editor.highlighted();
    // Its focus event then tells the field.
    if (focused >= 0 && selected >= 0 && focused != selected)
        m_fields[static_cast<std::size_t>(selected)]->setFocus(Qt::OtherFocusReason);
}

void EditorView::pressFromKeyboard(QAbstractButton* key) {
    // click() runs its handlers before it returns, and a message box among them can keep it
    // waiting while the window is closed. The guarded pointer shows whether this view still exists
    // before its flag is written.
    const QPointer<EditorView> self(this);
    m_fromKeyboard = true;
    key->click();
    if (self) m_fromKeyboard = false;
}

EditorView::ResultWords EditorView::resultWords(int field) const {
    const int result = resultOf(field);
    // Two empty strings for a coefficient or without forms, which callers take as nothing more to
    // say.
    if (result < 0 || !m_forms) return {};
    return {m_forms->exact(result), m_forms->complexValue(result)};
}

QString EditorView::spokenField(int field) const {
    const Field& f = m_editor.field(field);
    QString words = m_descriptions[static_cast<std::size_t>(field)] + QLatin1Char(' ') +
                    (f.text.empty() ? QStringLiteral("空") : QString::fromStdString(f.text));
    const auto [exact, value] = resultWords(field);
    // Each part is added only if it differs from what was already said. A result with the text 1.5
    // and the exact form 3/2 is told with both, one with 2 and 2 just once.
    if (!exact.empty() && exact != f.text) words += QStringLiteral(" 精确值 ") + QString::fromStdString(exact);
    if (!value.empty() && value != exact) words += QStringLiteral(" 值 ") + QString::fromStdString(value);
    return spoken(words);
}

void EditorView::announceChange(Refusal refusal) {
    // The flags and the shown state are replaced before any return, so that a first call or a
    // refusal also leaves the right basis for the next comparison.
    const bool afterBox = std::exchange(m_leftForBox, false);
    std::vector<std::string> texts;
    for (int i = 0; i < m_editor.fieldCount(); ++i)
        texts.push_back(m_editor.field(i).text);
    const int selected = m_editor.highlighted();
    const bool first = m_shownTexts.empty();
    const bool pressed = std::exchange(m_pressed, false);
    const std::vector<std::string> before = std::exchange(m_shownTexts, texts);
    const int selectedBefore = std::exchange(m_shownSelection, selected);
    // The first call, from the constructor, only records what is shown.
    if (first) return;
    if (refusal != Refusal::None) {
        ui::announce(m_inputLine->window(), refusalWords(refusal));
        return;
    }

    const auto results = texts.begin() + m_editor.coefficientCount();
    // Changed results count as a solve only if one of them holds text; AC changes them too, but to
    // empty ones.
    const bool solved = !std::equal(results, texts.end(), before.begin() + m_editor.coefficientCount()) &&
                        std::any_of(results, texts.end(), [](const std::string& t) { return !t.empty(); });
    if (solved) {
        QStringList words;
        for (int r = 0; r < m_editor.resultCount(); ++r)
            words << spokenField(m_editor.coefficientCount() + r);
        // The results go out joined as one announcement, built now, so that a delayed one still
        // tells this solve.
        const auto say = [this, said = words.join(QStringLiteral("；"))] { ui::announce(m_inputLine->window(), said); };
        // After a message box the screen reader first tells of the window and its focus again: the results
        // come once it has, so that they are neither lost on the box nor read twice with the focus.
        if (afterBox)
            QTimer::singleShot(afterPopupMs, this, say);
        else
            say();
        return;
    }
    if (selected < 0) return;
    const bool changed = selected != selectedBefore || texts[static_cast<std::size_t>(selected)] !=
                                                           before[static_cast<std::size_t>(selected)];
    // A press that changed nothing, such as AC on an empty window, still tells the selected field;
    // a mirror() without a press or a change stays silent.
    if (!changed && !pressed) return;
    // The focused field itself is heard through its focus event or its name change (a screen reader
    // reads out the name changes of the text that has the focus).
    if (changed && focusedField() == selected) return;
    ui::announce(m_inputLine->window(), spokenField(selected));
}

} // namespace calvenor
