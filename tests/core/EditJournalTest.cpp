/*
 * Checks CHexDoc's undo journal. It covers what ReplaceRange removes, inserts and records, the
 * per-byte marks that flag changed bytes, and when a second hex digit folds into the record before
 * it. It also covers how the saved depth and the modified state follow saves, undos, redos and new
 * edits, and the memory records hold. The Journal fixture loads bytes, registers a
 * NotificationCounter and clears its hints. Its Replace, Undo, Redo and Save wrap the document's
 * calls, and Undo and Redo write the caret into the fixture's caret.
 */
#include "support/DocumentProbe.h"
#include "support/FileResultChecks.h"
#include "support/LoadedDocument.h"
#include "support/TemporaryFile.h"

#include "core/document/CHexDoc.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace byteloom {
namespace {

using testing::BytesOf;
using testing::MarksOf;
using Bytes = std::vector<std::uint8_t>;

// A document holding `bytes` as if freshly loaded: all marks 0, clean journal.
class Journal : public ::testing::Test {
public:
    void Load(const Bytes& bytes)
    {
        ASSERT_TRUE(testing::LoadDocument(document, bytes));
        document.AddObserver(&notifications);
        // Table cases reuse one fixture, so hints left from the case before are dropped here.
        notifications.hints.clear();
    }
    void Replace(std::int64_t offset, std::int64_t length, Bytes bytes, bool coalesce = false)
    {
        document.ReplaceRange(offset, length, bytes.data(), static_cast<std::int64_t>(bytes.size()), coalesce);
    }
    bool Undo() { return document.Undo(caret); }
    bool Redo() { return document.Redo(caret); }
    void Save()
    {
        // Each save writes to a temporary file made for the call; the document counts as saved
        // afterwards all the same.
        const testing::TemporaryFile target = testing::TemporaryFile::Unwritten("journal-save");
        ASSERT_TRUE(testing::Succeeded(document.OnSaveDocument(target.Path())));
    }

    CHexDoc document;
    testing::NotificationCounter notifications;
    // -99 lets a test see that a failing Undo or Redo leaves the caret alone.
    std::int64_t caret = -99;
};

TEST_F(Journal, ReplaceRangeEditsBytesAndMarksAndRecordsWhatItRemoved)
{
    struct Case {
        const char* name;
        std::int64_t offset, length;
        Bytes inserted, bytesAfter, marksAfter, removed;
    };
    // Length is clipped at the end, and a negative one removes nothing. Length 100 at offset 2 of
    // four bytes removes only 2 and 3 and then inserts 8, giving 0, 1, 8. Only the inserted bytes
    // get mark 1.
    const Case cases[] = {
        {"overwrite in place", 1, 2, {9, 9}, {0, 9, 9, 3}, {0, 1, 1, 0}, {1, 2}},
        {"pure insertion", 2, 0, {7}, {0, 1, 7, 2, 3}, {0, 0, 1, 0, 0}, {}},
        {"append at the end", 4, 0, {5, 6}, {0, 1, 2, 3, 5, 6}, {0, 0, 0, 0, 1, 1}, {}},
        {"pure deletion", 1, 2, {}, {0, 3}, {0, 0}, {1, 2}},
        {"length past the end stops at the end", 2, 100, {8}, {0, 1, 8}, {0, 0, 1}, {2, 3}},
        {"negative length removes nothing", 1, -5, {8}, {0, 8, 1, 2, 3}, {0, 1, 0, 0, 0}, {}},
        {"shrinking replacement", 0, 3, {4}, {4, 3}, {1, 0}, {0, 1, 2}},
        {"growing replacement", 3, 1, {5, 5, 5}, {0, 1, 2, 5, 5, 5}, {0, 0, 0, 1, 1, 1}, {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load({0, 1, 2, 3});
        Replace(c.offset, c.length, c.inserted);
        EXPECT_EQ(BytesOf(document), c.bytesAfter);
        EXPECT_EQ(MarksOf(document), c.marksAfter);
        ASSERT_EQ(document.UndoStack().size(), 1u);
        EXPECT_EQ(document.UndoStack().back().Offset, c.offset);
        EXPECT_EQ(testing::RemovedBytesOf(document, document.UndoStack().back()), c.removed);
        // A freshly loaded document has all marks 0, so the record's removed marks are zeros, one
        // per removed byte.
        EXPECT_EQ(testing::RemovedMarksOf(document.UndoStack().back()), Bytes(c.removed.size(), 0));
        EXPECT_TRUE(document.IsModified());
        EXPECT_EQ(notifications.hints, std::vector<UpdateHint>{UpdateHint::HintEdited});

        // Undo leaves the caret at the edit's offset and redo leaves it after the inserted bytes.
        // Undoing back to the loaded state clears the modified flag.
        EXPECT_TRUE(Undo());
        EXPECT_EQ(caret, c.offset);
        EXPECT_EQ(BytesOf(document), (Bytes{0, 1, 2, 3}));
        EXPECT_EQ(MarksOf(document), (Bytes{0, 0, 0, 0}));
        EXPECT_FALSE(document.IsModified());
        EXPECT_TRUE(Redo());
        EXPECT_EQ(caret, c.offset + static_cast<std::int64_t>(c.inserted.size()));
        EXPECT_EQ(BytesOf(document), c.bytesAfter);
        EXPECT_EQ(MarksOf(document), c.marksAfter);
    }
}

TEST_F(Journal, EditsOutsideTheDocumentOrWithoutEffectAreIgnoredSilently)
{
    Load({1, 2, 3});
    // Offset -1, and offset 4 of three bytes, lie outside the document. Removing at the end offset
    // 3 and inserting nothing at 1 change nothing. None of these records, notifies or marks the
    // document modified.
    Replace(-1, 1, {9});
    Replace(4, 0, {9});
    Replace(3, 5, {});
    Replace(1, 0, {});
    EXPECT_EQ(BytesOf(document), (Bytes{1, 2, 3}));
    EXPECT_TRUE(document.UndoStack().empty());
    EXPECT_TRUE(notifications.hints.empty());
    EXPECT_FALSE(document.IsModified());
    EXPECT_FALSE(Undo());
    EXPECT_FALSE(Redo());
    EXPECT_EQ(caret, -99);
}

TEST_F(Journal, UndoRestoresTheMarksTheBytesHadAndRedoMarksEveryByteChanged)
{
    Load({0x10, 0x20, 0x30});
    Replace(1, 1, {0xAA});  // byte 1 now marked
    // This replacement removes 0x10, still marked 0, and 0xAA, marked by the edit before. The
    // record keeps marks 0 and 1, and undo puts both back.
    Replace(0, 2, {0xBB, 0xCC});
    EXPECT_EQ(testing::RemovedMarksOf(document.UndoStack().back()), (Bytes{0, 1}));
    ASSERT_TRUE(Undo());
    EXPECT_EQ(BytesOf(document), (Bytes{0x10, 0xAA, 0x30}));
    EXPECT_EQ(MarksOf(document), (Bytes{0, 1, 0}));
    ASSERT_TRUE(Redo());
    // Redo marks both replaced bytes, including 0xBB written over the unmarked 0x10.
    EXPECT_EQ(MarksOf(document), (Bytes{1, 1, 0}));
}

TEST_F(Journal, SecondHexDigitMergesOnlyWhenEveryConditionHolds)
{
    struct Case {
        const char* name;
        void (*between)(Journal&);
        std::int64_t secondOffset;
        bool coalesce;
        bool merges;
    };
    // A digit merges only when the caller asks, at the offset of the record on top, with no save
    // since that record and no records waiting for redo.
    const Case cases[] = {
        {"plain second digit", [](Journal&) {}, 1, true, true},
        {"caller does not ask to merge", [](Journal&) {}, 1, false, false},
        {"another offset", [](Journal&) {}, 2, true, false},
        {"a save in between", [](Journal& j) { j.Save(); }, 1, true, false},
        {"redo records pending",
         [](Journal& j) {
             // Undoing the edit at 3 leaves the first edit on top of the undo stack again, yet its
             // redo record still blocks the merge.
             j.Replace(3, 1, {0x77});
             j.Undo();
         },
         1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load({0xFF, 0xFF, 0xFF, 0xFF});
        Replace(1, 1, {0x4F});
        c.between(*this);
        // Measured after the step between, which may itself add records.
        const std::size_t depthBefore = document.UndoStack().size();
        Replace(c.secondOffset, 1, {0x41}, c.coalesce);
        EXPECT_EQ(document.UndoStack().size(), c.merges ? depthBefore : depthBefore + 1);
    }
}

TEST_F(Journal, TypingTwoDigitsMakesOneUndoStep)
{
    Load({0xFF, 0x00});
    Replace(0, 1, {0x4F});
    Replace(0, 1, {0x41}, true);
    EXPECT_EQ(BytesOf(document), (Bytes{0x41, 0x00}));
    ASSERT_EQ(document.UndoStack().size(), 1u);
    // The merged record now inserts 0x41 but still removes the original 0xFF, so one undo returns
    // to 0xFF.
    EXPECT_EQ(testing::InsertedBytesOf(document, document.UndoStack().back()), Bytes{0x41});
    ASSERT_TRUE(Undo());
    EXPECT_EQ(BytesOf(document), (Bytes{0xFF, 0x00}));
    EXPECT_FALSE(Undo());

    // Inserting: the first digit inserts a byte, the second folds into it.
    Replace(1, 0, {0x50});
    // Overwriting the byte just inserted merges into the insertion, so undo removes the byte
    // rather than bringing back 0x50.
    Replace(1, 1, {0x5A}, true);
    EXPECT_EQ(BytesOf(document), (Bytes{0xFF, 0x5A, 0x00}));
    ASSERT_TRUE(Undo());
    EXPECT_EQ(BytesOf(document), (Bytes{0xFF, 0x00}));
}

TEST_F(Journal, DigitAfterASaveGetsItsOwnRecordSoOneUndoReturnsToTheSavedBytes)
{
    Load({0xFF});
    Replace(0, 1, {0x4F});
    Save();
    // Merging here would fold the saved state into the record before it, and undo would skip past
    // 0x4F.
    Replace(0, 1, {0x41}, true);
    EXPECT_EQ(document.UndoStack().size(), 2u);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(BytesOf(document), Bytes{0x4F});
    EXPECT_FALSE(document.IsModified());
}

TEST_F(Journal, SavedDepthFollowsSavesUndosRedosAndNewEdits)
{
    enum Step { Edit, UndoStep, RedoStep, SaveStep };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::int64_t savedDepth;
        bool modified;
    };
    // SavedDepth is the undo-stack depth at the last save: 0 after a load, and -1 once that state
    // can no longer be reached. Edit, Edit, Save gives 2, and an undo then leaves depth 1,
    // modified. A new edit now drops the redo record that led back to depth 2, so the document
    // stays modified even after that edit is undone, until another save.
    const Case cases[] = {
        {"fresh load", {}, 0, false},
        {"one edit", {Edit}, 0, true},
        {"edit then undo", {Edit, UndoStep}, 0, false},
        {"save then undo", {Edit, Edit, SaveStep, UndoStep}, 2, true},
        {"save, undo, redo: clean again", {Edit, Edit, SaveStep, UndoStep, RedoStep}, 2, false},
        {"save, undo, new edit: modified for good", {Edit, Edit, SaveStep, UndoStep, Edit}, -1, true},
        {"that edit undone is still modified", {Edit, Edit, SaveStep, UndoStep, Edit, UndoStep}, -1, true},
        {"undo below the saved state then redo back", {Edit, SaveStep, UndoStep, RedoStep}, 1, false},
        {"edit at the saved depth keeps it", {Edit, SaveStep, Edit}, 1, true},
        {"a save mends a lost saved state", {Edit, SaveStep, UndoStep, Edit, SaveStep}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load({1, 2, 3, 4});
        // Each edit writes a different value at offset 0 without asking to merge, so every Edit
        // adds one record.
        std::uint8_t value = 0x80;
        for (Step step : c.steps) {
            switch (step) {
            case Edit: Replace(0, 1, {value++}); break;
            case UndoStep: Undo(); break;
            case RedoStep: Redo(); break;
            case SaveStep: Save(); break;
            }
        }
        EXPECT_EQ(document.SavedDepth(), c.savedDepth);
        EXPECT_EQ(document.IsModified(), c.modified);
    }
}

TEST_F(Journal, UndoAfterASaveRestoresTheLoadedValueAndMarkZero)
{
    Load({0x11, 0x22});
    Replace(1, 1, {0x99});
    Save();
    EXPECT_EQ(MarksOf(document), (Bytes{0, 0}));
    ASSERT_TRUE(Undo());
    EXPECT_EQ(BytesOf(document), (Bytes{0x11, 0x22}));
    EXPECT_EQ(MarksOf(document), (Bytes{0, 0}));
    // Undo restores the loaded byte with its recorded mark 0. The document is modified because its
    // depth no longer matches the save.
    EXPECT_TRUE(document.IsModified());
}

TEST_F(Journal, ANewEditClearsTheRedoStack)
{
    Load({1, 2});
    Replace(0, 1, {5});
    Undo();
    EXPECT_TRUE(document.CanRedo());
    Replace(1, 1, {6});
    EXPECT_FALSE(document.CanRedo());
    EXPECT_FALSE(Redo());
}

TEST_F(Journal, RecordsMoveBetweenStacksWithoutCopyingTheirBytes)
{
    Load(Bytes(64, 7));
    Replace(8, 32, Bytes(16, 1));
    // The record's piece arrays are compared by address: moving between the stacks keeps the same
    // storage.
    const Piece* removed = document.UndoStack().back().Removed.data();
    const Piece* inserted = document.UndoStack().back().Inserted.data();
    Undo();
    EXPECT_EQ(document.RedoStack().back().Removed.data(), removed);
    Redo();
    EXPECT_EQ(document.UndoStack().back().Inserted.data(), inserted);
}

TEST_F(Journal, ALargeEditUndoneAndDroppedGivesItsMemoryBack)
{
    Load(Bytes(16, 1));
    const std::int64_t held = document.HeldBytes();
    Replace(4, 0, Bytes(std::size_t{3} << 20, 7));
    // 3 << 20 is 3,145,728 inserted bytes, all counted in HeldBytes.
    EXPECT_EQ(document.HeldBytes(), held + (3 << 20));
    ASSERT_TRUE(Undo());
    EXPECT_EQ(document.HeldBytes(), held + (3 << 20));  // it can still be redone
    // This edit clears the redo stack, which releases the large insertion and adds only the one
    // new byte.
    Replace(0, 1, {9});                                  // and now it cannot
    EXPECT_EQ(document.HeldBytes(), held + 1);
    EXPECT_FALSE(Redo());
    ASSERT_TRUE(Undo());
    EXPECT_EQ(BytesOf(document), Bytes(16, 1));
}

TEST_F(Journal, NewDocumentIsEmptyCleanAndWithoutPath)
{
    Load({1, 2, 3});
    Replace(0, 1, {9});
    // A new document drops the journal, the path and the bytes, and an insertion at 0 works on it.
    ASSERT_TRUE(document.OnNewDocument());
    EXPECT_EQ(document.Size(), 0);
    EXPECT_FALSE(document.CanUndo());
    EXPECT_FALSE(document.IsModified());
    EXPECT_EQ(document.SavedDepth(), 0);
    EXPECT_TRUE(document.PathName().empty());
    Replace(0, 0, {0xAB});
    EXPECT_EQ(BytesOf(document), Bytes{0xAB});
}

}  // namespace
}  // namespace byteloom
