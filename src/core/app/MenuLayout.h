#pragma once

#include <string>
#include <vector>

namespace byteloom {

// One row of a menu: a command with the text shown for it, or a separator
// (command ID_SEPARATOR, no text).
struct MenuEntry {
    int commandId = 0;
    std::string text;

    [[nodiscard]] bool IsSeparator() const;
};

struct MenuDefinition {
    std::string title;
    std::vector<MenuEntry> entries;
};

// The main menu bar: File, Edit, View and Help. Its texts are the command
// table's menu texts; the File menu's ID_FILE_MRU_FIRST row is the place of
// the recent-file entries.
[[nodiscard]] const std::vector<MenuDefinition>& MainMenu();

// The hex view's context menu, with its own shorter texts.
[[nodiscard]] const MenuDefinition& ContextMenu();

}  // namespace byteloom
