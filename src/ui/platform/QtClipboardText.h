#pragma once

#include "core/platform/ClipboardText.h"

namespace byteloom {

// The system clipboard's plain text, through QClipboard.
class QtClipboardText : public ClipboardText {
public:
    [[nodiscard]] bool HasText() const override;
    [[nodiscard]] std::optional<std::u16string> GetText() const override;
    bool SetText(const std::string& text) override;
};

}  // namespace byteloom
