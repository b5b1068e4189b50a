// SPDX-License-Identifier: GPL-3.0-or-later
#include "entry/editor.hpp"

#include <array>

namespace calvenor {

namespace {
// Keeps the text and typing state of the coefficient and result fields, with one selection and one
// input line shared between them. The input line is a working copy: select() loads it from the
// field, and key() and minus() change it and write it back. Input mode decides what is accepted:
// while it is on, result fields cannot be selected by a click; once the solver turns it off, key()
// and minus() are refused until it is on again.
constexpr std::array<std::string_view, Editor::keyCount> captions{"1", "2", "3", "4", "5", "6",
                                                                  "7", "8", "9", "0", "."};
}

std::string_view Editor::keyCaption(int index) {
    return captions.at(static_cast<std::size_t>(index));
}

Editor::Editor(const EditorOptions& options, MessageSink& messages)
    : m_options(options)
    , m_messages(messages)
    , m_coefficients(options.coefficients)
    , m_results(options.results)
    , m_entries(static_cast<std::size_t>(options.coefficients + options.results)) {
    load();
}

// The returned text is a reference into m_entries, so a Field that is kept shows later edits; the
// tag, colour and flags are copies of the moment.
Field Editor::field(int index) const {
    const Entry& e = at(index);
    return {e.text, e.fresh ? std::string(freshTag) : std::string(), background(index), e.minusAllowed,
            e.pointAllowed};
}

ColourValue Editor::background(int index) const {
    if (index == m_selected) return colour::highlightYellow;
    if (!isCoefficient(index)) return colour::buttonFace;
    return index == 1 && m_bInLoadColour ? m_options.loadColourOfB : colour::white;
}

void Editor::makeFresh(int index) {
    Entry& e = at(index);
    e.text.clear();
    e.fresh = true;
    e.minusAllowed = true;
    e.pointAllowed = true;
}

// The test needs the old selection, so it comes before m_selected is overwritten.
void Editor::select(int index) {
    if (index == 1 || m_selected == 1) m_bInLoadColour = false;
    m_selected = index;
    m_inputLine = at(index).text;
}

void Editor::allClear() {
    for (int i = 0; i < fieldCount(); ++i) {
        if (isCoefficient(i))
            makeFresh(i);
        else
            at(i) = Entry{};
    }
    m_selected = 0;
    m_bInLoadColour = false;
    m_inputLine.clear();
    m_inputMode = true;
}

void Editor::load() {
    allClear();
    // Set after allClear(), which turns the flag off.
    m_bInLoadColour = m_coefficients > 1;
}

int Editor::typedCoefficient() const {
    return isCoefficient(m_selected) ? m_selected : m_coefficients - 1;
}

void Editor::selectCoefficient(int index) {
    m_bInLoadColour = false;
    select(index);
}

Refusal Editor::selectResult(int index) {
    if (m_inputMode) return Refusal::NoResults;
    // Results follow the coefficients: with four coefficients, result 1 is field 5.
    selectCoefficient(m_coefficients + index);
    return Refusal::None;
}

Refusal Editor::key(int index) {
    if (!m_inputMode) return Refusal::Solved;
    if (index < 0 || index >= keyCount) return Refusal::None;
    Entry& f = at(typedCoefficient());
    // minus() leaves a field fresh, so the keys "-", ".", "5" give "-", "-0." and "-0.5".
    if (f.fresh) {
        // A fresh field holds nothing or a lone "-": the point starts "0." after it.
        m_inputLine += index == pointKey ? std::string_view("0.") : keyCaption(index);
        if (index == pointKey) f.pointAllowed = false;
        f.fresh = false;
    } else if (index == pointKey) {
        if (!f.pointAllowed) return Refusal::PointTaken;
        f.pointAllowed = false;
        m_inputLine += '.';
    } else {
        m_inputLine += keyCaption(index);
    }
    f.text = m_inputLine;
    return Refusal::None;
}

Refusal Editor::minus() {
    if (!m_inputMode) return Refusal::Solved;
    Entry& f = at(typedCoefficient());
    if (!f.minusAllowed) return Refusal::MinusTaken;
    // The sign goes to the front whatever is typed already: "12" becomes "-12".
    m_inputLine.insert(0, 1, '-');
    f.minusAllowed = false;
    f.text = m_inputLine;
    return Refusal::None;
}

Refusal Editor::del() {
    if (!m_options.delClears) {
        m_messages.show(Message::CubicDelUnavailable); // the message says it
        return Refusal::None;
    }
    if (!m_inputMode) return Refusal::Solved;
    makeFresh(typedCoefficient());
    // No select() follows to reload the line, and without this the next key would append to the
    // deleted number.
    m_inputLine.clear();
    return Refusal::None;
}

// With input mode on the arrows cycle through the coefficients, otherwise through every field.
void Editor::right() {
    // With four coefficients and three results, right from field 3 goes to 0 while typing and to 4
    // after a solve.
    const int cycle = m_inputMode && isCoefficient(m_selected) ? m_coefficients : fieldCount();
    select((m_selected + 1) % cycle);
}

void Editor::left() {
    const int last = m_inputMode ? m_coefficients - 1 : fieldCount() - 1;
    select(m_selected == 0 ? last : m_selected - 1);
}

void Editor::setResult(int index, std::string text) {
    at(m_coefficients + index).text = std::move(text);
}

void Editor::rejectLeading() {
    m_bInLoadColour = false;
    // Emptied before it is selected, since select() copies the text to the input line.
    makeFresh(0);
    select(0);
}

} // namespace calvenor
