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

struct Field {
    std::string text;
    std::string tag; // "s": fresh, the next key starts a new number
    ColourValue background = colour::white;
    bool minusAllowed = true; // coefficients only
    bool pointAllowed = true; // coefficients only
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
    void selectResult(int index);
    void key(int index);
    void minus();
    void allClear();
    void del();
    void right();
    void left();

    // Used by the solver of the window.
    void setResult(int index, std::string text);
    void setInputMode(bool on) { m_inputMode = on; }
    // A zero leading coefficient: a is emptied, made fresh and selected.
    void rejectLeading();

    bool inputMode() const { return m_inputMode; }
    const Field& field(int index) const { return m_fields[static_cast<std::size_t>(index)]; }
    const Field& coefficient(int index) const { return field(index); }
    const Field& result(int index) const { return field(m_coefficients + index); }
    const std::string& inputLine() const { return m_inputLine; }
    int coefficientCount() const { return m_coefficients; }
    int resultCount() const { return m_results; }
    int fieldCount() const { return m_coefficients + m_results; }
    bool isCoefficient(int index) const { return index < m_coefficients; }
    // The field that shows the highlight, or -1 (never, while the rules hold).
    int highlighted() const;

    static std::string_view keyCaption(int index);

private:
    Field& at(int index) { return m_fields[static_cast<std::size_t>(index)]; }
    bool isYellow(int index) const { return field(index).background == colour::highlightYellow; }
    int selectedCoefficient() const;
    ColourValue unselectedColour(int index) const;
    void moveSelection(int from, int to);
    void resetCoefficients();

    EditorOptions m_options;
    MessageSink& m_messages;
    int m_coefficients;
    int m_results;
    std::vector<Field> m_fields;
    std::string m_inputLine;
    bool m_inputMode = true;
};

} // namespace calvenor
