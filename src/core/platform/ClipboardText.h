#pragma once

#include <functional>
#include <optional>
#include <string>

namespace byteloom {

// The system clipboard, as plain text only.
class ClipboardText {
public:
    virtual ~ClipboardText() = default;
    [[nodiscard]] virtual bool HasText() const = 0;
    // The clipboard's text as UTF-16 units, or none when it holds no text.
    [[nodiscard]] virtual std::optional<std::u16string> GetText() const = 0;
    // Replaces the clipboard's contents by `text` (UTF-8; the copy forms are
    // ASCII). False when the clipboard could not be written.
    virtual bool SetText(const std::string& text) = 0;
    // Calls `listener` whenever the clipboard's contents change, through this
    // program or another; an empty one stops the calls.
    virtual void SetChangeListener(std::function<void()> listener) = 0;
};

}  // namespace byteloom
