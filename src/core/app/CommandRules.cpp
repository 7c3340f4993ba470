/*
 * Two switches keyed by command number: one gives the mark a menu item shows, the other says
 * whether the command is disabled while the window is busy.
 */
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
    // Any number not listed, known or not, gets no mark.
    default:
        return CommandMark::None;
    }
}

bool CommandWaitsWhileBusy(int commandId)
{
    switch (commandId) {
    case ID_EDIT_SELECT_ALL:
    case ID_EDIT_INSERT_MODE:
    case ID_VIEW_ROW_8:
    case ID_VIEW_ROW_16:
    case ID_VIEW_ROW_32:
    case ID_VIEW_ZOOM_IN:
    case ID_VIEW_ZOOM_OUT:
    case ID_VIEW_ZOOM_RESET:
    case ID_VIEW_INSPECTOR:
    case ID_VIEW_FIND_RESULTS:
    case ID_VIEW_BYTE_STATISTICS:
    case ID_VIEW_STATUS_BAR:
    case ID_APP_EXIT:
    case ID_APP_ABOUT:
        return false;
    // Unknown numbers land here too, so a new command is disabled while busy until it is listed
    // above.
    default:
        return true;
    }
}

}  // namespace byteloom
