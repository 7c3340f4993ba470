#pragma once

#include <string>

namespace byteloom {

enum class MessageIcon { Warning, Information, Error };

// Modal messages to the user; the window implements it with message boxes,
// tests with a recorder.
class UserMessages {
public:
    virtual ~UserMessages() = default;
    virtual void ShowMessage(const std::string& text, MessageIcon icon) = 0;
};

}  // namespace byteloom
