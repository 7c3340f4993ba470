#pragma once

#include "core/platform/ClipboardText.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace byteloom::testing {

// A clipboard in memory. `failWrites` makes the next writes fail, as a
// clipboard held open by another program does.
class FakeClipboard : public ClipboardText {
public:
    [[nodiscard]] bool HasText() const override
    {
        ++asked;
        return text.has_value();
    }
    [[nodiscard]] std::optional<std::u16string> GetText() const override { return text; }
    bool SetText(const std::string& utf8) override
    {
        ++writes;
        if (failWrites)
            return false;
        written = utf8;
        Put(std::u16string(utf8.begin(), utf8.end()));  // the copy forms are ASCII
        return true;
    }
    void SetChangeListener(std::function<void()> changed) override { listener = std::move(changed); }

    // Another program puts `units` on the clipboard (none: it empties it).
    void Put(std::optional<std::u16string> units)
    {
        text = std::move(units);
        if (listener)
            listener();
    }

    std::optional<std::u16string> text;
    std::string written;
    int writes = 0;
    // How often HasText was called.
    mutable int asked = 0;
    std::function<void()> listener;
    bool failWrites = false;
};

}  // namespace byteloom::testing
