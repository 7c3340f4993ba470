/*
 * Tests KeyboardGestures, which turns key presses and typed text into CommandOutcome values that
 * the fixture applies to a view model and its document. In the hex column, the first digit of a
 * byte sets its high nibble and leaves NibbleIndex at 1. The second digit merges into the same
 * undo record and moves the caret on. The tests cover overwrite and insert mode, typing over a
 * selection, the text column's code page, which modifier combinations count as typing, Backspace
 * and Delete, caret movement and selection, and the Tab, Escape and Insert keys.
 */
#include "core/ViewTestFixture.h"
#include "core/view/KeyboardGestures.h"
#include "support/DocumentProbe.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace byteloom {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::BytesOf;

// A view of `size` bytes 0, 1, 2, ... (ten rows shown, 16 bytes each) with
// the keyboard rules on it.
struct KeyFixture : testing::ViewFixture {
    // A view of size 0 starts empty, for tests that call Load.
    explicit KeyFixture(std::int64_t size) : ViewFixture(size) {}

    void Press(ViewKey key, KeyModifiers modifiers = {})
    {
        // KeyPress returns nothing for keys it does not handle, such as ViewKey::Other, and then
        // nothing is applied.
        if (const std::optional<CommandOutcome> outcome = keys.KeyPress(key, modifiers))
            Apply(*outcome);
    }
    void Type(std::u16string_view text, KeyModifiers modifiers = {})
    {
        // TypeText hands its outcomes to the callback instead of returning them, and each one is
        // applied to this fixture.
        keys.TypeText(text, modifiers, [this](const CommandOutcome& outcome) { Apply(outcome); });
    }
    void Load(const Bytes& bytes)
    {
        // Replaces the whole content in one edit, so this edit also sits on the undo stack below
        // whatever the test types.
        document.ReplaceRange(0, document.Size(), bytes.data(), static_cast<std::int64_t>(bytes.size()), false);
        // The caret goes back to 0, because its old position may lie beyond the new size.
        model.SetCaret(0, false);
    }
    bool Undo()
    {
        // Undo reports the caret through this variable, and the helper discards it.
        std::int64_t caret = 0;
        return document.Undo(caret);
    }
    [[nodiscard]] const ViewState& State() const { return model.State(); }

    // Declared after the base class, so the model and document it binds to already exist.
    KeyboardGestures keys{model, document};
};

TEST(Typing, TwoHexDigitsInOverwriteModeMakeOneUndoStep)
{
    KeyFixture view(0);
    view.Load({0x00, 0xFF, 0x22});
    view.model.SetCaret(1, false);
    // In overwrite mode, the digit 4 replaces only the high nibble: 0xFF becomes 0x4F, and the
    // caret stays on the byte with NibbleIndex 1.
    view.Type(u"4");
    EXPECT_EQ(BytesOf(view.document), (Bytes{0x00, 0x4F, 0x22}));
    EXPECT_EQ(view.State().CaretOffset, 1);
    EXPECT_EQ(view.State().NibbleIndex, 1);
    // The second digit sets the low nibble, giving 0x41, then moves the caret to the next byte.
    view.Type(u"1");
    EXPECT_EQ(BytesOf(view.document), (Bytes{0x00, 0x41, 0x22}));
    EXPECT_EQ(view.State().CaretOffset, 2);
    EXPECT_EQ(view.State().NibbleIndex, 0);
    // One undo reverts both digits, because the second digit merged into the first digit's record.
    ASSERT_TRUE(view.Undo());
    EXPECT_EQ(BytesOf(view.document), (Bytes{0x00, 0xFF, 0x22}));
}

TEST(Typing, InsertModeInsertsAByteWhoseDigitsAreTypedInTurn)
{
    KeyFixture view(0);
    view.Load({0, 1, 2, 3, 4});
    view.Apply(view.keys.ToggleInsertMode());
    view.model.SetCaret(3, false);
    // In insert mode, a new byte 0xA0 goes in at offset 3 and the caret stays on it for the second
    // digit.
    view.Type(u"A");
    EXPECT_EQ(BytesOf(view.document), (Bytes{0, 1, 2, 0xA0, 3, 4}));
    EXPECT_EQ(view.State().CaretOffset, 3);
    view.Type(u"b");
    EXPECT_EQ(BytesOf(view.document), (Bytes{0, 1, 2, 0xAB, 3, 4}));
    EXPECT_EQ(view.State().CaretOffset, 4);
    // One undo removes the whole inserted byte.
    ASSERT_TRUE(view.Undo());
    EXPECT_EQ(BytesOf(view.document), (Bytes{0, 1, 2, 3, 4}));
}

TEST(Typing, AtTheEndPositionTwoDigitsAppendOneByteInEitherMode)
{
    for (const bool insertMode : {false, true}) {
        KeyFixture view(0);
        view.Load({1, 2});
        if (insertMode)
            view.Apply(view.keys.ToggleInsertMode());
        // Ctrl+End moves to the end position, offset 2, one past the last byte.
        view.Press(ViewKey::End, {.Ctrl = true});
        view.Type(u"7e");
        EXPECT_EQ(BytesOf(view.document), (Bytes{1, 2, 0x7E})) << insertMode;
        EXPECT_EQ(view.State().CaretOffset, 3);
    }
}

// SetSelection(4, 9) covers bytes 4..9 inclusive. In insert mode, those 6 bytes are replaced by
// one byte: 16 - 6 + 1 = 11, and original byte 10 ends up at offset 5.
TEST(Typing, OverASelectionOverwriteStartsOnItsFirstByteAndInsertReplacesIt)
{
    KeyFixture overwrite(16);
    overwrite.model.SetSelection(4, 9);
    overwrite.Type(u"ff");
    EXPECT_EQ(overwrite.document.Size(), 16);
    EXPECT_EQ(overwrite.document.Bytes().ByteAt(4), 0xFF);
    EXPECT_EQ(overwrite.document.Bytes().ByteAt(5), 5);
    EXPECT_EQ(overwrite.State().CaretOffset, 5);

    KeyFixture insert(16);
    insert.Apply(insert.keys.ToggleInsertMode());
    insert.model.SetSelection(4, 9);
    insert.Type(u"ff");
    EXPECT_EQ(insert.document.Size(), 11);
    EXPECT_EQ(insert.document.Bytes().ByteAt(4), 0xFF);
    EXPECT_EQ(insert.document.Bytes().ByteAt(5), 10);
    // Both undos must succeed for the document to equal a fresh 16-byte view.
    ASSERT_TRUE(insert.Undo());
    ASSERT_TRUE(insert.Undo());
    EXPECT_EQ(BytesOf(insert.document), BytesOf(KeyFixture(16).document));
}

TEST(Typing, TextColumnWritesWholeBytesThroughTheCodePage)
{
    KeyFixture view(4);
    // Moves the caret to the text column, where each character is one whole byte.
    view.model.SwitchColumn();
    // The code page maps 'A' to 0x41 and U+20AC to 0x80. That is one byte per character, so the
    // caret ends at 2.
    view.Type(u"A\u20AC");
    EXPECT_EQ(BytesOf(view.document), (Bytes{0x41, 0x80, 2, 3}));
    EXPECT_EQ(view.State().CaretOffset, 2);
    EXPECT_TRUE(view.beeper.beeps.empty());
    // Outside the code page: a beep and nothing else.
    view.Type(u"\u4E2D");
    EXPECT_EQ(BytesOf(view.document), (Bytes{0x41, 0x80, 2, 3}));
    EXPECT_EQ(view.beeper.beeps, std::vector<BeepKind>{BeepKind::Default});
    // Typing at the end appends.
    view.Press(ViewKey::End, {.Ctrl = true});
    view.Type(u"z");
    EXPECT_EQ(BytesOf(view.document), (Bytes{0x41, 0x80, 2, 3, 0x7A}));
    EXPECT_EQ(view.State().CaretOffset, 5);
}

TEST(Typing, TheCharacterFilterDropsCommandsAndControlsAndRefusesNonDigits)
{
    KeyFixture view(4);
    // Ctrl+a counts as a command, and tab, return, escape and delete count as controls. All are
    // dropped with no beep.
    view.Type(u"a", {.Ctrl = true});
    view.Type(u"\t\r\x1B\x7F");
    EXPECT_EQ(BytesOf(view.document), (Bytes{0, 1, 2, 3}));
    EXPECT_TRUE(view.beeper.beeps.empty());
    // AltGr reports Ctrl and Alt together: its characters are typed.
    view.Type(u"c", {.Ctrl = true, .Alt = true});
    EXPECT_EQ(view.document.Bytes().ByteAt(0), 0xC0);
    // 'g' is not a hex digit, so it beeps and leaves the byte as it was.
    view.Type(u"g");
    EXPECT_EQ(view.beeper.beeps, std::vector<BeepKind>{BeepKind::Default});
    EXPECT_EQ(view.document.Bytes().ByteAt(0), 0xC0);
}

TEST(Typing, OnlyPlainShiftedAndAltGrCharactersAreTyped)
{
    struct Case {
        const char* name;
        KeyModifiers modifiers;
        bool typed;
    };
    const Case cases[] = {
        {"plain", {}, true},
        {"shift", {.Shift = true}, true},
        {"altgr as ctrl+alt", {.Ctrl = true, .Alt = true}, true},
        {"altgr with shift", {.Shift = true, .Ctrl = true, .Alt = true}, true},
        {"ctrl", {.Ctrl = true}, false},
        {"ctrl+shift", {.Shift = true, .Ctrl = true}, false},
        {"alt", {.Alt = true}, false},
        {"alt+shift", {.Shift = true, .Alt = true}, false},
        {"super", {.Meta = true}, false},
        {"super+shift", {.Shift = true, .Meta = true}, false},
        {"super+alt", {.Alt = true, .Meta = true}, false},
        {"super+ctrl", {.Ctrl = true, .Meta = true}, false},
        {"super with ctrl+alt", {.Ctrl = true, .Alt = true, .Meta = true}, false},
    };
    for (const Case& c : cases) {
        // TypesCharacter is checked directly, and then the same modifiers are used for typing in
        // both columns.
        EXPECT_EQ(TypesCharacter(c.modifiers), c.typed) << c.name;
        KeyFixture hex(2);
        hex.Type(u"ab", c.modifiers);
        EXPECT_EQ(BytesOf(hex.document), c.typed ? (Bytes{0xAB, 1}) : (Bytes{0, 1})) << c.name << " in the hex column";
        KeyFixture text(2);
        // Tab moves this view to the text column.
        text.Press(ViewKey::Tab);
        text.Type(u"@", c.modifiers);
        EXPECT_EQ(BytesOf(text.document), c.typed ? (Bytes{0x40, 1}) : (Bytes{0, 1})) << c.name << " in the text column";
        // A combination that is refused is dropped silently, not with a beep.
        EXPECT_TRUE(hex.beeper.beeps.empty() && text.beeper.beeps.empty()) << c.name;
    }
}

TEST(Keys, BackspaceAndDelete)
{
    KeyFixture view(0);
    view.Load({0x10, 0x20, 0x30});
    view.model.SetCaret(1, false);
    // The digit 9 makes the byte 0x90 and leaves NibbleIndex at 1.
    view.Type(u"9");
    view.Press(ViewKey::Backspace);
    // After one digit Backspace only returns to the high digit.
    EXPECT_EQ(BytesOf(view.document), (Bytes{0x10, 0x90, 0x30}));
    EXPECT_EQ(view.State().CaretOffset, 1);
    EXPECT_EQ(view.State().NibbleIndex, 0);
    // At nibble 0, Backspace deletes the byte before the caret, 0x10, and the caret moves back to
    // 0.
    view.Press(ViewKey::Backspace);
    EXPECT_EQ(BytesOf(view.document), (Bytes{0x90, 0x30}));
    EXPECT_EQ(view.State().CaretOffset, 0);
    view.Press(ViewKey::Backspace);  // at offset 0: nothing
    view.Press(ViewKey::End, {.Ctrl = true});
    view.Press(ViewKey::Delete);  // at the end position: nothing
    EXPECT_EQ(BytesOf(view.document), (Bytes{0x90, 0x30}));
    view.model.SetCaret(0, false);
    // Shift+Delete still deletes the byte under the caret.
    view.Press(ViewKey::Delete, {.Shift = true});
    EXPECT_EQ(BytesOf(view.document), (Bytes{0x30}));
    view.model.SetSelection(0, 1);
    // With a selection, Backspace deletes the selected byte.
    view.Press(ViewKey::Backspace);
    EXPECT_EQ(view.document.Size(), 0);
}

TEST(Keys, MoveAndExtendTheCaret)
{
    struct Case {
        const char* name;
        std::int64_t caret;
        ViewKey key;
        KeyModifiers modifiers;
        std::int64_t expectedCaret;
        std::int64_t expectedAnchor;
    };
    // 100 bytes: rows of 16, the last row holds 4 bytes (96..99); ten rows shown, page = 9 rows.
    const Case cases[] = {
        {"left at 0 stays", 0, ViewKey::Left, {}, 0, 0},
        {"right stops at the end position", 100, ViewKey::Right, {}, 100, 100},
        {"shift+right selects two bytes", 5, ViewKey::Right, {.Shift = true}, 6, 5},
        {"up on the first row keeps the caret", 5, ViewKey::Up, {}, 5, 5},
        {"up", 37, ViewKey::Up, {}, 21, 21},
        {"down stops at the end position", 90, ViewKey::Down, {}, 100, 100},
        {"home", 37, ViewKey::Home, {}, 32, 32},
        {"ctrl+home", 37, ViewKey::Home, {.Ctrl = true}, 0, 0},
        {"end on a full row", 37, ViewKey::End, {}, 47, 47},
        {"end on the short last row", 97, ViewKey::End, {}, 100, 100},
        {"ctrl+shift+end", 37, ViewKey::End, {.Shift = true, .Ctrl = true}, 100, 37},
        {"page up within the first page keeps the column", 37, ViewKey::PageUp, {}, 5, 5},
        {"page down", 5, ViewKey::PageDown, {}, 5 + 9 * 16, 5 + 9 * 16},
        {"ctrl+left acts as left", 37, ViewKey::Left, {.Ctrl = true}, 36, 36},
    };
    for (const Case& c : cases) {
        // PageDown needs 1000 bytes so that a full page below exists: 5 + 9 * 16 = 149.
        KeyFixture view(c.key == ViewKey::PageDown ? 1000 : 100);
        view.model.SetCaret(c.caret, false);
        view.Press(c.key, c.modifiers);
        EXPECT_EQ(view.State().CaretOffset, c.expectedCaret) << c.name;
        EXPECT_EQ(view.State().SelectionAnchor, c.expectedAnchor) << c.name;
    }
}

TEST(Keys, TabEscapeAndInsert)
{
    KeyFixture view(100);
    view.model.SetSelection(3, 8);
    // The typed digit lands on the selection's first byte and clears the selection.
    view.Type(u"1");
    // Tab moves to the text column and resets the nibble to 0.
    view.Press(ViewKey::Tab);
    EXPECT_EQ(view.State().Column, ActiveColumn::TextColumn);
    EXPECT_EQ(view.State().NibbleIndex, 0);
    EXPECT_EQ(view.model.Selection(), std::nullopt);  // typing collapsed it
    view.model.SetSelection(3, 8);
    // Shift+Tab returns to the hex column, and the selection survives the switch.
    view.Press(ViewKey::Tab, {.Shift = true});
    EXPECT_EQ(view.State().Column, ActiveColumn::HexColumn);
    EXPECT_EQ(view.model.Selection(), (SelectionRange{3, 8}));
    view.Press(ViewKey::Escape);
    EXPECT_EQ(view.model.Selection(), std::nullopt);
    // Escape leaves the caret at the selection's second end, offset 8.
    EXPECT_EQ(view.State().CaretOffset, 8);

    // Shift+Insert and Ctrl+Insert both leave insert mode off; only a plain Insert switches it on.
    view.Press(ViewKey::Insert, {.Shift = true});
    view.Press(ViewKey::Insert, {.Ctrl = true});
    EXPECT_FALSE(view.State().InsertMode);
    view.Press(ViewKey::Insert);
    EXPECT_TRUE(view.State().InsertMode);
    EXPECT_EQ(view.keys.KeyPress(ViewKey::Other, {}), std::nullopt);
}

TEST(Typing, ASecondDigitWhoseByteWasUndoneStartsANewByte)
{
    KeyFixture view(0);
    view.Load({1});
    view.Press(ViewKey::End, {.Ctrl = true});
    view.Type(u"5");
    // Undo removes the appended 0x50, but NibbleIndex is still 1.
    ASSERT_TRUE(view.Undo());  // the appended byte is gone, the nibble stays
    view.Type(u"6");
    // The 6 is not written as a low nibble of the removed byte; it starts a new byte, 0x60.
    EXPECT_EQ(BytesOf(view.document), (Bytes{1, 0x60}));
}

}  // namespace
}  // namespace byteloom
