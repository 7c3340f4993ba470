#pragma once

#include "core/platform/StatusMessages.h"

#include <string>
#include <vector>

namespace byteloom::testing {

// Keeps every status-bar message, in order.
class RecordingStatusMessages : public StatusMessages {
public:
    void SetMessageText(const std::string& text) override { messages.push_back(text); }
    std::vector<std::string> messages;
};

}  // namespace byteloom::testing
