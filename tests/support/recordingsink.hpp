#pragma once

#include "common/message.hpp"

#include <vector>

namespace calvenor::test {

// Keeps every message a model shows, in order.
class RecordingSink : public MessageSink {
public:
    void show(Message m) override { shown.push_back(m); }
    std::vector<Message> shown;
};

} // namespace calvenor::test
