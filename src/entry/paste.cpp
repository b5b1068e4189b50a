// SPDX-License-Identifier: GPL-3.0-or-later
#include "entry/paste.hpp"

#include <array>

namespace calvenor {

namespace {

// Spaces a copied number may carry around it: ASCII white space, the no-break and the ideographic space.
constexpr std::array<std::string_view, 8> spaces{" ", "\t", "\n", "\r", "\f", "\v", "\u00A0", "\u3000"};
constexpr std::array<std::string_view, 3> minusSigns{"-", "\u2212", "\uFF0D"};

// The length of the prefix of `text` that is one of `forms`, 0 when none is.
template <std::size_t N> std::size_t startsWithOne(std::string_view text, const std::array<std::string_view, N>& forms) {
    for (std::string_view f : forms)
        if (text.starts_with(f)) return f.size();
    return 0;
}

template <std::size_t N> std::size_t endsWithOne(std::string_view text, const std::array<std::string_view, N>& forms) {
    for (std::string_view f : forms)
        if (text.ends_with(f)) return f.size();
    return 0;
}

std::string_view trimmed(std::string_view text) {
    while (std::size_t n = startsWithOne(text, spaces))
        text.remove_prefix(n);
    while (std::size_t n = endsWithOne(text, spaces))
        text.remove_suffix(n);
    return text;
}

} // namespace

void pressKeys(Editor& editor, const std::vector<int>& keys) {
    for (int k : keys)
        k == pasteMinusKey ? editor.minus() : editor.key(k);
}

PasteOutcome pasteOutcome(const Editor& editor, std::string_view text) {
    if (!editor.inputMode()) return {{}, Refusal::Solved};
    text = trimmed(text);
    const std::size_t minus = startsWithOne(text, minusSigns);
    text.remove_prefix(minus);
    std::vector<int> keys;
    bool point = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            keys.push_back(Editor::digitKey(c - '0'));
        } else if (c == '.' && !point) {
            point = true;
            keys.push_back(Editor::pointKey);
        } else {
            return {{}, Refusal::NotANumber};
        }
    }
    if (minus) keys.push_back(pasteMinusKey);
    if (keys.empty()) return {{}, Refusal::NotANumber};

    // Typed on a copy: every key must be taken, and the result must fit.
    Editor trial = editor;
    // The coefficient the keys go to, found as the keypad finds it: the first of a, b, … highlighted,
    // else the last.
    int field = trial.coefficientCount() - 1;
    for (int i = 0; i < trial.coefficientCount() - 1; ++i)
        if (trial.field(i).background == colour::highlightYellow) {
            field = i;
            break;
        }
    const Field& f = trial.field(field);
    if (point && !f.pointAllowed) return {{}, Refusal::PointTaken};
    if (minus && !f.minusAllowed) return {{}, Refusal::MinusTaken};
    pressKeys(trial, keys);
    if (f.text.size() > pasteLimit) return {{}, Refusal::TooLong};
    return {std::move(keys), Refusal::None};
}

} // namespace calvenor
