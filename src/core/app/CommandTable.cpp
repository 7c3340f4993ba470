/*
 * Builds the one command table on first use and looks commands up in it by number. Each entry
 * gives a command's menu text, its key sequences, its status-bar prompt and its tooltip. The
 * shortcut text after "\t" in the menu text is written by hand and is separate from the list of
 * sequences. Zoom In shows "Ctrl++" but has three sequences, Find shows "Ctrl+F" but also has
 * "Ctrl+H", and Delete shows "Del" with an empty list. FindCommand returns pointers into the
 * static vector, which is const and lives until the program ends, so those pointers never dangle.
 */
#include "core/app/CommandTable.h"

#include "core/commands/CommandId.h"

#include <algorithm>

namespace byteloom {

// The table is a function-local static: the first call builds it, the language makes that first
// build thread-safe, and every later call returns the same object.
const std::vector<CommandInfo>& CommandTable()
{
    // Insert and Delete have no shortcut here: the hex view turns those keys
    // into their commands itself, so that they keep working as typing keys.
    static const std::vector<CommandInfo> table = {
        {ID_FILE_NEW, "&New\tCtrl+N", {"Ctrl+N"}, "Create an empty file", "New"},
        {ID_FILE_OPEN, "&Open...\tCtrl+O", {"Ctrl+O"}, "Open a file", "Open"},
        {ID_FILE_SAVE, "&Save\tCtrl+S", {"Ctrl+S"}, "Save the file", "Save"},
        {ID_FILE_SAVE_AS, "Save &As...\tCtrl+Shift+S", {"Ctrl+Shift+S"}, "Save the file under a new name", "Save As"},
        {ID_FILE_MRU_FIRST, "Recent File", {}, "Open this document", "Open"},
        {ID_APP_EXIT, "E&xit", {}, "Quit Byteloom", "Exit"},
        {ID_EDIT_UNDO, "&Undo\tCtrl+Z", {"Ctrl+Z"}, "Undo the last change", "Undo"},
        {ID_EDIT_REDO, "&Redo\tCtrl+Y", {"Ctrl+Y", "Ctrl+Shift+Z"}, "Redo the change you undid", "Redo"},
        {ID_EDIT_CUT, "Cu&t\tCtrl+X", {"Ctrl+X"}, "Cut the selected bytes", "Cut"},
        {ID_EDIT_COPY, "&Copy\tCtrl+C", {"Ctrl+C"},
         "Copy the selection as hex or text, depending on the active column", "Copy"},
        {ID_EDIT_COPY_HEX, "Copy as &Hex String\tCtrl+Shift+C", {"Ctrl+Shift+C"},
         "Copy the selection as a hex string", "Copy Hex"},
        {ID_EDIT_COPY_C_ARRAY, "Copy as C &Array", {}, "Copy the selection as a C array", "Copy C Array"},
        {ID_EDIT_PASTE, "&Paste\tCtrl+V", {"Ctrl+V"}, "Paste hex or text at the cursor", "Paste"},
        {ID_EDIT_DELETE, "&Delete\tDel", {}, "Delete the selected bytes", "Delete"},
        {ID_EDIT_SELECT_ALL, "Select &All\tCtrl+A", {"Ctrl+A"}, "Select every byte", "Select All"},
        {ID_EDIT_INSERT_MODE, "&Insert Mode\tIns", {}, "Switch between insert and overwrite typing", "Insert Mode"},
        {ID_EDIT_INSERT_BYTES, "Insert &Bytes...", {}, "Insert a run of bytes at the cursor", "Insert Bytes"},
        {ID_EDIT_FIND, "&Find / Replace...\tCtrl+F", {"Ctrl+F", "Ctrl+H"}, "Find or replace bytes or text", "Find"},
        {ID_EDIT_FIND_NEXT, "Find &Next\tF3", {"F3"}, "Find the next match", "Find Next"},
        {ID_EDIT_FIND_PREVIOUS, "Find Pre&vious\tShift+F3", {"Shift+F3"}, "Find the previous match", "Find Previous"},
        {ID_EDIT_FIND_ALL, "Find A&ll", {}, "List every match in the Find Results pane", "Find All"},
        {ID_EDIT_GOTO, "&Go to Offset...\tCtrl+G", {"Ctrl+G"}, "Jump to an offset", "Go to"},
        {ID_VIEW_ROW_8, "&8 Bytes per Row", {}, "Show 8 bytes per row", ""},
        {ID_VIEW_ROW_16, "&16 Bytes per Row", {}, "Show 16 bytes per row", ""},
        {ID_VIEW_ROW_32, "&32 Bytes per Row", {}, "Show 32 bytes per row", ""},
        // "=" is the unshifted key that carries "+" on most layouts, so Ctrl
        // with that key zooms in whether or not Shift is held.
        {ID_VIEW_ZOOM_IN, "Zoom &In\tCtrl++", {"Ctrl+=", "Ctrl++", "Ctrl+Num++"}, "Larger text", "Zoom In"},
        {ID_VIEW_ZOOM_OUT, "Zoom &Out\tCtrl+-", {"Ctrl+-", "Ctrl+Num+-"}, "Smaller text", "Zoom Out"},
        {ID_VIEW_ZOOM_RESET, "&Reset Zoom\tCtrl+0", {"Ctrl+0"}, "Default text size", "Reset Zoom"},
        {ID_VIEW_INSPECTOR, "Data &Inspector", {}, "Show or hide the data inspector", "Data Inspector"},
        {ID_VIEW_FIND_RESULTS, "&Find Results", {}, "Show or hide the list of matches", "Find Results"},
        {ID_VIEW_BYTE_STATISTICS, "&Byte Statistics", {},
         "Show or hide the histogram and entropy of the selection or the whole file", "Byte Statistics"},
        {ID_VIEW_STATUS_BAR, "&Status Bar", {}, "Show or hide the status bar", "Toggle Status Bar"},
        {ID_TOOLS_CHECKSUMS, "&Checksums...\tCtrl+Shift+K", {"Ctrl+Shift+K"},
         "Compute checksums and hashes of the selection or the whole file", "Checksums"},
        {ID_APP_ABOUT, "&About Byteloom...", {}, "Show program information", "About"},
    };
    // Returned by reference, so no caller copies the table. Its string_view fields refer to string
    // literals, which live for the whole program.
    return table;
}

// Linear search in menu order. If two entries shared a number, the first would be found. A number
// with no entry gives null, and callers must check for it.
const CommandInfo* FindCommand(int commandId)
{
    const auto& table = CommandTable();
    const auto found =
        std::find_if(table.begin(), table.end(), [commandId](const CommandInfo& info) { return info.id == commandId; });
    // &*found turns the iterator into a pointer to the element inside the static vector.
    return found == table.end() ? nullptr : &*found;
}

}  // namespace byteloom
