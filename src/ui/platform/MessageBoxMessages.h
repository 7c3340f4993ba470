#pragma once

#include "core/platform/UserMessages.h"

class QWidget;

namespace byteloom {

// Shows the program's messages in message boxes titled "Byteloom" with an OK button.
class MessageBoxMessages : public UserMessages {
public:
    // The boxes belong to `parent` once it is set; before the window shows they stand alone.
    void SetParent(QWidget* parent) { m_parent = parent; }
    void ShowMessage(const std::string& text, MessageIcon icon) override;

private:
    QWidget* m_parent = nullptr;
};

}  // namespace byteloom
