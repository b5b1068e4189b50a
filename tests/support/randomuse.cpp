// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/randomuse.hpp"

#include <cstdlib>
#include <sstream>

namespace calvenor::test {

// Supports random keypad tests: draws weighted steps, snapshots the editor, and reports where it
// breaks its invariants or departs from the reference. runRandomUse takes its seeds from
// seedsToRun, then for each step snapshots the editor, advances reference and model, snapshots
// again and runs checkInvariants before compare. Both checks return an empty string for success,
// and failure turns the first non-empty one into a report that can be replayed. No state is kept
// between calls except the constant weight table.
std::string describe(const Step& s) {
    switch (s.op) {
    case Op::Digit:
        return std::to_string(s.arg);
    case Op::Point:
        return ".";
    case Op::Minus:
        return "-";
    case Op::AllClear:
        return "AC";
    case Op::Del:
        return "DEL";
    case Op::Left:
        return "←";
    case Op::Right:
        return "→";
    case Op::ClickCoefficient:
        return "click coefficient " + std::to_string(s.arg);
    case Op::ClickResult:
        return "click result " + std::to_string(s.arg);
    case Op::Enter:
        return "Enter";
    }
    return "?";
}

// Both counts must be at least 1, because pick(0) would ask for the invalid range 0 to -1.
Step randomStep(std::mt19937_64& rng, int coefficients, int results) {
    // Weights: digits, point, minus, AC, DEL, ←, →, coefficient click, result click, Enter.
    static const std::discrete_distribution<int> kind{40, 7, 7, 2, 4, 7, 7, 9, 5, 8};
    auto pick = [&rng](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    // Drawing is a non-const operation on a distribution, so the shared constant is copied first.
    std::discrete_distribution<int> k = kind;
    switch (k(rng)) {
    case 0:
        return {Op::Digit, pick(10)};
    case 1:
        return {Op::Point};
    case 2:
        return {Op::Minus};
    case 3:
        return {Op::AllClear};
    case 4:
        return {Op::Del};
    case 5:
        return {Op::Left};
    case 6:
        return {Op::Right};
    case 7:
        return {Op::ClickCoefficient, pick(coefficients)};
    case 8:
        // The argument counts from 0 among the results, not among all fields.
        return {Op::ClickResult, pick(results)};
    default:
        return {Op::Enter};
    }
}

// Texts and backgrounds get one entry per field, the other vectors one per coefficient. The checks
// use one index for both, which needs the coefficients to be the first fields.
EditorState EditorState::of(const Editor& e) {
    EditorState s;
    for (int i = 0; i < e.fieldCount(); ++i) {
        const Field& f = e.field(i);
        s.texts.push_back(f.text);
        s.backgrounds.push_back(f.background);
        if (e.isCoefficient(i)) {
            s.tags.push_back(f.tag);
            s.minusAllowed.push_back(f.minusAllowed);
            s.pointAllowed.push_back(f.pointAllowed);
        }
    }
    s.inputLine = e.inputLine();
    s.inputMode = e.inputMode();
    return s;
}

namespace {

// An optional "-", then nothing or digits with at most one "." after the first digit.
bool keypadForm(const std::string& t) {
    std::size_t i = !t.empty() && t[0] == '-' ? 1 : 0;
    if (i == t.size()) return true;
    // The first character after the sign must be a digit, so "-.5" fails while "5." and "-0.5"
    // pass.
    if (t[i] < '0' || t[i] > '9') return false;
    bool point = false;
    for (; i < t.size(); ++i) {
        if (t[i] == '.' && !point)
            point = true;
        else if (t[i] < '0' || t[i] > '9')
            return false;
    }
    return true;
}

std::string quoted(const std::string& s) {
    return "\"" + s + "\"";
}

} // namespace

// Findings are collected rather than stopping at the first, so one report can list several.
std::string checkInvariants(const EditorState& before, const EditorState& after, const Step& step) {
    std::ostringstream o;
    int yellow = 0, selected = -1;
    for (std::size_t i = 0; i < after.backgrounds.size(); ++i)
        if (after.backgrounds[i] == colour::highlightYellow) {
            ++yellow;
            selected = static_cast<int>(i);
        }
    // The input line is compared only when exactly one field is yellow; with none, selected is
    // still -1 and would be no valid index.
    if (yellow != 1)
        o << yellow << " fields highlighted; ";
    else if (after.inputLine != after.texts[static_cast<std::size_t>(selected)])
        o << "input line " << quoted(after.inputLine) << " is not the selected field's text; ";
    for (std::size_t i = 0; i < after.tags.size(); ++i) {
        if (!keypadForm(after.texts[i]))
            o << "coefficient " << i << " reads " << quoted(after.texts[i]) << "; ";
        if (after.tags[i] != "s" && after.tags[i] != "")
            o << "coefficient " << i << " has tag " << quoted(after.tags[i]) << "; ";
    }
    // Enter and AC are the only steps allowed to change inputMode or the result texts.
    const bool solveOrClear = step.op == Op::Enter || step.op == Op::AllClear;
    if (!solveOrClear && after.inputMode != before.inputMode) o << "inputMode changed; ";
    // Results start at tags.size(), the number of coefficients: with 3 coefficients, field 4 is
    // reported as result 1.
    if (!solveOrClear)
        for (std::size_t i = after.tags.size(); i < after.texts.size(); ++i)
            if (after.texts[i] != before.texts[i]) o << "result " << i - after.tags.size() << " changed; ";
    return o.str();
}

std::string compare(const EditorState& m, const std::vector<Message>& modelMessages,
                    const ReferenceEditor& r) {
    std::ostringstream o;
    for (int i = 0; i < r.fields(); ++i) {
        const auto u = static_cast<std::size_t>(i);
        if (m.texts[u] != r.texts[u])
            o << "field " << i << " reads " << quoted(m.texts[u]) << ", expected " << quoted(r.texts[u])
              << "; ";
        // std::hex stays in force on the stream, so std::dec must restore it before later indexes
        // and counts are printed.
        if (m.backgrounds[u] != r.background(i))
            o << "field " << i << " background " << std::hex << m.backgrounds[u] << ", expected "
              << r.background(i) << std::dec << "; ";
        // The vectors below have no entries for results, so going on would read past their end.
        if (!r.isCoefficient(i)) continue;
        if ((m.tags[u] == "s") != r.fresh[u])
            o << "coefficient " << i << " tag " << quoted(m.tags[u]) << "; ";
        if (m.minusAllowed[u] != r.minusAllowed[u])
            o << "coefficient " << i << " minusAllowed " << m.minusAllowed[u] << "; ";
        if (m.pointAllowed[u] != r.pointAllowed[u])
            o << "coefficient " << i << " pointAllowed " << m.pointAllowed[u] << "; ";
    }
    if (m.inputLine != r.inputLine)
        o << "input line " << quoted(m.inputLine) << ", expected " << quoted(r.inputLine) << "; ";
    if (m.inputMode != r.inputMode) o << "inputMode " << m.inputMode << ", expected " << r.inputMode << "; ";
    // Messages must match in content and order, not just in number.
    if (modelMessages != r.messages)
        o << modelMessages.size() << " messages shown, expected " << r.messages.size()
          << (modelMessages.size() == r.messages.size() ? " (different ones)" : "") << "; ";
    return o.str();
}

void applyToReference(ReferenceEditor& r, const Step& s) {
    switch (s.op) {
    case Op::Digit:
        r.digit(s.arg);
        break;
    case Op::Point:
        r.point();
        break;
    case Op::Minus:
        r.minus();
        break;
    case Op::AllClear:
        r.allClear();
        break;
    case Op::Del:
        r.del();
        break;
    case Op::Left:
        r.left();
        break;
    case Op::Right:
        r.right();
        break;
    case Op::ClickCoefficient:
        r.clickCoefficient(s.arg);
        break;
    case Op::ClickResult:
        r.clickResult(s.arg);
        break;
    // Enter needs the solver's outcome, which a Step doesn't carry, so runRandomUse passes it to
    // the reference's solve() itself.
    case Op::Enter:
        break;
    }
}

std::vector<std::uint64_t> seedsToRun(std::uint64_t firstSeed, int count) {
    // The variable overrides both arguments. Text that doesn't start with a number is read as seed
    // 0.
    if (const char* one = std::getenv("CALVENOR_SEED")) return {std::strtoull(one, nullptr, 10)};
    std::vector<std::uint64_t> seeds;
    for (int i = 0; i < count; ++i)
        seeds.push_back(firstSeed + static_cast<std::uint64_t>(i));
    return seeds;
}

// The last entry of steps is the one that failed, so the size is its number counted from 1; a
// mismatch right after loading is reported as step 0.
std::string failure(std::uint64_t seed, const std::vector<Step>& steps, const std::string& why) {
    std::ostringstream o;
    o << "seed " << seed << " (replay with CALVENOR_SEED=" << seed << "), step " << steps.size() << ": "
      << why << "\n  steps:";
    for (const Step& s : steps)
        o << " [" << describe(s) << "]";
    return o.str();
}

} // namespace calvenor::test
