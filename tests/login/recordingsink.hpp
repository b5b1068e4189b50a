#pragma once

#include "common/message.hpp"

#include <vector>

// Records the messages instead of showing them.
struct RecordingSink : calvenor::MessageSink {
    std::vector<calvenor::Message> shown;
    void show(calvenor::Message m) override { shown.push_back(m); }
};
