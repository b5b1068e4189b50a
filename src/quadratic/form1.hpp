// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "forms/solverform.hpp"
#include "quadratic/quadraticmodel.hpp"

class QPushButton;

namespace calvenor {

class GraphPanel;

// The quadratic window.
class Form1 : public SolverForm {
    Q_OBJECT
public:
    // Client width collapsed and with the graph shown, and height (outer twips less a nominal frame).
    static constexpr int collapsedWidth = 6465 / 15 - 6;
    static constexpr int expandedWidth = 12540 / 15 - 6;

    // Messages go to `messages` when given, otherwise to modal message boxes.
    explicit Form1(MessageSink* messages = nullptr);

    QuadraticModel& model() { return m_model; }
    GraphPanel* graphPanel() const { return m_panel; }
    void mirror() override;

private:
    void toggleGraph();
    void fitWidth();

    QuadraticModel m_model;
    QPushButton* m_toggle = nullptr;
    GraphPanel* m_panel = nullptr;
};

} // namespace calvenor
