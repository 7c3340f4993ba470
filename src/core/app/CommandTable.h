#pragma once

#include <string_view>
#include <vector>

namespace byteloom {

// One command as the menus, the shortcuts and the status bar know it.
// Shortcuts are written in the portable key-sequence form ("Ctrl+Shift+Z");
// "Num+" marks a key of the numeric keypad ("Ctrl+Num++").
struct CommandInfo {
    int id = 0;
    std::string_view menuText;  // with its & mnemonic and, after "\t", the shortcut text
    std::vector<std::string_view> shortcuts;
    std::string_view prompt;   // shown in the status bar while the menu item is highlighted
    std::string_view tooltip;  // empty when the command has none
};

// Every command of the program, in the order of the main menu.
[[nodiscard]] const std::vector<CommandInfo>& CommandTable();

// The command with this number, or null.
[[nodiscard]] const CommandInfo* FindCommand(int commandId);

}  // namespace byteloom
