#include "core/edit/EditCommandRules.h"

#include "core/caret/ViewState.h"
#include "core/commands/CommandId.h"

namespace byteloom {

std::optional<bool> EditCommandEnabled(int commandId, const EditCommandInputs& inputs)
{
    switch (commandId) {
    case ID_EDIT_UNDO:
        return inputs.CanUndo;
    case ID_EDIT_REDO:
        return inputs.CanRedo;
    case ID_EDIT_CUT:
        return GetSelectionRange(inputs.CaretOffset, inputs.SelectionAnchor, inputs.Size).has_value();
    case ID_EDIT_COPY:
    case ID_EDIT_COPY_HEX:
    case ID_EDIT_COPY_C_ARRAY:
    case ID_EDIT_DELETE:
    case ID_EDIT_SELECT_ALL:
        return inputs.Size > 0;
    // Paste looks only at whether there is text, not at what it holds.
    case ID_EDIT_PASTE:
        return inputs.ClipboardHasText;
    // Switching the typing mode and inserting bytes work on an empty document too.
    case ID_EDIT_INSERT_MODE:
    case ID_EDIT_INSERT_BYTES:
        return true;
    default:
        return std::nullopt;
    }
}

bool EditCommandChecked(int commandId, const EditCommandInputs& inputs)
{
    return commandId == ID_EDIT_INSERT_MODE && inputs.InsertMode;
}

}  // namespace byteloom
