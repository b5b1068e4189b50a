// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "entry/editor.hpp"
#include "support/recordingsink.hpp"
#include "support/referenceeditor.hpp"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace calvenor::test {

enum class Op { Digit, Point, Minus, AllClear, Del, Left, Right, ClickCoefficient, ClickResult, Enter };

struct Step {
    Op op;
    int arg = 0; // the digit, or the field of a click
};

std::string describe(const Step& s);

// A random step, weighted towards typing; every key and click of the window can come up.
Step randomStep(std::mt19937_64& rng, int coefficients, int results);

// Everything of the editor that a user can see or that decides the next key.
struct EditorState {
    std::vector<std::string> texts, tags;
    std::vector<ColourValue> backgrounds;
    std::vector<bool> minusAllowed, pointAllowed;
    std::string inputLine;
    bool inputMode = true;

    static EditorState of(const Editor& e);
};

// What must hold after every step whatever the rules say in detail; empty when it does.
std::string checkInvariants(const EditorState& before, const EditorState& after, const Step& step);
// Differences between the model and the reference; empty when they agree.
std::string compare(const EditorState& model, const std::vector<Message>& modelMessages,
                    const ReferenceEditor& reference);
// Applies a step other than Enter to the reference.
void applyToReference(ReferenceEditor& r, const Step& s);

// Applies a step to a model: keys and clicks to the editor, AC and Enter to the window's handlers.
template <class AllClear, class Enter>
void applyStep(Editor& e, const Step& s, AllClear&& allClear, Enter&& enter) {
    switch (s.op) {
    case Op::Digit:
        e.key(Editor::digitKey(s.arg));
        break;
    case Op::Point:
        e.key(Editor::pointKey);
        break;
    case Op::Minus:
        e.minus();
        break;
    case Op::AllClear:
        allClear();
        break;
    case Op::Del:
        e.del();
        break;
    case Op::Left:
        e.left();
        break;
    case Op::Right:
        e.right();
        break;
    case Op::ClickCoefficient:
        e.selectCoefficient(s.arg);
        break;
    case Op::ClickResult:
        e.selectResult(s.arg);
        break;
    case Op::Enter:
        enter();
        break;
    }
}

// Runs `count` seeded sequences through `Driver` (a fresh one per seed) and returns the first failure,
// naming its seed and steps. Driver: constructor(), Editor& editor(), RecordingSink& sink(),
// ReferenceEditor& reference(), void apply(Step) (the model only), ReferenceEditor::Solve solve()
// (what Enter must do now).
// CALVENOR_SEED=<n> in the environment runs only that seed.
template <class Driver>
std::string runRandomUse(std::uint64_t firstSeed, int count, int minSteps, int maxSteps);

std::vector<std::uint64_t> seedsToRun(std::uint64_t firstSeed, int count);
std::string failure(std::uint64_t seed, const std::vector<Step>& steps, const std::string& why);

template <class Driver>
std::string runRandomUse(std::uint64_t firstSeed, int count, int minSteps, int maxSteps) {
    for (const std::uint64_t seed : seedsToRun(firstSeed, count)) {
        std::mt19937_64 rng(seed);
        Driver d;
        const int nc = d.editor().coefficientCount(), nr = d.editor().resultCount();
        const int steps = std::uniform_int_distribution<int>(minSteps, maxSteps)(rng);
        std::vector<Step> done;
        if (std::string why = compare(EditorState::of(d.editor()), d.sink().shown, d.reference());
            !why.empty())
            return failure(seed, done, "after load: " + why);
        for (int i = 0; i < steps; ++i) {
            const Step s = randomStep(rng, nc, nr);
            done.push_back(s);
            const EditorState before = EditorState::of(d.editor());
            if (s.op == Op::Enter)
                d.reference().solve(d.solve());
            else
                applyToReference(d.reference(), s);
            d.apply(s);
            const EditorState after = EditorState::of(d.editor());
            std::string why = checkInvariants(before, after, s);
            if (why.empty()) why = compare(after, d.sink().shown, d.reference());
            if (!why.empty()) return failure(seed, done, why);
        }
    }
    return {};
}

} // namespace calvenor::test
