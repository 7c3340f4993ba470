#include "core/app/CommandRules.h"

#include "core/app/CommandId.h"

namespace byteloom {

CommandMark MarkOf(int commandId)
{
    switch (commandId) {
    case ID_EDIT_INSERT_MODE:
    case ID_VIEW_INSPECTOR:
    case ID_VIEW_STATUS_BAR:
        return CommandMark::Check;
    case ID_VIEW_ROW_8:
    case ID_VIEW_ROW_16:
    case ID_VIEW_ROW_32:
        return CommandMark::Radio;
    default:
        return CommandMark::None;
    }
}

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
    // One radio mark on the row width in use; the view only ever holds 8, 16 or 32.
    case ID_VIEW_ROW_8:
        return {true, context.bytesPerRow == 8};
    case ID_VIEW_ROW_16:
        return {true, context.bytesPerRow == 16};
    case ID_VIEW_ROW_32:
        return {true, context.bytesPerRow == 32};
    default:
        return {};
    }
}

}  // namespace byteloom
