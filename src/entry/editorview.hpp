// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "entry/editor.hpp"
#include "entry/paste.hpp"

#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <string>
#include <vector>

class QAbstractButton;
class QAction;
class QMenu;
class QLabel;
class QWidget;

namespace calvenor {

class ResultForms;

namespace ui {
class ClickLabel;
struct ControlRow;
} // namespace ui

// Object names of the keypad block in one window, in this order: the key array (elements 0…10,
// property "index"), minus, AC, DEL, left, right, Enter, the input line and its caption.
using KeypadNames = std::array<const char*, 9>;

// The keypad block and the fields of one window, mirroring an Editor.
// Keys, minus, DEL, the arrows and field clicks go to the editor; Enter and AC go to the window.
class EditorView : public QObject {
    Q_OBJECT
public:
    // `fields` are the window's coefficient labels followed by its result labels.
    EditorView(Editor& editor, const KeypadNames& names, QWidget* parent,
               std::vector<ui::ClickLabel*> fields);

    // Shows the editor's texts and backgrounds.
    void mirror();
    // Clicks an on-screen key for the keyboard: while the keyboard focus is on a field, it follows the
    // selection the key moves (a click of the mouse leaves the focus where it is).
    void pressFromKeyboard(QAbstractButton* key);
    // Says why a key did nothing, in place of what changed.
    void refuse(Refusal refusal);
    // A paste: its keys pressed in one go and said once, or its refusal said.
    void paste(const PasteOutcome& outcome);
    // What Ctrl+C copies: the full text of the field with the keyboard focus (a result reached by Tab
    // is copied without taking the selection), otherwise of the selected field.
    QString copiedText() const;
    // The keys, in the order Tab visits them.
    const std::vector<QWidget*>& tabStops() const { return m_tabStops; }
    // The on-screen keys: element `index` of the key array, and the other keys, for the keyboard's
    // shortcuts to press.
    enum class Command { Minus, AllClear, Del, Left, Right, Enter };
    QAbstractButton* keyButton(int index) const { return m_keys.at(static_cast<std::size_t>(index)); }
    QAbstractButton* commandButton(Command c) const { return m_commands.at(static_cast<std::size_t>(c)); }
    const Editor& editor() const { return m_editor; }

    // The exact forms of the results: a result field's tooltip shows its form and value, its accessible
    // description adds the form (and a "虚根" field's complex value), and its context menu copies the
    // form (a complex root's value where it has none) or every result.
    void setResultForms(ResultForms* forms);
    // How the equation was solved, a step a line: the fields' context menus show it in a dialog
    // ("解题过程"), offered once an Enter has solved the equation.
    void setWorking(std::function<std::string()> working) { m_working = std::move(working); }

signals:
    void enterClicked();
    void allClearClicked();

private:
    void edit(Refusal (Editor::*operation)());
    void edit(void (Editor::*operation)());
    // Tab or Shift+Tab onto a coefficient selects it, as a click does.
    void focusedByTab(int field);
    // The field with the keyboard focus, -1 for none.
    int focusedField() const;
    // Puts `text` on the clipboard and says so.
    void copy(const std::string& text, bool fromMenu = false);
    void addCopyMenu(QLabel* label, int field);
    // The "解题过程" item of a field's menu, and the dialog it opens.
    QAction* addWorkingItem(QMenu& menu) const;
    void showWorking(QWidget* over) const;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The result number of a field, -1 for a coefficient or the input line.
    int resultOf(int field) const;
    std::vector<std::string> resultTexts() const;
    // A result field's exact form and complex value (each empty where it has none, and for a coefficient).
    struct ResultWords {
        std::string exact;
        std::string value;
    };
    ResultWords resultWords(int field) const;
    // What a screen reader says of a field: what it is, its text, and a result's exact form.
    QString spokenField(int field) const;
    // After a press, or when the fields changed: the results when a solve changed them, otherwise the
    // selected field (or `refusal`), said on the focused control.
    void announceChange(Refusal refusal = Refusal::None);
    void mirror(Refusal refusal);
    // The keyboard focus on a field goes to the selected field.
    void followSelection();

    Editor& m_editor;
    std::vector<ui::ClickLabel*> m_fields;
    std::vector<QWidget*> m_tabStops;
    std::vector<QString> m_descriptions; // each field's own accessible description
    QLabel* m_inputLine = nullptr;
    std::array<QAbstractButton*, Editor::keyCount> m_keys{};
    std::array<QAbstractButton*, 6> m_commands{};
    ResultForms* m_forms = nullptr;
    std::function<std::string()> m_working;
    bool m_pressed = false;                // a press since the last mirror
    bool m_fromKeyboard = false;           // the press comes from the keyboard
    bool m_quiet = false;                  // a paste's keys: shown and said once they are all in
    bool m_leftForBox = false;             // a message box took the window's activation during the press
    std::vector<std::string> m_shownTexts; // the field texts as last mirrored
    int m_shownSelection = -1;
};

} // namespace calvenor
