/*
 * Tests the Insert Bytes form and command: the formatting of the initial count and fill byte, how
 * ParseInsertCount reads count text, which keys the count box refuses, ValidateInsertBytes, and
 * InsertBytesCommand run on a loaded CHexDoc. The command fixture loads 30 bytes whose values
 * equal their offsets, so a moved byte can be recognised by its value, and ShownIn records any
 * message the command shows. A last test inserts the largest run under a reduced address-space
 * limit to show that the run's bytes are not stored one by one.
 */
#include "support/AddressSpaceLimit.h"
#include "support/DocumentProbe.h"
#include "support/LoadedDocument.h"
#include "support/RecordingMessages.h"
#include "support/ShownMessages.h"

#include "core/document/CHexDoc.h"
#include "core/edit/EditMessages.h"
#include "core/edit/InsertBytesCommand.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace byteloom {
namespace {

using testing::ShownIn;

using Bytes = std::vector<std::uint8_t>;
using testing::BytesOf;

// These are the bounds the count parse clamps to, as the overflowing rows below show.
constexpr std::int64_t Largest = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t Smallest = std::numeric_limits<std::int64_t>::min();

// A default InsertBytesValues holds count 16 and fill byte 0. The fill byte always formats as two
// uppercase hex digits, keeping the leading zero of 0x0F.
TEST(InsertBytes, TheFormStartsWithSixteenAndZero)
{
    const InsertBytesValues initial;
    EXPECT_EQ(FormatInsertCount(initial.InsertCount), u"16");
    EXPECT_EQ(FormatFillByte(initial.FillByte), u"00");
    EXPECT_EQ(FormatFillByte(0xAB), u"AB");
    EXPECT_EQ(FormatFillByte(0x0F), u"0F");
}

TEST(InsertBytes, CountIsTheLeadingDecimalIntegerOfItsText)
{
    // The rows show the reading rule: leading blanks are skipped, one sign is taken, digits run up
    // to the first non-digit, no digits gives 0, and values beyond 64 bits clamp to Largest or
    // Smallest instead of wrapping.
    struct Case {
        std::u16string text;
        std::int64_t count;
    };
    const Case cases[] = {
        {u"16", 16},
        {u"  \t16", 16},
        {u"+5", 5},
        {u"-3", -3},
        {u"", 0},
        {u"abc", 0},
        {u"-", 0},
        {u"16abc", 16},
        {u"1 6", 1},
        {u"007", 7},
        {u"9223372036854775807", Largest},
        {u"9223372036854775808", Largest},
        {u"99999999999999999999999", Largest},
        {u"-9223372036854775808", Smallest},
        {u"-99999999999999999999999", Smallest},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseInsertCount(c.text), c.count) << std::string(c.text.begin(), c.text.end());
}

// Typing puts only decimal digits into the count box; command keys (pasting
// among them) and keys that type nothing printable pass untouched.
TEST(InsertBytes, TheCountBoxTakesOnlyDigitsFromTyping)
{
    // Each case is one key event, made of its text, whether a command modifier is held and whether
    // it types anything printable; refused is the expected verdict.
    struct Case {
        std::u16string_view text;
        bool command;
        bool printable;
        bool refused;
    };
    // A printable key is refused if any unit is not an ASCII decimal digit, so "1a", the
    // full-width one and the Arabic-Indic one are all refused. Command keys pass whatever their
    // letter, and so do the empty, backspace, return and delete keys.
    const Case cases[] = {
        {u"7", false, true, false},
        {u"0123456789", false, true, false},
        {u"a", false, true, true},
        {u"-", false, true, true},
        {u"+", false, true, true},
        {u" ", false, true, true},
        {u"1a", false, true, true},
        {u"\uFF11", false, true, true},
        {u"\u0661", false, true, true},
        {u"v", true, true, false},
        {u"x", true, true, false},
        {u"", false, false, false},
        {u"\b", false, false, false},
        {u"\r", false, false, false},
        {u"\x7F", false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CountBoxRefusesKey({c.text, c.command, c.printable}), c.refused)
            << std::string(c.text.begin(), c.text.end()) << " command " << c.command;
    }
}

TEST(InsertBytes, ValidationChecksTheCountFirstThenTheFillByte)
{
    struct Case {
        std::u16string count;
        std::u16string fill;
        // A null message means the pair is accepted and values holds the expected result;
        // otherwise values is not read.
        const char* message;  // null: accepted
        InsertBytesValues values;
    };
    // The count must lie from 1 to 1073741824 and is read as ParseInsertCount reads it, so "16abc"
    // counts as 16. The fill byte may carry a 0x or \x prefix and blanks around it, takes either
    // case, and must then be exactly two hex digits.
    const Case cases[] = {
        {u"16", u"00", nullptr, {16, 0x00}},
        {u"1073741824", u"FF", nullptr, {1073741824, 0xFF}},
        {u"1", u"ff", nullptr, {1, 0xFF}},
        {u"16abc", u"0xFF", nullptr, {16, 0xFF}},
        {u"2", u"\\xFF", nullptr, {2, 0xFF}},
        {u"2", u" 7f ", nullptr, {2, 0x7F}},
        {u"1073741825", u"00", InsertCountMessage, {}},
        {u"0", u"00", InsertCountMessage, {}},
        {u"-4", u"00", InsertCountMessage, {}},
        {u"", u"00", InsertCountMessage, {}},
        {u"99999999999999999999", u"00", InsertCountMessage, {}},
        {u"0", u"zz", InsertCountMessage, {}},  // the count is checked first
        {u"16", u"F", FillByteMessage, {}},
        {u"16", u"FFF", FillByteMessage, {}},
        {u"16", u"F F", FillByteMessage, {}},
        {u"16", u"00 FF", FillByteMessage, {}},
        {u"16", u"", FillByteMessage, {}},
        {u"16", u"0x", FillByteMessage, {}},
        {u"16", u"GG", FillByteMessage, {}},
    };
    for (const Case& c : cases) {
        const InsertBytesValidation result = ValidateInsertBytes(c.count, c.fill);
        const std::string label = std::string(c.count.begin(), c.count.end()) + " / " + std::string(c.fill.begin(), c.fill.end());
        if (c.message == nullptr) {
            EXPECT_EQ(result.Values, std::optional<InsertBytesValues>(c.values)) << label;
            EXPECT_TRUE(result.Message.empty()) << label;
        } else {
            EXPECT_FALSE(result.Values) << label;
            EXPECT_EQ(result.Message, c.message) << label;
        }
    }
    EXPECT_EQ(std::string(InsertCountMessage), "Enter a count between 1 and 1073741824.");
    EXPECT_EQ(std::string(FillByteMessage), "Enter the fill byte as two hex digits, such as 00 or FF.");
}

class InsertBytesCommandTest : public ::testing::Test {
public:
    void SetUp() override
    {
        // Byte k holds k, so after inserting n bytes at p every later byte reads as its offset
        // minus n.
        Bytes bytes(30);
        for (std::size_t index = 0; index < bytes.size(); ++index)
            bytes[index] = static_cast<std::uint8_t>(index);
        ASSERT_TRUE(testing::LoadDocument(document, bytes));
    }
    CommandOutcome Insert(std::int64_t anchor, std::int64_t caret, InsertBytesValues values)
    {
        // The anchor and caret together give the selection; equal values mean nothing is selected.
        ViewState state;
        state.SelectionAnchor = anchor;
        state.CaretOffset = caret;
        return ShownIn(messages, InsertBytesCommand(document, state, values));
    }

    CHexDoc document;
    testing::RecordingMessages messages;
};

TEST_F(InsertBytesCommandTest, InsertsBeforeASelectionAndSelectsTheRun)
{
    // Anchor 19 and caret 10 select 10..19. The four bytes go in at the lower end, offset 10, the
    // placement 10 to 13 covers the new run, and the old selection shifts to 14..23.
    const CommandOutcome outcome = Insert(19, 10, {4, 0xEE});
    EXPECT_EQ(outcome.Placement, (CaretPlacement{10, 13}));
    const Bytes after = BytesOf(document);
    ASSERT_EQ(after.size(), 34u);
    EXPECT_EQ(Bytes(after.begin() + 10, after.begin() + 14), (Bytes{0xEE, 0xEE, 0xEE, 0xEE}));
    for (std::size_t index = 14; index <= 23; ++index)
        EXPECT_EQ(after[index], static_cast<std::uint8_t>(index - 4));  // the selected bytes moved right, still there
    EXPECT_EQ(document.UndoStack().size(), 1u);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(InsertBytesCommandTest, InsertsAtTheCaretWithoutASelection)
{
    EXPECT_EQ(Insert(5, 5, {1, 0x7A}).Placement, (CaretPlacement{5, 5}));  // one byte: caret on it, nothing selected
    EXPECT_EQ(document.Bytes().ByteAt(5), 0x7A);
    EXPECT_EQ(document.Bytes().ByteAt(6), 5);
    EXPECT_EQ(Insert(31, 31, {3, 0x00}).Placement, (CaretPlacement{31, 33}));  // at the end position: appended
    // The first insert left 31 bytes, which is why 31 is the end position above and the size ends
    // at 34.
    EXPECT_EQ(document.Size(), 34);
    // Each accepted insert adds exactly one undo step.
    EXPECT_EQ(document.UndoStack().size(), 2u);
}

TEST_F(InsertBytesCommandTest, ACountOutsideTheAcceptedRangeInsertsNothing)
{
    // MaxInsertCount + 1 is the first count past the range. Each refused count returns no
    // placement and leaves the size at 30, so nothing is partly inserted.
    for (const std::int64_t count : {std::int64_t{0}, std::int64_t{-1}, MaxInsertCount + 1}) {
        EXPECT_FALSE(Insert(0, 0, {count, 0}).Placement);
        EXPECT_EQ(document.Size(), 30);
    }
}

TEST(InsertBytesMemory, TheLargestRunCostsNoMemoryForItsBytes)
{
    // The run is one piece that repeats the byte: a gigabyte of it fits in
    // an address space far smaller than a gigabyte, as does its undo.
    if (const char* reason = testing::AddressLimitUnavailable())
        GTEST_SKIP() << reason;
    CHexDoc document;
    ASSERT_TRUE(testing::LoadDocument(document, {1, 2, 3}));
    testing::RecordingMessages messages;
    ViewState state;
    CommandOutcome outcome;
    std::int64_t caret = 0;
    {
        // Caps the address space at 32 MiB while the run is inserted, read, undone and redone; the
        // limit ends with the block.
        testing::AddressSpaceLimit limit(32u << 20);
        outcome = ShownIn(messages, InsertBytesCommand(document, state, {MaxInsertCount, 0x55}));
        ASSERT_EQ(document.Size(), MaxInsertCount + 3);
        EXPECT_EQ(document.Bytes().ByteAt(0), 0x55);
        EXPECT_EQ(document.Bytes().ByteAt(MaxInsertCount - 1), 0x55);
        EXPECT_EQ(document.Bytes().ByteAt(MaxInsertCount), 1);
        // Only the inserted run counts as changed: its last byte, MaxInsertCount - 1, is changed,
        // and the first original byte after it is not.
        EXPECT_TRUE(document.IsChanged(MaxInsertCount - 1));
        EXPECT_FALSE(document.IsChanged(MaxInsertCount));
        EXPECT_TRUE(document.Undo(caret));
        EXPECT_TRUE(document.Redo(caret));
    }
    // With a default ViewState the run goes in at offset 0, so the placement spans 0 to
    // MaxInsertCount - 1.
    EXPECT_EQ(outcome.Placement, (CaretPlacement{0, MaxInsertCount - 1}));
    EXPECT_TRUE(messages.shown.empty());
    // The redo under the limit reapplied the insert, so this undo is what brings back the three
    // original bytes.
    EXPECT_TRUE(document.Undo(caret));
    EXPECT_EQ(BytesOf(document), (Bytes{1, 2, 3}));
}

}  // namespace
}  // namespace byteloom
