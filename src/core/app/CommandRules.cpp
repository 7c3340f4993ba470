#include "core/app/CommandRules.h"

#include "core/commands/CommandId.h"

namespace byteloom {

CommandMark MarkOf(int commandId)
{
    switch (commandId) {
    case ID_EDIT_INSERT_MODE:
    case ID_VIEW_INSPECTOR:
    case ID_VIEW_FIND_RESULTS:
    case ID_VIEW_BYTE_STATISTICS:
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

}  // namespace byteloom
