/*
 * Exercises the inspector's edit path at two levels. `DecideInspectorEdit` turns a row kind, typed
 * text, byte order, offset and data size into an `InspectorEdit`, which holds an optional `Write`
 * and an optional `Beep`. `WriteInspectorValue` applies such an edit to a loaded `CHexDoc` and
 * reports a `CommandOutcome`. The tests pin three results: refused input gives a warning beep and
 * writes nothing; accepted input writes the bytes in the row's byte order as exactly one undo
 * step; running out of memory shows an error message instead of a beep and leaves the document
 * untouched.
 */
#include "support/AddressSpaceLimit.h"
#include "support/DocumentProbe.h"
#include "support/LoadedDocument.h"

#include "core/document/CHexDoc.h"
#include "core/edit/EditMessages.h"
#include "core/inspector/InspectorEdit.h"
#include "core/inspector/WriteInspectorValue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace byteloom {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(InspectorEdit, RefusedInputBeepsAWarningAndWritesNothing)
{
    // One refused input per case; `what` labels the failure message, and `size` is the length of
    // the data that the edit must fit inside.
    struct Case {
        const char* what;
        RowKind kind;
        std::u16string_view text;
        std::int64_t offset;
        std::int64_t size;
    };
    // "runs past the end" fails on room rather than on parsing: an Int32 needs 4 bytes, but offset
    // 7 in 10 bytes leaves only 3. The empty document is refused even for a valid one-byte value,
    // because no offset fits in zero bytes.
    const Case cases[] = {
        {"not a number", RowKind::UInt16, u"twelve", 0, 10},
        {"out of the kind's range", RowKind::UInt8, u"256", 0, 10},
        {"runs past the end of the data", RowKind::Int32, u"1", 7, 10},
        {"a kind that cannot be edited", RowKind::Utf8, u"A", 0, 10},
        {"an empty document", RowKind::UInt8, u"1", 0, 0},
    };
    for (const Case& c : cases) {
        const InspectorEdit edit = DecideInspectorEdit(c.kind, c.text, true, c.offset, c.size);
        EXPECT_TRUE(edit.Refused()) << c.what;
        EXPECT_FALSE(edit.Write.has_value()) << c.what;
        // Every refusal, whatever its cause, reports the same warning beep.
        EXPECT_EQ(edit.Beep, std::optional<BeepKind>(BeepKind::Warning)) << c.what;
    }
}

TEST(InspectorEdit, TakenInputWritesItsBytesWithoutABeep)
{
    // The `false` flag means big-endian, so 0x1234 is stored as 12 34 at offset 4, and `count` 2
    // is the UInt16 width; only the first `count` bytes of `Write->bytes` are compared.
    const InspectorEdit edit = DecideInspectorEdit(RowKind::UInt16, u"0x1234", false, 4, 10);
    EXPECT_FALSE(edit.Refused());
    EXPECT_EQ(edit.Beep, std::nullopt);
    ASSERT_TRUE(edit.Write.has_value());
    EXPECT_EQ(edit.Write->offset, 4);
    EXPECT_EQ(edit.Write->count, 2);
    EXPECT_EQ(Bytes(edit.Write->bytes.begin(), edit.Write->bytes.begin() + 2), (Bytes{0x12, 0x34}));
}

TEST(WriteInspectorValue, TakenInputPutsItsBytesAtTheOffsetInTheRowsByteOrderAsOneUndoStep)
{
    struct Case {
        const char* what;
        RowKind kind;
        std::u16string_view text;
        bool littleEndian;
        std::int64_t offset;
        Bytes after;
    };
    // Each byte is distinct, so a write that lands one byte off, or reaches too far, shows in the
    // comparison.
    const Bytes before{0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF};
    // Traces: UInt16 0x1234 little-endian at offset 1 replaces BB CC with 34 12. Int32 -2 is
    // FFFFFFFE, so little-endian at offset 2 writes FE FF FF FF into the last four bytes. The last
    // case writes at offset 5, where one byte ends exactly at the end of the data.
    const Case cases[] = {
        {"UInt16, little-endian", RowKind::UInt16, u"0x1234", true, 1, {0xAA, 0x34, 0x12, 0xDD, 0xEE, 0xFF}},
        {"UInt16, big-endian", RowKind::UInt16, u"0x1234", false, 1, {0xAA, 0x12, 0x34, 0xDD, 0xEE, 0xFF}},
        {"Int32 -2, little-endian", RowKind::Int32, u"-2", true, 2, {0xAA, 0xBB, 0xFE, 0xFF, 0xFF, 0xFF}},
        {"Int32 -2, big-endian", RowKind::Int32, u"-2", false, 0, {0xFF, 0xFF, 0xFF, 0xFE, 0xEE, 0xFF}},
        {"one byte at the last offset", RowKind::UInt8, u"7", true, 5, {0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0x07}},
    };
    for (const Case& c : cases) {
        // A fresh document per case keeps the undo stack at zero entries before each write.
        CHexDoc document;
        ASSERT_TRUE(testing::LoadDocument(document, before));
        const CommandOutcome outcome = WriteInspectorValue(document, c.kind, c.text, c.littleEndian, c.offset);
        EXPECT_TRUE(outcome.Succeeded) << c.what;
        // An accepted write moves no caret or selection (`Placement` stays empty) and raises no
        // beep or message.
        EXPECT_EQ(outcome.Placement, std::nullopt) << c.what;
        EXPECT_EQ(outcome.Beep, std::nullopt) << c.what;
        EXPECT_EQ(outcome.Message, std::nullopt) << c.what;
        EXPECT_EQ(testing::BytesOf(document), c.after) << c.what;
        // A multi-byte value counts as a single undoable step, not as one step per byte.
        EXPECT_EQ(document.UndoStack().size(), 1u) << c.what;
        // `Undo` reports the caret through this out-parameter; the test checks only that undo
        // succeeds and restores the bytes.
        std::int64_t caret = 0;
        EXPECT_TRUE(document.Undo(caret)) << c.what;
        EXPECT_EQ(testing::BytesOf(document), before) << c.what;
    }
}

TEST(WriteInspectorValue, RefusedInputBeepsAWarningAndLeavesTheDocumentAsItWas)
{
    const Bytes before{1, 2, 3, 4};
    const struct {
        const char* what;
        RowKind kind;
        std::u16string_view text;
        std::int64_t offset;
    } cases[] = {
        {"not a number", RowKind::Int16, u"twelve", 0},
        {"runs past the end of the data", RowKind::UInt32, u"1", 1},
        {"a kind that cannot be edited", RowKind::UnixTime, u"0", 0},
    };
    for (const auto& c : cases) {
        CHexDoc document;
        ASSERT_TRUE(testing::LoadDocument(document, before));
        const CommandOutcome outcome = WriteInspectorValue(document, c.kind, c.text, true, c.offset);
        EXPECT_FALSE(outcome.Succeeded) << c.what;
        EXPECT_EQ(outcome.Beep, std::optional<BeepKind>(BeepKind::Warning)) << c.what;
        EXPECT_EQ(outcome.Message, std::nullopt) << c.what;
        EXPECT_EQ(outcome.Placement, std::nullopt) << c.what;
        EXPECT_EQ(testing::BytesOf(document), before) << c.what;
        // A refusal must leave no trace: no undo entry and no modified flag, as well as unchanged
        // bytes.
        EXPECT_FALSE(document.CanUndo()) << c.what;
        EXPECT_FALSE(document.IsModified()) << c.what;
    }
}

TEST(WriteInspectorValue, AnEditWithoutTheMemoryForItSaysSoAndChangesNothing)
{
    // `AddressLimitUnavailable` returns a reason text where the limit cannot be imposed, and the
    // test is skipped with that reason.
    if (const char* reason = testing::AddressLimitUnavailable())
        GTEST_SKIP() << reason;
    CHexDoc document;
    ASSERT_TRUE(testing::LoadDocument(document, {1, 2, 3, 4}));
    CommandOutcome outcome;
    {
        // The document's store of typed bytes is mapped on the first edit,
        // far more than this room.
        testing::AddressSpaceLimit limit(256u << 10);
        outcome = WriteInspectorValue(document, RowKind::UInt16, u"0xFFFF", true, 0);
    }
    EXPECT_FALSE(outcome.Succeeded);
    // Out of memory is reported differently from refused input: an error-icon message and no beep.
    EXPECT_EQ(outcome.Message, (OutcomeMessage{EditOutOfMemoryMessage, MessageIcon::Error}));
    EXPECT_EQ(outcome.Beep, std::nullopt);
    EXPECT_EQ(testing::BytesOf(document), (Bytes{1, 2, 3, 4}));
    EXPECT_FALSE(document.CanUndo());
    EXPECT_FALSE(document.IsModified());
    // With the memory back, the same edit is made.
    EXPECT_TRUE(WriteInspectorValue(document, RowKind::UInt16, u"0xFFFF", true, 0).Succeeded);
    // 0xFFFF little-endian fills offsets 0 and 1 with FF and leaves the other two bytes alone.
    EXPECT_EQ(testing::BytesOf(document), (Bytes{0xFF, 0xFF, 3, 4}));
}

}  // namespace
}  // namespace byteloom
