#pragma once

#include <cstdint>
#include <optional>

namespace byteloom {

// What the edit commands' enabled states depend on.
struct EditCommandInputs {
    std::int64_t Size = 0;
    std::int64_t CaretOffset = 0;
    std::int64_t SelectionAnchor = 0;
    bool ClipboardHasText = false;
};

// Whether Cut, Copy, Copy as Hex String, Copy as C Array, Paste, Delete,
// Select All or Insert Bytes can run now; none for any other command.
[[nodiscard]] std::optional<bool> EditCommandEnabled(int commandId, const EditCommandInputs& inputs);

}  // namespace byteloom
