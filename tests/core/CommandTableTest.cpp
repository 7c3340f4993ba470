/*
 * Pins the menus and the command table to fixed data. That covers MainMenu's five menus and
 * ContextMenu row by row, CommandTable's shortcuts and status-bar texts, the marks MarkOf gives,
 * and which commands CommandWaitsWhileBusy holds back. Menu rows are reduced to pairs of id and
 * text and compared in order. A rules test then walks every menu row, looks up its id with
 * FindCommand, and checks its mnemonic and the shortcut written after its tab against the table.
 * Menus and table must therefore change together.
 */
#include "core/app/CommandRules.h"
#include "core/app/CommandTable.h"
#include "core/app/MenuLayout.h"
#include "core/commands/CommandId.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace byteloom {
namespace {

// One menu row as these tests see it: the command id and the full text, including the mnemonic
// ampersand and any tab-separated shortcut.
struct ExpectedRow {
    int id;
    std::string text;
};

std::vector<ExpectedRow> RowsOf(const MenuDefinition& menu)
{
    std::vector<ExpectedRow> rows;
    for (const MenuEntry& entry : menu.entries)
        rows.push_back({entry.commandId, entry.text});
    return rows;
}

// ASSERT_EQ here returns only from this helper. A menu with the wrong row count skips its row
// checks, while the calling test goes on to the next menu.
void ExpectRows(const MenuDefinition& menu, const std::vector<ExpectedRow>& expected)
{
    const auto rows = RowsOf(menu);
    ASSERT_EQ(rows.size(), expected.size()) << menu.title;
    for (std::size_t index = 0; index < rows.size(); ++index) {
        EXPECT_EQ(rows[index].id, expected[index].id) << menu.title << " row " << index;
        EXPECT_EQ(rows[index].text, expected[index].text) << menu.title << " row " << index;
    }
}

// Separators carry ID_SEPARATOR and an empty text, so this one value matches each of them.
const ExpectedRow Separator{ID_SEPARATOR, ""};

TEST(MainMenu, HoldsFileEditViewToolsHelpWithTheirRowsInOrder)
{
    const auto& menus = MainMenu();
    ASSERT_EQ(menus.size(), 5U);
    EXPECT_EQ(menus[0].title, "&File");
    EXPECT_EQ(menus[1].title, "&Edit");
    EXPECT_EQ(menus[2].title, "&View");
    EXPECT_EQ(menus[3].title, "&Tools");
    EXPECT_EQ(menus[4].title, "&Help");

    // Ids are written as plain numbers, so a renumbered command fails here even when its text is
    // unchanged. Within a text, a tab separates the label from the shortcut shown beside it.
    ExpectRows(menus[0], {{57600, "&New\tCtrl+N"}, {57601, "&Open...\tCtrl+O"}, {57603, "&Save\tCtrl+S"},
                          {57604, "Save &As...\tCtrl+Shift+S"}, Separator, {57616, "Recent File"}, Separator,
                          {57665, "E&xit"}});
    ExpectRows(menus[1], {{57643, "&Undo\tCtrl+Z"},
                          {57644, "&Redo\tCtrl+Y"},
                          Separator,
                          {57635, "Cu&t\tCtrl+X"},
                          {57634, "&Copy\tCtrl+C"},
                          {32776, "Copy as &Hex String\tCtrl+Shift+C"},
                          {32775, "Copy as C &Array"},
                          {57637, "&Paste\tCtrl+V"},
                          {32777, "&Delete\tDel"},
                          {57642, "Select &All\tCtrl+A"},
                          Separator,
                          {32773, "&Insert Mode\tIns"},
                          {32774, "Insert &Bytes..."},
                          Separator,
                          {57636, "&Find / Replace...\tCtrl+F"},
                          {57640, "Find &Next\tF3"},
                          {32772, "Find Pre&vious\tShift+F3"},
                          {32795, "Find A&ll"},
                          {32771, "&Go to Offset...\tCtrl+G"}});
    ExpectRows(menus[2], {{32780, "&8 Bytes per Row"}, {32781, "&16 Bytes per Row"}, {32782, "&32 Bytes per Row"},
                          Separator, {32784, "Zoom &In\tCtrl++"}, {32785, "Zoom &Out\tCtrl+-"},
                          {32786, "&Reset Zoom\tCtrl+0"}, Separator, {32783, "Data &Inspector"},
                          {32796, "&Find Results"}, {32797, "&Byte Statistics"}, {59393, "&Status Bar"}});
    ExpectRows(menus[3], {{32790, "&Checksums...\tCtrl+Shift+K"}});
    ExpectRows(menus[4], {{57664, "&About Byteloom..."}});
}

TEST(ContextMenu, HoldsTheEditCommandsWithShortTexts)
{
    EXPECT_EQ(ContextMenu().title, "Context");
    // The context menu reuses the edit commands' ids but shows no shortcut after a tab.
    ExpectRows(ContextMenu(), {{57635, "Cu&t"}, {57634, "&Copy"}, {32776, "Copy as &Hex String"},
                               {32775, "Copy as C &Array"}, {57637, "&Paste"}, {32777, "&Delete"}, Separator,
                               {32774, "Insert &Bytes..."}, {57642, "Select &All"}});
}

TEST(CommandTable, GivesEachShortcutToOneCommand)
{
    // Some commands own several keys: redo has Ctrl+Y and Ctrl+Shift+Z, find has Ctrl+F and
    // Ctrl+H, zoom in has three keys and zoom out two. Each key string appears only once.
    const std::map<std::string, int> expected = {
        {"Ctrl+N", 57600},       {"Ctrl+O", 57601}, {"Ctrl+S", 57603},     {"Ctrl+Shift+S", 57604},
        {"Ctrl+Z", 57643},       {"Ctrl+Y", 57644}, {"Ctrl+Shift+Z", 57644}, {"Ctrl+X", 57635},
        {"Ctrl+C", 57634},       {"Ctrl+Shift+C", 32776}, {"Ctrl+V", 57637}, {"Ctrl+A", 57642},
        {"Ctrl+F", 57636},       {"Ctrl+H", 57636}, {"Ctrl+G", 32771},     {"F3", 57640},
        {"Shift+F3", 32772},     {"Ctrl+=", 32784}, {"Ctrl++", 32784},     {"Ctrl+Num++", 32784},
        {"Ctrl+-", 32785},       {"Ctrl+Num+-", 32785}, {"Ctrl+0", 32786},     {"Ctrl+Shift+K", 32790},
    };
    std::map<std::string, int> actual;
    for (const CommandInfo& info : CommandTable()) {
        for (const auto shortcut : info.shortcuts) {
            // emplace leaves the map unchanged when the key is already present. A shortcut given
            // twice, whether to two commands or to one, is flagged and keeps its first command.
            const bool inserted = actual.emplace(std::string(shortcut), info.id).second;
            EXPECT_TRUE(inserted) << "shortcut used twice: " << shortcut;
        }
    }
    EXPECT_EQ(actual, expected);
}

TEST(CommandTable, GivesPromptsAndTooltipsOfTheStatusBar)
{
    // Only the listed ids are checked, and table ids absent from this list are left alone. The
    // row-width commands are expected to have an empty tooltip.
    const std::vector<std::tuple<int, std::string, std::string>> expected = {
        {32771, "Jump to an offset", "Go to"},
        {32772, "Find the previous match", "Find Previous"},
        {32773, "Switch between insert and overwrite typing", "Insert Mode"},
        {32774, "Insert a run of bytes at the cursor", "Insert Bytes"},
        {32775, "Copy the selection as a C array", "Copy C Array"},
        {32776, "Copy the selection as a hex string", "Copy Hex"},
        {32777, "Delete the selected bytes", "Delete"},
        {32780, "Show 8 bytes per row", ""},
        {32781, "Show 16 bytes per row", ""},
        {32782, "Show 32 bytes per row", ""},
        {32783, "Show or hide the data inspector", "Data Inspector"},
        {32784, "Larger text", "Zoom In"},
        {32785, "Smaller text", "Zoom Out"},
        {32786, "Default text size", "Reset Zoom"},
        {32790, "Compute checksums and hashes of the selection or the whole file", "Checksums"},
        {32797, "Show or hide the histogram and entropy of the selection or the whole file", "Byte Statistics"},
        {57600, "Create an empty file", "New"},
        {57601, "Open a file", "Open"},
        {57603, "Save the file", "Save"},
        {57604, "Save the file under a new name", "Save As"},
        {57634, "Copy the selection as hex or text, depending on the active column", "Copy"},
        {57635, "Cut the selected bytes", "Cut"},
        {57636, "Find or replace bytes or text", "Find"},
        {57637, "Paste hex or text at the cursor", "Paste"},
        {57640, "Find the next match", "Find Next"},
        {57642, "Select every byte", "Select All"},
        {57643, "Undo the last change", "Undo"},
        {57644, "Redo the change you undid", "Redo"},
        {57664, "Show program information", "About"},
        {57665, "Quit Byteloom", "Exit"},
    };
    // FindCommand gives null for an id missing from the table, and the ASSERT then ends the whole
    // test at that id.
    for (const auto& [id, prompt, tooltip] : expected) {
        const CommandInfo* info = FindCommand(id);
        ASSERT_NE(info, nullptr) << id;
        EXPECT_EQ(info->prompt, prompt) << id;
        EXPECT_EQ(info->tooltip, tooltip) << id;
    }
}

// Rules every menu keeps whatever its rows: each item is a command of the
// table, the keyboard reaches it by a letter, and the key written beside it
// is one that runs it. Two letters are shared today (Copy as C Array and
// Select All, Zoom In and Data Inspector: the key then steps between them);
// any other letter used twice is a mistake.
TEST(MenuRules, EveryItemHasACommandAMnemonicAndTheShortcutItShows)
{
    std::vector<MenuDefinition> menus = MainMenu();
    menus.push_back(ContextMenu());
    std::map<std::string, std::set<char>> shared;
    for (const MenuDefinition& menu : menus) {
        std::set<char> mnemonics;
        for (const MenuEntry& entry : menu.entries) {
            // Separators and the recent-file row are not checked.
            if (entry.IsSeparator() || entry.commandId == ID_FILE_MRU_FIRST)
                continue;
            const CommandInfo* info = FindCommand(entry.commandId);
            ASSERT_NE(info, nullptr) << menu.title << ": " << entry.text;
            // The label is the text before the tab, or the whole text when there is none. Its
            // mnemonic is the letter after the first ampersand, lowercased so that 'A' and 'a'
            // count as one.
            const std::size_t tab = entry.text.find('\t');
            const std::string label = entry.text.substr(0, tab);
            const std::size_t amp = label.find('&');
            ASSERT_NE(amp, std::string::npos) << menu.title << ": " << entry.text << " has no mnemonic";
            ASSERT_LT(amp + 1, label.size()) << entry.text;
            const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(label[amp + 1])));
            // A letter used a second time in the same menu is recorded under the menu's title
            // instead of failing at once. The whole set is then compared with the known shares
            // below.
            if (!mnemonics.insert(letter).second)
                shared[menu.title].insert(letter);
            if (tab == std::string::npos)
                continue;
            const std::string shown = entry.text.substr(tab + 1);
            // The text after the tab must exactly match one of the command's own shortcuts.
            const bool runs = std::find(info->shortcuts.begin(), info->shortcuts.end(), shown) != info->shortcuts.end();
            // Del and Ins are the view's own keys, written beside their items.
            EXPECT_TRUE(runs || shown == "Del" || shown == "Ins") << entry.text;
        }
    }
    // Edit shares 'a' between Copy as C &Array and Select &All, and View shares 'i' between Zoom
    // &In and Data &Inspector. The context menu repeats Edit's 'a', and File, Tools and Help share
    // no letter.
    const std::map<std::string, std::set<char>> known = {{"&Edit", {'a'}}, {"&View", {'i'}}, {"Context", {'a'}}};
    EXPECT_EQ(shared, known);
}

TEST(CommandRules, OnlySettingsShowCheckMarksAndOnlyRowWidthsShowRadioMarks)
{
    for (const CommandInfo& info : CommandTable()) {
        // The five on/off settings take a check mark, the three row widths a radio mark, and every
        // other command in the table no mark.
        const CommandMark expected =
            (info.id == ID_EDIT_INSERT_MODE || info.id == ID_VIEW_INSPECTOR || info.id == ID_VIEW_FIND_RESULTS ||
             info.id == ID_VIEW_BYTE_STATISTICS || info.id == ID_VIEW_STATUS_BAR)
                ? CommandMark::Check
            : (info.id == ID_VIEW_ROW_8 || info.id == ID_VIEW_ROW_16 || info.id == ID_VIEW_ROW_32) ? CommandMark::Radio
                                                                                                 : CommandMark::None;
        EXPECT_EQ(MarkOf(info.id), expected) << info.id;
    }
}

TEST(CommandRules, WhileBusyOnlyPaneLayoutAndWindowCommandsStayUsable)
{
    // Every command of the table is listed, so that a new one is decided on
    // here rather than taking whatever the default is.
    const std::map<int, bool> waits = {
        {ID_FILE_NEW, true},
        {ID_FILE_OPEN, true},
        {ID_FILE_SAVE, true},
        {ID_FILE_SAVE_AS, true},
        {ID_FILE_MRU_FIRST, true},
        {ID_APP_EXIT, false},
        {ID_EDIT_UNDO, true},
        {ID_EDIT_REDO, true},
        {ID_EDIT_CUT, true},
        {ID_EDIT_COPY, true},
        {ID_EDIT_COPY_HEX, true},
        {ID_EDIT_COPY_C_ARRAY, true},
        {ID_EDIT_PASTE, true},
        {ID_EDIT_DELETE, true},
        {ID_EDIT_SELECT_ALL, false},
        {ID_EDIT_INSERT_MODE, false},
        {ID_EDIT_INSERT_BYTES, true},
        {ID_EDIT_FIND, true},
        {ID_EDIT_FIND_NEXT, true},
        {ID_EDIT_FIND_PREVIOUS, true},
        {ID_EDIT_GOTO, true},
        {ID_EDIT_FIND_ALL, true},
        {ID_VIEW_ROW_8, false},
        {ID_VIEW_ROW_16, false},
        {ID_VIEW_ROW_32, false},
        {ID_VIEW_ZOOM_IN, false},
        {ID_VIEW_ZOOM_OUT, false},
        {ID_VIEW_ZOOM_RESET, false},
        {ID_VIEW_INSPECTOR, false},
        {ID_VIEW_FIND_RESULTS, false},
        {ID_VIEW_BYTE_STATISTICS, false},
        {ID_VIEW_STATUS_BAR, false},
        {ID_TOOLS_CHECKSUMS, true},
        {ID_APP_ABOUT, false},
    };
    // A command missing from the map fails by name, so a new table entry cannot pass by default.
    // True means the command waits while busy. Row width, zoom, panes, status bar, insert mode,
    // Select All, About and Exit stay usable, and every id from ID_FILE_MRU_FIRST to
    // ID_FILE_MRU_LAST must wait.
    for (const CommandInfo& info : CommandTable()) {
        const auto expected = waits.find(info.id);
        ASSERT_NE(expected, waits.end()) << "no decision for command " << info.id;
        EXPECT_EQ(CommandWaitsWhileBusy(info.id), expected->second) << info.id;
    }
    // Every recent file opens one.
    for (int id = ID_FILE_MRU_FIRST; id <= ID_FILE_MRU_LAST; ++id)
        EXPECT_TRUE(CommandWaitsWhileBusy(id)) << id;
}

}  // namespace
}  // namespace byteloom
