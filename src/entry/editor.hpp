// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/colours.hpp"
#include "common/message.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace calvenor {

// What differs between the two windows' editors.
struct EditorOptions {
    int coefficients = 3;
    int results = 2;
    // Background of b as the window loads (the quadratic window shows it in system colour 20).
    ColourValue loadColourOfB = colour::white;
    // DEL: clear the selected coefficient, or only answer with a message.
    bool delClears = true;
};

// What a field shows: its text (as the editor holds it), its tag ("s": fresh, the next key starts a new
// number) and its background, and what its next keys may add.
struct Field {
    const std::string& text;
    std::string tag;
    ColourValue background = colour::white;
    bool minusAllowed = true; // coefficients only
    bool pointAllowed = true; // coefficients only
};

// Why an editing key did nothing (None: it acted). A view says it; the fields are left as they were.
enum class Refusal {
    None,
    Solved,     // the equation is solved: AC starts a new one
    PointTaken, // the coefficient has its point
    MinusTaken, // the coefficient has its minus
    NoResults,  // a result field before a solve
    NotANumber, // a pasted text that is not a number
    TooLong,    // a pasted number the coefficient cannot hold
};

// The keypad editor: coefficient fields, result fields, the input line and the selection.
// Fields are numbered coefficients first (a, b, …), then results (X1, X2, …).
class Editor {
public:
    static constexpr int pointKey = 10;
    static constexpr int keyCount = 11;
    static constexpr std::string_view freshTag = "s";
    // The key that types a digit: the key array runs 1…9, 0, point.
    static constexpr int digitKey(int digit) { return digit == 0 ? 9 : digit - 1; }

    Editor(const EditorOptions& options, MessageSink& messages);

    // State as the window loads.
    void load();

    // Click handlers.
    void selectCoefficient(int index);
    Refusal selectResult(int index);
    Refusal key(int index);
    Refusal minus();
    // Empties every field, makes the coefficients fresh, selects a, clears the input line and turns
    // input mode on.
    void allClear();
    Refusal del();
    void right();
    void left();

    // Used by the solver of the window.
    void setResult(int index, std::string text);
    void setInputMode(bool on) { m_inputMode = on; }
    // A zero leading coefficient: a is emptied, made fresh and selected.
    void rejectLeading();

    bool inputMode() const { return m_inputMode; }
    // What field `index` shows; its colour and tag follow from the selection and its freshness.
    Field field(int index) const;
    Field coefficient(int index) const { return field(index); }
    Field result(int index) const { return field(m_coefficients + index); }
    const std::string& inputLine() const { return m_inputLine; }
    int coefficientCount() const { return m_coefficients; }
    int resultCount() const { return m_results; }
    int fieldCount() const { return m_coefficients + m_results; }
    bool isCoefficient(int index) const { return index < m_coefficients; }
    // The selected field, which shows the highlight.
    int highlighted() const { return m_selected; }

    static std::string_view keyCaption(int index);

private:
    // What the editor keeps of a field.
    struct Entry {
        std::string text;
        bool fresh = false;
        bool minusAllowed = true;
        bool pointAllowed = true;
    };

    Entry& at(int index) { return m_entries[static_cast<std::size_t>(index)]; }
    const Entry& at(int index) const { return m_entries[static_cast<std::size_t>(index)]; }
    ColourValue background(int index) const;
    // The coefficient the keys type into: the selected one, or the last while a result is selected.
    int typedCoefficient() const;
    // Empties a field and makes it fresh: its next key starts a new number, a minus and a point allowed.
    void makeFresh(int index);
    // Selects `index` and shows its text on the input line.
    void select(int index);

    EditorOptions m_options;
    MessageSink& m_messages;
    int m_coefficients;
    int m_results;
    std::vector<Entry> m_entries;
    int m_selected = 0;
    bool m_bInLoadColour = false; // b shows the load colour until the selection first leaves or reaches it
    std::string m_inputLine;
    bool m_inputMode = true;
};

} // namespace calvenor
