/*
 * Tests the paste command on a ten-byte document whose bytes count 0 to 9, so each byte's value
 * shows where it came from. The fixture loads that document and builds the clipboard and view
 * state for each paste. PasteCommand's outcome goes through ShownIn with a message recorder, so
 * tests can check both the caret placement and any message. The cases cover where pasted bytes
 * land (selection, insert or overwrite), how each column reads clipboard text, which inputs are
 * refused and how, undo and redo carets, and an edit that runs out of memory.
 */
#include "support/AddressSpaceLimit.h"
#include "support/DocumentProbe.h"
#include "support/FakeClipboard.h"
#include "support/LoadedDocument.h"
#include "support/RecordingMessages.h"
#include "support/ShownMessages.h"

#include "core/document/CHexDoc.h"
#include "core/edit/EditMessages.h"
#include "core/edit/JournalCommands.h"
#include "core/edit/PasteCommand.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace byteloom {
namespace {

using testing::ShownIn;

using Bytes = std::vector<std::uint8_t>;
using testing::BytesOf;

// Byte i holds i, cast to a byte. Past 255 the values wrap, but the tests here use ten bytes.
Bytes Counting(std::size_t count)
{
    Bytes bytes(count);
    for (std::size_t index = 0; index < count; ++index)
        bytes[index] = static_cast<std::uint8_t>(index);
    return bytes;
}

class Paste : public ::testing::Test {
public:
    // Tests that loop call SetUp again, so every case starts from the same ten bytes.
    void SetUp() override { ASSERT_TRUE(testing::LoadDocument(document, Counting(10))); }

    // When anchor equals caret there is no selection. Otherwise the selection covers both ends, as
    // the cases below show.
    CommandOutcome PasteText(std::u16string text, ActiveColumn column, std::int64_t anchor, std::int64_t caret,
                          bool insertMode = false)
    {
        clipboard.text = std::move(text);
        ViewState state;
        state.SelectionAnchor = anchor;
        state.CaretOffset = caret;
        state.Column = column;
        state.InsertMode = insertMode;
        // Messages the command produces end up in messages.shown, which the tests check after the
        // paste.
        return ShownIn(messages, PasteCommand(document, state, clipboard));
    }

    CHexDoc document;
    testing::FakeClipboard clipboard;
    testing::RecordingMessages messages;
};

TEST_F(Paste, ReplacesTheSelectionElseInsertsOrOverwritesAtTheCaret)
{
    struct Case {
        const char* what;
        bool insertMode;
        std::int64_t anchor, caret;
        std::u16string hex;
        Bytes after;
        std::int64_t caretAfter;
    };
    // In the first case the caret is at 8 and four bytes overwrite 8 and 9, and the other two are
    // appended. The document grows from 10 to 12 bytes and the caret ends at 12. The anchor 5 and
    // caret 3 case removes offsets 3 to 5 and puts one byte there, so 10 bytes become 8. An end
    // position of 10 is past the last byte, so a 7 to 10 selection replaces only 7, 8 and 9.
    const Case cases[] = {
        {"overwrite near the end appends the rest", false, 8, 8, u"A0 A1 A2 A3",
         {0, 1, 2, 3, 4, 5, 6, 7, 0xA0, 0xA1, 0xA2, 0xA3}, 12},
        {"insert near the end", true, 8, 8, u"A0 A1 A2 A3",
         {0, 1, 2, 3, 4, 5, 6, 7, 0xA0, 0xA1, 0xA2, 0xA3, 8, 9}, 12},
        {"overwrite inside", false, 2, 2, u"A0A1", {0, 1, 0xA0, 0xA1, 4, 5, 6, 7, 8, 9}, 4},
        {"overwrite at the end position appends", false, 10, 10, u"A0", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0xA0}, 11},
        {"insert at the start", true, 0, 0, u"A0", {0xA0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 1},
        {"a selection of three shrinks by two in overwrite mode", false, 5, 3, u"A0",
         {0, 1, 2, 0xA0, 6, 7, 8, 9}, 4},
        {"a selection of three shrinks by two in insert mode", true, 3, 5, u"A0", {0, 1, 2, 0xA0, 6, 7, 8, 9}, 4},
        {"a selection reaching the end position", false, 7, 10, u"A0 A1 A2 A3 A4",
         {0, 1, 2, 3, 4, 5, 6, 0xA0, 0xA1, 0xA2, 0xA3, 0xA4}, 12},
    };
    for (const Case& c : cases) {
        SetUp();
        const CommandOutcome outcome = PasteText(c.hex, ActiveColumn::HexColumn, c.anchor, c.caret, c.insertMode);
        EXPECT_EQ(BytesOf(document), c.after) << c.what;
        EXPECT_EQ(outcome.Placement, (CaretPlacement{c.caretAfter, c.caretAfter})) << c.what;
        // Each paste adds exactly one undo entry, whatever mode it ran in.
        EXPECT_EQ(document.UndoStack().size(), 1u) << c.what;
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(Paste, TargetRangeFollowsSelectionThenMode)
{
    ViewState state;
    state.CaretOffset = 8;
    state.SelectionAnchor = 8;
    // With no selection in overwrite mode, the span is as long as the paste but stops at the size.
    // Four bytes at 8 of 10 cover only 8 and 9.
    EXPECT_EQ(PasteTarget(state, 10, 4), (ReplaceSpan{8, 2}));
    EXPECT_EQ(PasteTarget(state, 10, 1), (ReplaceSpan{8, 1}));
    state.InsertMode = true;
    // In insert mode with no selection, nothing is replaced.
    EXPECT_EQ(PasteTarget(state, 10, 4), (ReplaceSpan{8, 0}));
    state.SelectionAnchor = 2;
    // A selection from 2 to 8 covers 7 bytes, whatever the paste length or mode.
    EXPECT_EQ(PasteTarget(state, 10, 100), (ReplaceSpan{2, 7}));
}

TEST_F(Paste, HexColumnReadsAnyMixOfCaseSeparatorsAndPrefixes)
{
    // The separators are space, comma, colon and semicolon, with both 0x and \x prefixes and mixed
    // case. The paste is an insert at the end position.
    PasteText(u"de ad,BE:EF;0x01 \\x02", ActiveColumn::HexColumn, 10, 10, true);
    EXPECT_EQ(BytesOf(document), (Bytes{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0xDE, 0xAD, 0xBE, 0xEF, 0x01, 0x02}));
}

TEST_F(Paste, TextThatIsNotHexInTheHexColumnIsExplainedAndChangesNothing)
{
    // These are an odd count of digits, non-hex letters, and a lone digit after a separator.
    for (const std::u16string text : {u"ABC", u"hello", u"12 3"}) {
        messages.shown.clear();
        const CommandOutcome outcome = PasteText(text, ActiveColumn::HexColumn, 4, 4);
        // An empty Placement means the caret is left where it was.
        EXPECT_FALSE(outcome.Placement);
        EXPECT_EQ(BytesOf(document), Counting(10));
        EXPECT_TRUE(document.UndoStack().empty());
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text,
                  "The clipboard does not hold hex bytes. Press Tab to switch to the text column, then paste again "
                  "to insert it as text.");
        EXPECT_EQ(messages.shown[0].icon, MessageIcon::Information);
    }
}

TEST_F(Paste, NothingToPasteDoesNothingQuietly)
{
    struct Case {
        const char* what;
        std::optional<std::u16string> text;
        ActiveColumn column;
    };
    // Each of these yields no bytes, so unlike non-hex text no message is shown. In the text
    // column, a NUL first ends the text before anything is taken.
    const Case cases[] = {
        {"no text on the clipboard", std::nullopt, ActiveColumn::HexColumn},
        {"empty text", u"", ActiveColumn::TextColumn},
        {"separators only", u"   ", ActiveColumn::HexColumn},
        {"a NUL first", std::u16string(u"\0AB", 3), ActiveColumn::TextColumn},
    };
    for (const Case& c : cases) {
        clipboard.text = c.text;
        ViewState state;
        state.Column = c.column;
        state.CaretOffset = state.SelectionAnchor = 3;
        EXPECT_FALSE(ShownIn(messages, PasteCommand(document, state, clipboard)).Placement) << c.what;
        EXPECT_EQ(BytesOf(document), Counting(10)) << c.what;
    }
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(document.UndoStack().empty());
}

TEST_F(Paste, TextColumnPastesTheUtf8OfTheTextUpToItsFirstNul)
{
    // The UTF-8 of U+00E9 is two bytes, inserted at offset 0.
    PasteText(u"\u00e9", ActiveColumn::TextColumn, 0, 0, true);
    EXPECT_EQ(BytesOf(document), (Bytes{0xC3, 0xA9, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));

    SetUp();
    // CR and LF are kept as bytes and the NUL ends the text. An overwrite at the end position
    // appends.
    PasteText(std::u16string(u"a\r\nb\0c", 6), ActiveColumn::TextColumn, 10, 10);
    EXPECT_EQ(BytesOf(document), (Bytes{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 'a', '\r', '\n', 'b'}));

    SetUp();
    // Hex digits in the text column are text, and a lone surrogate becomes U+FFFD.
    PasteText(u"4\xD800", ActiveColumn::TextColumn, 0, 3);
    // The selection 0 to 3 covers four bytes, and the four pasted bytes take their place.
    EXPECT_EQ(BytesOf(document), (Bytes{'4', 0xEF, 0xBF, 0xBD, 4, 5, 6, 7, 8, 9}));
}

TEST_F(Paste, UndoReturnsTheCaretToThePasteStartAndRedoPutsItAfterThePastedBytes)
{
    // This inserts three bytes at 4. Undo puts the caret back at 4, and redo puts it at 4 + 3 = 7
    // in a 13-byte document.
    PasteText(u"AA BB CC", ActiveColumn::HexColumn, 4, 4, true);
    const CommandOutcome undone = ShownIn(messages, UndoCommand(document));
    EXPECT_EQ(BytesOf(document), Counting(10));
    EXPECT_EQ(undone.Placement, (CaretPlacement{4, 4}));
    const CommandOutcome redone = ShownIn(messages, RedoCommand(document));
    EXPECT_EQ(redone.Placement, (CaretPlacement{7, 7}));
    EXPECT_EQ(document.Size(), 13);
}

TEST(PasteMemory, AnEditThatCannotGetMemoryLeavesTheDocumentAsItWasAndSaysSo)
{
    // The test needs a cap on the address space. Where none can be set, the test is skipped with
    // the reason.
    if (const char* reason = testing::AddressLimitUnavailable())
        GTEST_SKIP() << reason;
    CHexDoc document;
    // The document holds 64 MiB of zero bytes.
    ASSERT_TRUE(testing::LoadZeroDocument(document, 64 << 20));
    testing::FakeClipboard clipboard;
    // 32 MiB of bytes as hex text: they alone need twice the room allowed.
    clipboard.text = std::u16string(std::size_t{64} << 20, u'F');
    testing::RecordingMessages messages;
    ViewState state;
    state.SelectionAnchor = 0;
    // The selection from 0 to the end position covers the whole document.
    state.CaretOffset = 64 << 20;
    CommandOutcome outcome;
    {
        // The cap holds only inside this block, so the checks after it can allocate freely.
        testing::AddressSpaceLimit limit(16u << 20);
        outcome = ShownIn(messages, PasteCommand(document, state, clipboard));
    }
    EXPECT_FALSE(outcome.Placement);
    EXPECT_EQ(document.Size(), 64 << 20);
    // The first byte still being zero shows that no part of the paste was applied.
    EXPECT_EQ(document.Bytes().ByteAt(0), 0);
    EXPECT_TRUE(document.UndoStack().empty());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, EditOutOfMemoryMessage);
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Error);
}

}  // namespace
}  // namespace byteloom
