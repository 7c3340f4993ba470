#pragma once

#include "core/platform/ClipboardText.h"

#include <optional>
#include <string>

namespace byteloom::testing {

// A clipboard in memory. `failWrites` makes the next writes fail, as a
// clipboard held open by another program does.
class FakeClipboard : public ClipboardText {
public:
    [[nodiscard]] bool HasText() const override { return text.has_value(); }
    [[nodiscard]] std::optional<std::u16string> GetText() const override { return text; }
    bool SetText(const std::string& utf8) override
    {
        ++writes;
        if (failWrites)
            return false;
        written = utf8;
        text = std::u16string(utf8.begin(), utf8.end());  // the copy forms are ASCII
        return true;
    }

    std::optional<std::u16string> text;
    std::string written;
    int writes = 0;
    bool failWrites = false;
};

}  // namespace byteloom::testing
