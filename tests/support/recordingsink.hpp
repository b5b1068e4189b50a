// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "common/message.hpp"

#include <vector>

namespace calvenor::test {

// Records the messages a model shows instead of opening boxes.
class RecordingSink : public MessageSink {
public:
    void show(Message m) override { shown.push_back(m); }
    std::vector<Message> shown;
};

} // namespace calvenor::test
