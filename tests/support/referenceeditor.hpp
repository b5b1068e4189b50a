// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/colours.hpp"
#include "common/message.hpp"

#include <optional>
#include <string>
#include <vector>

namespace calvenor::test {

// A plain restatement of the keypad editor's rules, written apart from the editor: the selection is an
// index and the colours are derived from it. Random-use tests run it beside the real model.
struct ReferenceEditor {
    struct Options {
        int coefficients = 3;
        int results = 2;
        bool quadratic = true; // b starts in system colour 20; DEL clears (the cubic DEL only answers)
    };

    // What a solve does, decided by the window's solver for the current texts.
    struct Solve {
        bool leadingZero = false;
        std::optional<Message> message;
        std::vector<std::string> results;
    };

    explicit ReferenceEditor(Options o)
        : options(o) {
        load();
    }

    Options options;
    std::vector<std::string> texts;
    std::vector<bool> fresh, minusAllowed, pointAllowed;
    int selected = 0;
    bool bInLoadColour = false;
    std::string inputLine;
    bool inputMode = true;
    std::vector<Message> messages;

    int fields() const { return options.coefficients + options.results; }
    bool isCoefficient(int i) const { return i < options.coefficients; }

    ColourValue background(int i) const {
        if (i == selected) return colour::highlightYellow;
        if (!isCoefficient(i)) return colour::buttonFace;
        return i == 1 && bInLoadColour ? colour::threeDHighlight : colour::white;
    }

    void load() {
        allClear();
        bInLoadColour = options.quadratic;
    }

    void allClear() {
        const auto n = static_cast<std::size_t>(fields());
        const auto c = static_cast<std::size_t>(options.coefficients);
        texts.assign(n, "");
        fresh.assign(c, true);
        minusAllowed.assign(c, true);
        pointAllowed.assign(c, true);
        selected = 0;
        bInLoadColour = false;
        inputLine.clear();
        inputMode = true;
    }

    // Keys act on the selected coefficient; with a result selected, the last coefficient.
    std::size_t target() const {
        return static_cast<std::size_t>(isCoefficient(selected) ? selected : options.coefficients - 1);
    }

    void digit(int d) // d in 0..9 is the digit itself
    {
        if (!inputMode) return;
        const auto f = target();
        inputLine += static_cast<char>('0' + d);
        fresh[f] = false;
        texts[f] = inputLine;
    }

    void point() {
        if (!inputMode) return;
        const auto f = target();
        if (fresh[f]) {
            inputLine += "0."; // after a typed minus too: "-0."
            fresh[f] = false;
            pointAllowed[f] = false;
        } else if (pointAllowed[f]) {
            inputLine += ".";
            pointAllowed[f] = false;
        }
        texts[f] = inputLine;
    }

    void minus() {
        if (!inputMode) return;
        const auto f = target();
        if (!minusAllowed[f]) return;
        inputLine = "-" + inputLine;
        minusAllowed[f] = false;
        texts[f] = inputLine;
    }

    void del() {
        if (!options.quadratic) {
            messages.push_back(Message::CubicDelUnavailable);
            return;
        }
        if (!inputMode) return;
        const auto f = target();
        inputLine.clear();
        texts[f].clear();
        fresh[f] = true;
        minusAllowed[f] = true;
        pointAllowed[f] = true;
    }

    void moveTo(int to) {
        if (selected == 1 || to == 1) bInLoadColour = false;
        selected = to;
        inputLine = texts[static_cast<std::size_t>(to)];
    }

    // With input mode on the arrows cycle through the coefficients, otherwise through every field.
    void right() {
        const int cycle = inputMode ? options.coefficients : fields();
        moveTo((selected + 1) % cycle);
    }

    void left() {
        const int cycle = inputMode ? options.coefficients : fields();
        moveTo((selected + cycle - 1) % cycle);
    }

    void clickCoefficient(int k) {
        bInLoadColour = false;
        selected = k;
        inputLine = texts[static_cast<std::size_t>(k)];
    }

    void clickResult(int k) {
        if (inputMode) return;
        clickCoefficient(options.coefficients + k);
    }

    void solve(const Solve& s) {
        if (!inputMode) return;
        if (s.message) messages.push_back(*s.message);
        if (s.leadingZero) {
            bInLoadColour = false;
            selected = 0;
            texts[0].clear();
            fresh[0] = true;
            minusAllowed[0] = true;
            pointAllowed[0] = true;
            inputLine.clear();
            return;
        }
        for (int i = 0; i < options.results; ++i)
            texts[static_cast<std::size_t>(options.coefficients + i)] =
                s.results[static_cast<std::size_t>(i)];
        inputMode = false;
    }
};

} // namespace calvenor::test
