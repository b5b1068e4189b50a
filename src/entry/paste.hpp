// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "entry/editor.hpp"

#include <cstddef>
#include <string_view>
#include <vector>

namespace calvenor {

// A pasted number goes in as the keypad keys that type it: key indices of the key array, and
// `pasteMinusKey` for the minus key.
constexpr int pasteMinusKey = Editor::keyCount;

// The most characters a coefficient holds after a paste: what the input line shows in full.
constexpr std::size_t pasteLimit = 24;

// What a paste does: the keys it presses, or why it changes nothing.
struct PasteOutcome {
    std::vector<int> keys;
    Refusal refusal = Refusal::None;
};

// The keys a paste of `text` (UTF-8) presses into the selected coefficient, in order, or why the paste
// must change nothing: outside input mode (Solved); a text that, once trimmed, is empty or holds
// anything but digits, one point and a leading minus ("-", "−" or "－") (NotANumber); a point or a
// minus the field no longer takes (PointTaken, MinusTaken); a field text longer than `pasteLimit`
// afterwards (TooLong). The minus goes last: it prefixes the entry whenever it is pressed, and so never
// meets a fresh field's point.
PasteOutcome pasteOutcome(const Editor& editor, std::string_view text);

// Presses the keys on an editor, as the keypad's click handlers do.
void pressKeys(Editor& editor, const std::vector<int>& keys);

} // namespace calvenor
