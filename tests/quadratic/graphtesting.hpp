#pragma once

#include "common/message.hpp"
#include "quadratic/quadraticwindow.hpp"

#include <string_view>
#include <vector>

namespace calvenor::testing {

// Records the messages instead of showing them.
struct RecordingSink : MessageSink {
    std::vector<Message> shown;
    void show(Message m) override { shown.push_back(m); }
};

// Types the three coefficient texts on the keypad and presses Enter.
inline void solve(QuadraticWindow& w, std::string_view a, std::string_view b, std::string_view c) {
    const std::string_view texts[] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
        w.editor().selectCoefficient(i);
        for (char ch : texts[i]) {
            if (ch == '-')
                w.editor().minus();
            else if (ch == '.')
                w.editor().key(Editor::pointKey);
            else
                w.editor().key(ch == '0' ? 9 : ch - '1');
        }
    }
    w.enter();
}

} // namespace calvenor::testing
