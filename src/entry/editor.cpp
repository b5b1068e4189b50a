// SPDX-License-Identifier: GPL-3.0-or-later
#include "entry/editor.hpp"

#include <array>

namespace calvenor {

namespace {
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
    , m_fields(static_cast<std::size_t>(options.coefficients + options.results)) {
    load();
}

void Editor::resetCoefficients() {
    for (int i = 0; i < fieldCount(); ++i) {
        Field& f = at(i);
        f.text.clear();
        f.tag = isCoefficient(i) ? std::string(freshTag) : std::string();
        f.minusAllowed = true;
        f.pointAllowed = true;
        f.background = isCoefficient(i) ? colour::white : colour::buttonFace;
    }
    at(0).background = colour::highlightYellow;
    m_inputLine.clear();
    m_inputMode = true;
}

void Editor::load() {
    resetCoefficients();
    if (m_coefficients > 1) at(1).background = m_options.loadColourOfB;
}

void Editor::allClear() {
    resetCoefficients();
}

ColourValue Editor::unselectedColour(int index) const {
    return isCoefficient(index) ? colour::white : colour::buttonFace;
}

int Editor::highlighted() const {
    for (int i = 0; i < fieldCount(); ++i)
        if (isYellow(i)) return i;
    return -1;
}

// The selection lives in the backgrounds: test a, b, … in order; the last coefficient otherwise.
int Editor::selectedCoefficient() const {
    for (int i = 0; i < m_coefficients - 1; ++i)
        if (isYellow(i)) return i;
    return m_coefficients - 1;
}

void Editor::selectCoefficient(int index) {
    for (int i = 0; i < fieldCount(); ++i)
        at(i).background = unselectedColour(i);
    at(index).background = colour::highlightYellow;
    m_inputLine = field(index).text;
}

void Editor::selectResult(int index) {
    if (m_inputMode) return;
    selectCoefficient(m_coefficients + index);
}

void Editor::key(int index) {
    if (!m_inputMode || index < 0 || index >= keyCount) return;
    Field& f = at(selectedCoefficient());
    if (f.tag == freshTag) {
        // A fresh field holds nothing or a lone "-": the point starts "0." after it.
        m_inputLine += index == pointKey ? std::string_view("0.") : keyCaption(index);
        if (index == pointKey) f.pointAllowed = false;
        f.tag.clear();
    } else if (index == pointKey) {
        if (f.pointAllowed) {
            f.pointAllowed = false;
            m_inputLine += '.';
        }
    } else {
        m_inputLine += keyCaption(index);
    }
    f.text = m_inputLine;
}

void Editor::minus() {
    if (!m_inputMode) return;
    Field& f = at(selectedCoefficient());
    if (!f.minusAllowed) return;
    m_inputLine.insert(0, 1, '-');
    f.minusAllowed = false;
    f.text = m_inputLine;
}

void Editor::del() {
    if (!m_options.delClears) {
        m_messages.show(Message::CubicDelUnavailable);
        return;
    }
    if (!m_inputMode) return;
    Field& f = at(selectedCoefficient());
    m_inputLine.clear();
    f.tag = freshTag;
    f.pointAllowed = true;
    f.minusAllowed = true;
    f.text = m_inputLine;
}

void Editor::moveSelection(int from, int to) {
    at(from).background = unselectedColour(from);
    at(to).background = colour::highlightYellow;
    m_inputLine = field(to).text;
}

void Editor::right() {
    const int last = fieldCount() - 1;
    int from = last;
    for (int i = 0; i < last; ++i)
        if (isYellow(i)) {
            from = i;
            break;
        }
    int to = from + 1;
    if (from == m_coefficients - 1 && m_inputMode)
        to = 0;
    else if (from == last)
        to = 0;
    moveSelection(from, to);
}

void Editor::left() {
    // Tested from the last coefficient down to a, then the results from the last down to X2.
    int from = m_coefficients;
    bool found = false;
    for (int i = m_coefficients - 1; i >= 0 && !found; --i)
        if (isYellow(i)) {
            from = i;
            found = true;
        }
    for (int i = fieldCount() - 1; i > m_coefficients && !found; --i)
        if (isYellow(i)) {
            from = i;
            found = true;
        }
    int to = from - 1;
    if (from == 0) to = m_inputMode ? m_coefficients - 1 : fieldCount() - 1;
    moveSelection(from, to);
}

void Editor::setResult(int index, std::string text) {
    at(m_coefficients + index).text = std::move(text);
}

void Editor::rejectLeading() {
    for (int i = 0; i < fieldCount(); ++i)
        if (isCoefficient(i)) at(i).background = colour::white;
    at(0).background = colour::highlightYellow;
    Field& a = at(0);
    a.text.clear();
    a.tag = freshTag;
    a.minusAllowed = true;
    a.pointAllowed = true;
    m_inputLine = a.text;
}

} // namespace calvenor
