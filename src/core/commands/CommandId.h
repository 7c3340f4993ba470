#pragma once

namespace byteloom {

// Every user action is a numbered command; menus, shortcuts and tests use the numbers.
enum CommandId : int {
    ID_FILE_NEW = 57600,
    ID_FILE_OPEN = 57601,
    ID_FILE_SAVE = 57603,
    ID_FILE_SAVE_AS = 57604,
    ID_FILE_MRU_FIRST = 57616,
    ID_FILE_MRU_LAST = 57623,
    ID_APP_EXIT = 57665,
    ID_EDIT_UNDO = 57643,
    ID_EDIT_REDO = 57644,
    ID_EDIT_CUT = 57635,
    ID_EDIT_COPY = 57634,
    ID_EDIT_COPY_HEX = 32776,
    ID_EDIT_COPY_C_ARRAY = 32775,
    ID_EDIT_PASTE = 57637,
    ID_EDIT_DELETE = 32777,
    ID_EDIT_SELECT_ALL = 57642,
    ID_EDIT_INSERT_MODE = 32773,
    ID_EDIT_INSERT_BYTES = 32774,
    ID_EDIT_FIND = 57636,
    ID_EDIT_FIND_NEXT = 57640,
    ID_EDIT_FIND_PREVIOUS = 32772,
    ID_EDIT_GOTO = 32771,
    ID_EDIT_FIND_ALL = 32795,
    ID_VIEW_ROW_8 = 32780,
    ID_VIEW_ROW_16 = 32781,
    ID_VIEW_ROW_32 = 32782,
    ID_VIEW_ZOOM_IN = 32784,
    ID_VIEW_ZOOM_OUT = 32785,
    ID_VIEW_ZOOM_RESET = 32786,
    ID_VIEW_INSPECTOR = 32783,
    ID_VIEW_FIND_RESULTS = 32796,
    ID_VIEW_BYTE_STATISTICS = 32797,
    ID_VIEW_STATUS_BAR = 59393,
    ID_TOOLS_CHECKSUMS = 32790,
    ID_APP_ABOUT = 57664,
};

// Separator rows in menu layouts carry this number.
inline constexpr int ID_SEPARATOR = 0;

// The status bar's indicator panes; these name panes and are not commands.
enum StatusIndicatorId : int {
    ID_INDICATOR_OFFSET = 32800,
    ID_INDICATOR_SELECTION = 32801,
    ID_INDICATOR_SIZE = 32802,
    ID_INDICATOR_MODE = 32803,
};

}  // namespace byteloom
