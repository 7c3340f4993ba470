/*
 * Checks the copy and cut commands against a fake clipboard and a recorder of shown messages.
 * GetCopyRange turns a caret and an anchor into the bytes to copy. CopyCommand and CutCommand take
 * a document and a ViewState and return a CommandOutcome; ShownIn hands that outcome's message to
 * the recorder and gives the outcome back so its Succeeded or Placement can be read.
 * ExportToClipboard is also driven straight from a ByteSource, either flat or split into spans.
 * The memory test runs a cut under an address-space limit and shows its message only after the
 * limit is lifted.
 */
#include "support/AddressSpaceLimit.h"
#include "support/DocumentProbe.h"
#include "support/FakeClipboard.h"
#include "support/LoadedDocument.h"
#include "support/RecordingMessages.h"
#include "support/ShownMessages.h"
#include "support/SplitBytes.h"

#include "core/document/CHexDoc.h"
#include "core/edit/ClipboardCommands.h"
#include "core/edit/EditMessages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace byteloom {
namespace {

using testing::ShownIn;
using Bytes = std::vector<std::uint8_t>;
using testing::BytesOf;

// Builds the view state a command reads. The selection may run from anchor to caret in either
// order, and the column defaults to hex, so only tests of the text column need to name it.
ViewState StateWith(std::int64_t anchor, std::int64_t caret, ActiveColumn column = ActiveColumn::HexColumn)
{
    ViewState state;
    state.SelectionAnchor = anchor;
    state.CaretOffset = caret;
    state.Column = column;
    return state;
}

// Byte i holds i cut to 8 bits, so the values wrap past 255: Counting(5000) repeats 0..255.
Bytes Counting(std::size_t count)
{
    Bytes bytes(count);
    for (std::size_t index = 0; index < count; ++index)
        bytes[index] = static_cast<std::uint8_t>(index);
    return bytes;
}

TEST(CopyRange, IsTheSelectionElseTheByteUnderTheCaretElseNothing)
{
    struct Case {
        std::int64_t anchor, caret, size;
        std::optional<CopyRange> expected;
    };
    // Both ends are included: anchor 7 and caret 3 give bytes 3 through 7, a count of 5. A caret
    // at end position 10 stands on no byte, so the last byte, 9, is taken instead.
    const Case cases[] = {
        {5, 5, 10, CopyRange{5, 1}},    // no selection: the caret byte
        {10, 10, 10, CopyRange{9, 1}},  // caret at the end position: the last byte
        {7, 3, 10, CopyRange{3, 5}},    // selected backwards: ascending range
        {3, 7, 10, CopyRange{3, 5}},
        {0, 10, 10, CopyRange{0, 10}},  // anchor 0, caret at the end: everything
        {0, 0, 1, CopyRange{0, 1}},     // one-byte document after Select All
        {0, 0, 0, std::nullopt},        // empty document
    };
    // GetCopyRange takes the caret before the anchor, the reverse of the order in each Case.
    for (const Case& c : cases)
        EXPECT_EQ(GetCopyRange(c.caret, c.anchor, c.size), c.expected) << c.anchor << ".." << c.caret;
}

class ClipboardCommands : public ::testing::Test {
public:
    // Each test starts from the ten bytes 0 through 9. Tests needing other content load it into
    // the same document object.
    void SetUp() override { ASSERT_TRUE(testing::LoadDocument(document, Counting(10))); }

    CHexDoc document;
    testing::FakeClipboard clipboard;
    testing::RecordingMessages messages;
};

TEST_F(ClipboardCommands, EachFormCopiesTheCopyRange)
{
    struct Case {
        ViewState state;
        ClipboardForm form;
        std::string expected;
    };
    // With bytes 0 through 9, StateWith(0, 2) covers three bytes, so the C array is declared
    // data[3]. Every one of these bytes is below 0x20, so the text form is all dots.
    const Case cases[] = {
        {StateWith(5, 5), ClipboardForm::HexString, "05"},
        {StateWith(10, 10), ClipboardForm::HexString, "09"},
        {StateWith(7, 3), ClipboardForm::HexString, "03 04 05 06 07"},
        {StateWith(0, 2), ClipboardForm::CArray, "unsigned char data[3] = {\r\n    0x00, 0x01, 0x02\r\n};\r\n"},
        {StateWith(0, 10), ClipboardForm::Text, ".........."},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(ShownIn(messages, CopyCommand(document, c.state, c.form, clipboard)).Succeeded);
        EXPECT_EQ(clipboard.written, c.expected);
    }
    // Every copy here succeeds, so no message may be shown.
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ClipboardCommands, CopyTakesItsFormFromTheActiveColumn)
{
    // 0x00 and 0x7F are not printable and become dots, while 0x20 stays a space. So the text
    // column copies "A.z. " and the hex column copies all five bytes as pairs.
    ASSERT_TRUE(testing::LoadDocument(document, {0x41, 0x00, 0x7A, 0x7F, 0x20}));
    (void)CopyCommand(document, StateWith(0, 5, ActiveColumn::TextColumn), CopyFormFor(ActiveColumn::TextColumn),
                      clipboard);
    EXPECT_EQ(clipboard.written, "A.z. ");
    (void)CopyCommand(document, StateWith(0, 5, ActiveColumn::HexColumn), CopyFormFor(ActiveColumn::HexColumn),
                      clipboard);
    EXPECT_EQ(clipboard.written, "41 00 7A 7F 20");
}

TEST_F(ClipboardCommands, AnEmptyDocumentCopiesAndCutsNothing)
{
    ASSERT_TRUE(testing::LoadDocument(document, {}));
    // With no bytes there is no copy range, so neither command places the caret, writes to the
    // clipboard or shows a message.
    EXPECT_EQ(ShownIn(messages, CopyCommand(document, StateWith(0, 0), ClipboardForm::CArray, clipboard)).Placement,
              std::nullopt);
    EXPECT_FALSE(ShownIn(messages, CutCommand(document, StateWith(0, 0), clipboard)).Placement);
    EXPECT_EQ(clipboard.writes, 0);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ClipboardCommands, ABusyClipboardIsReported)
{
    // Every write to the fake clipboard fails. The copy must turn that into a warning with the
    // fixed busy text, not a silent failure.
    clipboard.failWrites = true;
    EXPECT_FALSE(ShownIn(messages, CopyCommand(document, StateWith(2, 4), ClipboardForm::HexString, clipboard)).Succeeded);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, ClipboardBusyMessage);
    EXPECT_EQ(messages.shown[0].text, "Another program is using the clipboard. Try again in a moment.");
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Warning);
}

// As many bytes as wanted, none of which may be read.
class UntouchableBytes final : public ByteSource {
public:
    explicit UntouchableBytes(std::int64_t size) : m_size(size) {}
    [[nodiscard]] std::int64_t Size() const override { return m_size; }
    // Both ways of reading only count, so a test can prove that no byte was looked at. VisitSpans
    // also reports failure.
    void Read(std::int64_t, std::int64_t, std::uint8_t*) const override { ++reads; }
    bool VisitSpans(std::int64_t, std::int64_t, SpanVisitor) const override
    {
        ++reads;
        return false;
    }
    mutable int reads = 0;

private:
    std::int64_t m_size;
};

TEST_F(ClipboardCommands, ATextTooLargeForTheClipboardIsRefusedBeforeAnythingIsReadOrWritten)
{
    const UntouchableBytes bytes(1 << 30);
    // The hex string of 715827883 bytes is 3 x 715827883 - 1 = 2,147,483,648 units, one past
    // 2,147,483,647. It must therefore be refused from the count alone, with no reads from the 1
    // GiB source.
    const CopyResult result = ExportToClipboard(bytes, CopyRange{0, 715827883}, ClipboardForm::HexString, clipboard);
    EXPECT_EQ(result, CopyResult::TooLarge);
    ShownIn(messages, CopyOutcome(result));
    EXPECT_EQ(bytes.reads, 0);
    EXPECT_EQ(clipboard.writes, 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "The selection is too large to copy as text.");
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Warning);
}

TEST_F(ClipboardCommands, ASelectionAcrossManySpansCopiesAsTheSameBytesHeldFlat)
{
    const Bytes bytes = Counting(5000);
    const std::int64_t size = 5000;
    const FlatBytes flat(bytes.data(), size);
    // The split source is cut at random places, so the ranges below start, end and lie inside
    // spans at points no test chose.
    const testing::SplitBytes split(bytes.data(), size, testing::SplitBytes::RandomCuts(size, 400, 7));
    // Ranges that start and end inside spans, and ranges inside one span.
    const CopyRange ranges[] = {{0, size}, {3, 4990}, {1000, 1}, {2047, 2}, {4999, 1}};
    for (const ClipboardForm form : {ClipboardForm::Text, ClipboardForm::HexString, ClipboardForm::CArray}) {
        for (const CopyRange range : ranges) {
            SCOPED_TRACE(std::to_string(range.First) + " + " + std::to_string(range.Count));
            // Each form is built once from the flat source and once from the split one, and the
            // two texts must match exactly.
            ASSERT_EQ(ExportToClipboard(flat, range, form, clipboard), CopyResult::Copied);
            const std::string fromFlat = clipboard.written;
            ASSERT_EQ(ExportToClipboard(split, range, form, clipboard), CopyResult::Copied);
            EXPECT_EQ(clipboard.written, fromFlat);
        }
    }
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ClipboardCommands, CutCopiesByTheActiveColumnThenDeletesTheSelectionAsOneUndoStep)
{
    // Anchor 6 and caret 3 cover bytes 3 to 6, four bytes, copied in hex because the column is
    // hex. They are removed as one undo step, and the caret lands on offset 3, where the removed
    // run began.
    const CommandOutcome outcome = CutCommand(document, StateWith(6, 3, ActiveColumn::HexColumn), clipboard);
    EXPECT_EQ(clipboard.written, "03 04 05 06");
    EXPECT_EQ(BytesOf(document), (Bytes{0, 1, 2, 7, 8, 9}));
    EXPECT_EQ(outcome.Placement, (CaretPlacement{3, 3}));
    EXPECT_EQ(document.UndoStack().size(), 1u);

    // In this four-byte document a caret at end position 4 takes every byte, so the text-column
    // cut copies "AB.C" and leaves the document empty.
    ASSERT_TRUE(testing::LoadDocument(document, {0x41, 0x42, 0x01, 0x43}));
    (void)CutCommand(document, StateWith(0, 4, ActiveColumn::TextColumn), clipboard);
    EXPECT_EQ(clipboard.written, "AB.C");
    EXPECT_EQ(document.Size(), 0);
}

TEST_F(ClipboardCommands, CutWithoutASelectionDoesNothing)
{
    // A copy with nothing selected takes the caret byte, but a cut needs the anchor and caret to
    // differ. At 4,4 and at the end, 10,10, nothing is written or removed.
    for (const ViewState& state : {StateWith(4, 4), StateWith(10, 10)}) {
        EXPECT_FALSE(CutCommand(document, state, clipboard).Placement);
        EXPECT_EQ(clipboard.writes, 0);
        EXPECT_EQ(BytesOf(document), Counting(10));
    }
}

TEST_F(ClipboardCommands, CutStillDeletesWhenTheClipboardIsBusy)
{
    clipboard.failWrites = true;
    // The delete goes ahead although the clipboard write failed. Bytes 0 and 1 are gone, the caret
    // sits at 0, and the busy warning is still shown.
    const CommandOutcome outcome = ShownIn(messages, CutCommand(document, StateWith(0, 1), clipboard));
    EXPECT_EQ(BytesOf(document), (Bytes{2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(outcome.Placement, (CaretPlacement{0, 0}));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, ClipboardBusyMessage);
}

TEST(ClipboardCommandsMemory, ACutWhoseTextCannotBeBuiltDeletesNothing)
{
    if (const char* reason = testing::AddressLimitUnavailable())
        GTEST_SKIP() << reason;
    CHexDoc document;
    ASSERT_TRUE(testing::LoadZeroDocument(document, 64 << 20));
    testing::FakeClipboard clipboard;
    testing::RecordingMessages messages;
    CommandOutcome outcome;
    {
        // 64 MiB of zeros as a hex string needs about three times that, far above the 32 MiB left.
        // Building the text fails, and the cut must stop before it deletes anything or pushes an
        // undo step.
        testing::AddressSpaceLimit limit(32u << 20);  // the hex string needs 192 MiB
        outcome = CutCommand(document, StateWith(0, 64 << 20), clipboard);
    }
    // The outcome is shown only after the block above has lifted the limit.
    ShownIn(messages, outcome);
    EXPECT_FALSE(outcome.Placement);
    EXPECT_EQ(document.Size(), 64 << 20);
    EXPECT_TRUE(document.UndoStack().empty());
    EXPECT_EQ(clipboard.writes, 0);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, CopyOutOfMemoryMessage);
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Error);
}

}  // namespace
}  // namespace byteloom
