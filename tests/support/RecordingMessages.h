#pragma once

#include "core/platform/UserMessages.h"

#include <string>
#include <vector>

namespace byteloom::testing {

// Keeps every message the program shows, in order.
class RecordingMessages : public UserMessages {
public:
    struct Shown {
        std::string text;
        MessageIcon icon;
    };
    void ShowMessage(const std::string& text, MessageIcon icon) override { shown.push_back({text, icon}); }
    std::vector<Shown> shown;
};

}  // namespace byteloom::testing
