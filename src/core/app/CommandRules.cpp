#include "core/app/CommandRules.h"

#include "core/app/CommandId.h"

namespace byteloom {

CommandState DefaultCommandState(int commandId, const CommandContext& context)
{
    switch (commandId) {
    case ID_EDIT_UNDO:
        return {context.canUndo, false};
    case ID_EDIT_REDO:
        return {context.canRedo, false};
    case ID_EDIT_INSERT_MODE:
        return {true, context.insertMode};
    case ID_VIEW_STATUS_BAR:
        return {true, context.statusBarVisible};
    case ID_VIEW_INSPECTOR:
        return {true, context.inspectorVisible};
    default:
        return {};
    }
}

}  // namespace byteloom
