/*
 * Checks the edit commands that act on a document and a view's selection, and the rules that
 * enable and check their menu items. Each command takes the document and a ViewState made by
 * StateWith, changes the document through its journal, and returns a CommandOutcome. Its Placement
 * says where the caret goes and is empty when nothing happened. ShownIn passes any message an
 * outcome carries to a RecordingMessages, so tests can check that none were shown. The enabling
 * rules are pure functions of EditCommandInputs.
 */
#include "support/AddressSpaceLimit.h"
#include "support/DocumentProbe.h"
#include "support/LoadedDocument.h"
#include "support/RecordingMessages.h"
#include "support/ShownMessages.h"

#include "core/commands/CommandId.h"
#include "core/document/CHexDoc.h"
#include "core/edit/DeleteCommands.h"
#include "core/edit/EditCommandRules.h"
#include "core/edit/EditMessages.h"
#include "core/edit/JournalCommands.h"
#include "core/edit/SelectAllCommand.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace byteloom {
namespace {

using testing::ShownIn;

using Bytes = std::vector<std::uint8_t>;
using testing::BytesOf;

// Anchor equal to caret means no selection; otherwise the selection covers the bytes at both ends,
// as the delete cases show.
ViewState StateWith(std::int64_t anchor, std::int64_t caret)
{
    ViewState state;
    state.SelectionAnchor = anchor;
    state.CaretOffset = caret;
    return state;
}

class EditCommands : public ::testing::Test {
public:
    // Also called at the start of each table case to reload the bytes 0 to 9; the undo stack
    // checks show a reload leaves the journal empty.
    void SetUp() override { ASSERT_TRUE(testing::LoadDocument(document, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9})); }

    CHexDoc document;
    testing::RecordingMessages messages;
};

TEST_F(EditCommands, DeleteRemovesTheSelectionOrTheCaretByteInOneUndoStep)
{
    struct Case {
        const char* what;
        std::int64_t anchor, caret;
        Bytes after;
        std::optional<CaretPlacement> placement;
    };
    // A selection includes the bytes at anchor and caret whatever their order: anchor 6, caret 2
    // removes offsets 2 through 6, five bytes. Offset 10 is the end position past the last byte,
    // so the selection 7 to 10 removes only 7, 8 and 9.
    const Case cases[] = {
        {"the caret byte; its follower comes under the caret", 4, 4, {0, 1, 2, 3, 5, 6, 7, 8, 9}, CaretPlacement{4, 4}},
        {"the last byte; the caret stays at the new end", 9, 9, {0, 1, 2, 3, 4, 5, 6, 7, 8}, CaretPlacement{9, 9}},
        {"at the end position nothing", 10, 10, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, std::nullopt},
        {"a selection; the caret on its first offset", 6, 2, {0, 1, 7, 8, 9}, CaretPlacement{2, 2}},
        {"a selection to the end position", 7, 10, {0, 1, 2, 3, 4, 5, 6}, CaretPlacement{7, 7}},
        {"everything", 0, 10, {}, CaretPlacement{0, 0}},
    };
    for (const Case& c : cases) {
        SetUp();
        const CommandOutcome outcome = ShownIn(messages, DeleteCommand(document, StateWith(c.anchor, c.caret)));
        EXPECT_EQ(BytesOf(document), c.after) << c.what;
        EXPECT_EQ(outcome.Placement, c.placement) << c.what;
        EXPECT_EQ(document.UndoStack().size(), c.placement ? 1u : 0u) << c.what;
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(EditCommands, DeleteSelectionWithoutASelectionDoesNothing)
{
    // Unlike DeleteCommand, DeleteSelection does not fall back to the caret byte when anchor
    // equals caret.
    EXPECT_FALSE(ShownIn(messages, DeleteSelection(document, StateWith(3, 3))).Placement);
    EXPECT_EQ(document.Size(), 10);
}

TEST_F(EditCommands, SelectAllPutsTheAnchorFirstAndTheCaretOnTheLastByteWithoutScrolling)
{
    // The caret lands on size minus one. A one-byte document gets anchor and caret both 0, and an
    // empty one gets no placement.
    EXPECT_EQ(SelectAllCommand(10).Placement, (CaretPlacement{.SelectionAnchor = 0, .CaretOffset = 9, .ScrollIntoView = false}));
    EXPECT_EQ(SelectAllCommand(1).Placement, (CaretPlacement{.SelectionAnchor = 0, .CaretOffset = 0, .ScrollIntoView = false}));
    EXPECT_FALSE(SelectAllCommand(0).Placement);
}

TEST_F(EditCommands, UndoAndRedoPlaceTheCaretAtTheChangeWithoutASelection)
{
    EXPECT_FALSE(ShownIn(messages, UndoCommand(document)).Placement);
    EXPECT_FALSE(ShownIn(messages, RedoCommand(document)).Placement);

    ShownIn(messages, DeleteCommand(document, StateWith(3, 5)));  // removes 3..5
    // Undo of the deletion of 3 through 5 puts anchor and caret at 3, the start of the change;
    // redo puts them there too.
    EXPECT_EQ(ShownIn(messages, UndoCommand(document)).Placement, (CaretPlacement{3, 3}));
    EXPECT_EQ(BytesOf(document), (Bytes{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(ShownIn(messages, RedoCommand(document)).Placement, (CaretPlacement{3, 3}));
    EXPECT_EQ(BytesOf(document), (Bytes{0, 1, 2, 6, 7, 8, 9}));
}

TEST(EditCommandRules, EnablingFollowsSizeSelectionAndClipboard)
{
    struct Case {
        int command;
        EditCommandInputs inputs;
        bool enabled;
    };
    // Inputs read as document size, anchor, caret, and a flag that alone decides paste. Copying is
    // off for an empty document. Cutting needs anchor and caret to differ: 5, 2, 3 is on but 5, 2,
    // 2 is off. Inserting bytes and insert mode are on in every case listed.
    const Case cases[] = {
        {ID_EDIT_COPY, {0, 0, 0, true}, false},
        {ID_EDIT_COPY, {1, 1, 1, false}, true},
        {ID_EDIT_COPY_HEX, {0, 0, 0, false}, false},
        {ID_EDIT_COPY_HEX, {5, 5, 5, false}, true},
        {ID_EDIT_COPY_C_ARRAY, {0, 0, 0, false}, false},
        {ID_EDIT_COPY_C_ARRAY, {5, 2, 2, false}, true},
        {ID_EDIT_CUT, {5, 2, 2, false}, false},
        {ID_EDIT_CUT, {5, 2, 3, false}, true},
        {ID_EDIT_CUT, {1, 0, 0, false}, false},  // one-byte document after Select All
        {ID_EDIT_CUT, {0, 0, 0, false}, false},
        {ID_EDIT_PASTE, {0, 0, 0, true}, true},
        {ID_EDIT_PASTE, {10, 0, 5, false}, false},
        {ID_EDIT_DELETE, {0, 0, 0, false}, false},
        {ID_EDIT_DELETE, {3, 3, 3, false}, true},  // enabled at the end position too
        {ID_EDIT_SELECT_ALL, {0, 0, 0, false}, false},
        {ID_EDIT_SELECT_ALL, {1, 0, 0, false}, true},
        {ID_EDIT_INSERT_BYTES, {0, 0, 0, false}, true},
        {ID_EDIT_INSERT_MODE, {0, 0, 0, false}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EditCommandEnabled(c.command, c.inputs), std::optional<bool>(c.enabled)) << c.command;
    // ID_EDIT_FIND is not decided by these rules and gets no answer rather than false.
    EXPECT_EQ(EditCommandEnabled(ID_EDIT_FIND, {}), std::nullopt);
}

TEST(EditCommandRules, UndoAndRedoFollowTheJournalAloneAndInsertModeShowsTheTypingMode)
{
    // The journal, not the size or the selection, decides: undoing may empty
    // the document and still leave a step to redo.
    EditCommandInputs inputs{0, 0, 0, false};
    // CanRedo and CanUndo are set after the braced initialisation, which fills only the first four
    // inputs.
    inputs.CanRedo = true;
    EXPECT_EQ(EditCommandEnabled(ID_EDIT_UNDO, inputs), std::optional<bool>(false));
    EXPECT_EQ(EditCommandEnabled(ID_EDIT_REDO, inputs), std::optional<bool>(true));
    inputs = {10, 2, 7, true};
    inputs.CanUndo = true;
    EXPECT_EQ(EditCommandEnabled(ID_EDIT_UNDO, inputs), std::optional<bool>(true));
    EXPECT_EQ(EditCommandEnabled(ID_EDIT_REDO, inputs), std::optional<bool>(false));

    inputs.InsertMode = true;
    // Of the commands tried, only ID_EDIT_INSERT_MODE is checked, and it follows InsertMode.
    EXPECT_TRUE(EditCommandChecked(ID_EDIT_INSERT_MODE, inputs));
    for (const int other : {ID_EDIT_UNDO, ID_EDIT_COPY, ID_EDIT_INSERT_BYTES, ID_VIEW_INSPECTOR})
        EXPECT_FALSE(EditCommandChecked(other, inputs)) << other;
    inputs.InsertMode = false;
    EXPECT_FALSE(EditCommandChecked(ID_EDIT_INSERT_MODE, inputs));
}

TEST(EditCommandsMemory, DeletingEverythingCostsNoCopyOfTheBytes)
{
    // The undo record keeps the pieces the bytes lie in, not a copy of them:
    // deleting 64 MiB fits where a copy of them would not, and undoes.
    if (const char* reason = testing::AddressLimitUnavailable())
        GTEST_SKIP() << reason;
    CHexDoc document;
    // 64 << 20 is 67,108,864 zero bytes, four times the 16 MiB address-space cap set below.
    ASSERT_TRUE(testing::LoadZeroDocument(document, 64 << 20));
    testing::RecordingMessages messages;
    CommandOutcome outcome;
    {
        // The cap holds only while the delete runs; leaving the block lifts it before the undo.
        testing::AddressSpaceLimit limit(16u << 20);
        outcome = ShownIn(messages, DeleteCommand(document, StateWith(0, 64 << 20)));
    }
    EXPECT_TRUE(outcome.Placement);
    EXPECT_EQ(document.Size(), 0);
    EXPECT_TRUE(messages.shown.empty());
    std::int64_t caret = -1;
    ASSERT_TRUE(document.Undo(caret));
    EXPECT_EQ(document.Size(), 64 << 20);
    EXPECT_EQ(document.Bytes().ByteAt((64 << 20) - 1), 0);
}

}  // namespace
}  // namespace byteloom
