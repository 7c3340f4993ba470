/*
 * Builds the main menu bar and the hex view's context menu as tables of command ids with their
 * texts. The main menu takes each text from the command table by id through MenuOfCommands, while
 * the context menu writes out its own texts. Each table is built once, on its first call, and
 * later calls return a reference to that same object.
 */
#include "core/app/MenuLayout.h"

#include "core/app/CommandTable.h"
#include "core/commands/CommandId.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace byteloom {

namespace {

// Entries keep the order of commandIds; an id FindCommand does not find gets an empty text, so a
// separator row stays blank unless the table has an entry for ID_SEPARATOR.
MenuDefinition MenuOfCommands(std::string title, std::initializer_list<int> commandIds)
{
    MenuDefinition menu{std::move(title), {}};
    for (const int id : commandIds) {
        const CommandInfo* info = FindCommand(id);
        menu.entries.push_back({id, info == nullptr ? std::string() : std::string(info->menuText)});
    }
    return menu;
}

}  // namespace

// A row is a separator by its id alone; its text is not looked at.
bool MenuEntry::IsSeparator() const
{
    return commandId == ID_SEPARATOR;
}

const std::vector<MenuDefinition>& MainMenu()
{
    // Menus appear in this order, left to right; Tools and Help hold one command each.
    static const std::vector<MenuDefinition> menus = {
        MenuOfCommands("&File", {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_SEPARATOR,
                                 ID_FILE_MRU_FIRST, ID_SEPARATOR, ID_APP_EXIT}),
        MenuOfCommands("&Edit", {ID_EDIT_UNDO, ID_EDIT_REDO, ID_SEPARATOR, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_COPY_HEX,
                                 ID_EDIT_COPY_C_ARRAY, ID_EDIT_PASTE, ID_EDIT_DELETE, ID_EDIT_SELECT_ALL, ID_SEPARATOR,
                                 ID_EDIT_INSERT_MODE, ID_EDIT_INSERT_BYTES, ID_SEPARATOR, ID_EDIT_FIND,
                                 ID_EDIT_FIND_NEXT, ID_EDIT_FIND_PREVIOUS, ID_EDIT_FIND_ALL, ID_EDIT_GOTO}),
        MenuOfCommands("&View", {ID_VIEW_ROW_8, ID_VIEW_ROW_16, ID_VIEW_ROW_32, ID_SEPARATOR, ID_VIEW_ZOOM_IN,
                                 ID_VIEW_ZOOM_OUT, ID_VIEW_ZOOM_RESET, ID_SEPARATOR, ID_VIEW_INSPECTOR,
                                 ID_VIEW_FIND_RESULTS, ID_VIEW_BYTE_STATISTICS, ID_VIEW_STATUS_BAR}),
        MenuOfCommands("&Tools", {ID_TOOLS_CHECKSUMS}),
        MenuOfCommands("&Help", {ID_APP_ABOUT}),
    };
    return menus;
}

const MenuDefinition& ContextMenu()
{
    // These texts are written out here rather than looked up, so changing a command's text in the
    // command table does not change them.
    static const MenuDefinition menu = {"Context",
                                        {{ID_EDIT_CUT, "Cu&t"},
                                         {ID_EDIT_COPY, "&Copy"},
                                         {ID_EDIT_COPY_HEX, "Copy as &Hex String"},
                                         {ID_EDIT_COPY_C_ARRAY, "Copy as C &Array"},
                                         {ID_EDIT_PASTE, "&Paste"},
                                         {ID_EDIT_DELETE, "&Delete"},
                                         {ID_SEPARATOR, ""},
                                         {ID_EDIT_INSERT_BYTES, "Insert &Bytes..."},
                                         {ID_EDIT_SELECT_ALL, "Select &All"}}};
    return menu;
}

}  // namespace byteloom
