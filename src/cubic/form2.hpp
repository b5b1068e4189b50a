// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cubic/cubicmodel.hpp"
#include "forms/solverform.hpp"

namespace calvenor {

// The cubic window.
class Form2 : public SolverForm {
    Q_OBJECT
public:
    static constexpr int clientWidth = 6375 / 15 - 6;

    // Messages go to `messages` when given, otherwise to modal message boxes.
    explicit Form2(MessageSink* messages = nullptr);

    CubicModel& model() { return m_model; }

private:
    CubicModel m_model;
};

} // namespace calvenor
