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
    bool CanUndo = false;
    bool CanRedo = false;
    bool InsertMode = false;
};

// Whether Undo, Redo, Cut, Copy, Copy as Hex String, Copy as C Array, Paste,
// Delete, Select All, Insert Mode or Insert Bytes can run now; none for any
// other command.
[[nodiscard]] std::optional<bool> EditCommandEnabled(int commandId, const EditCommandInputs& inputs);

// Whether the command's menu item shows a check mark: Insert Mode while
// typing inserts, nothing else of the Edit menu.
[[nodiscard]] bool EditCommandChecked(int commandId, const EditCommandInputs& inputs);

}  // namespace byteloom
