/*
 * Turns keys and typed UTF-16 units into caret moves on the view model and byte edits on the
 * document. Movement keys compute a target from the caret and the row width and pass it to
 * SetCaret, which clamps it. Edits go through ReplaceAndPlace or the delete commands and return a
 * CommandOutcome with the caret placement for the window to apply. Typing first asks StartTyping
 * where the byte goes, and a hex digit fills its byte in two steps tracked by the view's
 * NibbleIndex.
 */
#include "core/view/KeyboardGestures.h"

#include "core/document/CHexDoc.h"
#include "core/edit/DeleteCommands.h"
#include "core/edit/ReplaceAndPlace.h"
#include "core/text/HexDigits.h"
#include "core/text/Windows1252.h"
#include "core/view/HexViewModel.h"

#include <algorithm>
#include <optional>

namespace byteloom {

int KeyboardGestures::BytesPerRow() const
{
    return m_model.Settings().BytesPerRow;
}

std::int64_t KeyboardGestures::PageRows() const
{
    // One row fewer than the visible rows, but at least 1: with 20 rows shown a page is 19 rows,
    // so one row stays in sight.
    return std::max(1, m_model.Layout().VisibleRows() - 1);
}

void KeyboardGestures::MoveCaret(std::int64_t offset, bool extend)
{
    // SetCaret clamps, so Left at 0 stays at 0 and Right at the end stays at the size.
    m_model.SetCaret(offset, extend);
}

std::optional<CommandOutcome> KeyboardGestures::KeyPress(ViewKey key, KeyModifiers modifiers)
{
    const std::int64_t caret = m_model.State().CaretOffset;
    const std::int64_t size = m_model.DocumentSize();
    const std::int64_t bytesPerRow = BytesPerRow();
    const bool shift = modifiers.Shift;
    switch (key) {
    case ViewKey::Left: MoveCaret(caret - 1, shift); return CommandOutcome{};
    case ViewKey::Right: MoveCaret(caret + 1, shift); return CommandOutcome{};
    // On the first row Up stays put; Down past the end stops at the end position.
    case ViewKey::Up: MoveCaret(caret >= bytesPerRow ? caret - bytesPerRow : caret, shift); return CommandOutcome{};
    case ViewKey::Down: MoveCaret(std::min(caret + bytesPerRow, size), shift); return CommandOutcome{};
    // Home with caret 37 and 16 bytes per row goes to 32.
    case ViewKey::Home: MoveCaret(modifiers.Ctrl ? 0 : caret - caret % bytesPerRow, shift); return CommandOutcome{};
    case ViewKey::End:
        // The row's last byte, or the end position on a shorter last row.
        MoveCaret(modifiers.Ctrl ? size : std::min(caret - caret % bytesPerRow + bytesPerRow - 1, size), shift);
        return CommandOutcome{};
    case ViewKey::PageUp: PageUp(shift); return CommandOutcome{};
    case ViewKey::PageDown: PageDown(shift); return CommandOutcome{};
    case ViewKey::Tab: m_model.SwitchColumn(); return CommandOutcome{};
    case ViewKey::Escape: m_model.SetSelection(caret, caret); return CommandOutcome{};
    case ViewKey::Insert:
        // With Ctrl or Shift the key still returns an outcome, so it is not left to the window,
        // and the mode stays.
        if (!modifiers.Ctrl && !modifiers.Shift)
            return ToggleInsertMode();
        return CommandOutcome{};
    case ViewKey::Delete: return DeleteAtCaret();
    case ViewKey::Backspace: return Backspace();
    case ViewKey::Other: return std::nullopt;
    }
    return std::nullopt;
}

void KeyboardGestures::PageUp(bool extend)
{
    const std::int64_t caret = m_model.State().CaretOffset;
    const std::int64_t bytesPerRow = BytesPerRow();
    const std::int64_t page = PageRows();
    // Example with 16 per row and a 10-row page: caret 200 goes to 40; caret 100 gives -60 and so
    // goes to 4.
    std::int64_t target = caret - page * bytesPerRow;
    // Within the first page: the same column on the first row.
    if (target < 0)
        target = caret % bytesPerRow;
    // The rows scroll by a page first; SetCaret's EnsureVisible then scrolls again only if the
    // caret is still outside.
    m_model.ScrollToRow(m_model.State().TopRow - page);
    MoveCaret(target, extend);
}

void KeyboardGestures::PageDown(bool extend)
{
    const std::int64_t caret = m_model.State().CaretOffset;
    const std::int64_t page = PageRows();
    m_model.ScrollToRow(m_model.State().TopRow + page);
    MoveCaret(std::min(caret + page * BytesPerRow(), m_model.DocumentSize()), extend);
}

CommandOutcome KeyboardGestures::Backspace()
{
    if (m_model.Selection())
        return DeleteSelection(m_document, m_model.State());
    // After one digit, Backspace only takes the caret back to the high digit;
    // the byte keeps the digit already typed.
    if (m_model.State().NibbleIndex == 1) {
        m_model.SetNibble(0);
        return {};
    }
    const std::int64_t caret = m_model.State().CaretOffset;
    if (caret == 0)
        return {};
    // Removes the byte before the caret and leaves the caret where that byte was.
    return ReplaceAndPlace(m_document, caret - 1, 1, nullptr, 0, CaretPlacement{caret - 1, caret - 1});
}

CommandOutcome KeyboardGestures::DeleteAtCaret()
{
    return DeleteCommand(m_document, m_model.State());
}

CommandOutcome KeyboardGestures::ToggleInsertMode()
{
    m_model.SetInsertMode(!m_model.State().InsertMode);
    return {};
}

bool TypesCharacter(KeyModifiers modifiers)
{
    if (modifiers.Meta)
        return false;
    const bool altGr = modifiers.Ctrl && modifiers.Alt;
    // Ctrl with Alt is taken as AltGr; Ctrl or Alt alone is not.
    return altGr || (!modifiers.Ctrl && !modifiers.Alt);
}

void KeyboardGestures::TypeText(std::u16string_view units, KeyModifiers modifiers,
                                const std::function<void(const CommandOutcome&)>& show)
{
    for (const char16_t unit : units) {
        const CommandOutcome outcome = Character(unit, modifiers);
        show(outcome);
        if (outcome.Message)
            return;
    }
}

CommandOutcome KeyboardGestures::Character(char16_t unit, KeyModifiers modifiers)
{
    if (!TypesCharacter(modifiers))
        return {};
    // Control characters and DEL are ignored without a beep.
    if (unit < 0x20 || unit == 0x7F)
        return {};
    if (m_model.State().Column == ActiveColumn::HexColumn) {
        if (const std::optional<int> value = HexDigitValue(unit))
            return TypeHexDigit(*value);
        return CommandOutcome::Refused(BeepKind::Default);
    }
    // ASCII is stored as is; any other unit must map to a Windows-1252 byte or is refused with a
    // beep.
    if (unit < 0x80)
        return TypeTextByte(static_cast<std::uint8_t>(unit));
    if (const auto byte = UnicodeToWindows1252(unit))
        return TypeTextByte(*byte);
    return CommandOutcome::Refused(BeepKind::Default);
}

CommandOutcome KeyboardGestures::AfterTyping(const TypingStart& start, CommandOutcome outcome)
{
    // When the edit gave no placement, the caret still goes to where the selection began.
    if (start.Collapsed && !outcome.Placement)
        outcome.Placement = CaretPlacement{start.Position, start.Position};
    return outcome;
}

CommandOutcome KeyboardGestures::StartTyping(TypingStart& start)
{
    const ViewState& state = m_model.State();
    // Without a selection, typing goes at the caret on its current nibble.
    start = {state.CaretOffset, state.NibbleIndex, false};
    const auto selection = m_model.Selection();
    if (!selection)
        return {};
    // Typing over a selection: in insert mode the selected bytes go first;
    // either way typing starts on its first byte, at the high digit.
    start = {selection->lo, 0, true};
    // In overwrite mode the selected bytes stay, and the typed byte overwrites the first of them.
    if (!state.InsertMode)
        return {};
    return ReplaceAndPlace(m_document, selection->lo, selection->Count(), nullptr, 0,
                           CaretPlacement{selection->lo, selection->lo});
}

CommandOutcome KeyboardGestures::TypeHexDigit(int value)
{
    TypingStart start;
    // A failed removal is returned as it is, and nothing is typed.
    if (CommandOutcome removed = StartTyping(start); !removed.Succeeded)
        return removed;
    const std::int64_t position = start.Position;
    const std::int64_t size = m_model.DocumentSize();
    const auto high = static_cast<std::uint8_t>((value & 0x0F) << 4);
    // A second digit needs the byte the first one wrote; if another change
    // took it away meanwhile, the digit starts a new byte.
    if (start.NibbleIndex == 0 || position >= size) {
        // The first digit always puts one byte at the caret: over the old one
        // (keeping its low digit) in overwrite mode, before it in insert mode
        // or at the end.
        const CaretPlacement onLowDigit{position, position, 1};
        if (!m_model.State().InsertMode && position < size) {
            // Old byte 0x3C with digit A becomes 0xAC, and the caret waits on its low digit.
            const auto byte = static_cast<std::uint8_t>(high | (m_document.Bytes().ByteAt(position) & 0x0F));
            return AfterTyping(start, ReplaceAndPlace(m_document, position, 1, &byte, 1, onLowDigit));
        }
        // In insert mode or at the end, digit A inserts 0xA0, which the second digit completes.
        return AfterTyping(start, ReplaceAndPlace(m_document, position, 0, &high, 1, onLowDigit));
    }
    // The second digit folds into the first digit's undo step.
    const auto byte = static_cast<std::uint8_t>((m_document.Bytes().ByteAt(position) & 0xF0) | (value & 0x0F));
    // Reached only without a selection, since a selection sets NibbleIndex 0, so AfterTyping would
    // add nothing.
    return ReplaceAndPlace(m_document, position, 1, &byte, 1, CaretPlacement{position + 1, position + 1}, true);
}

CommandOutcome KeyboardGestures::TypeTextByte(std::uint8_t byte)
{
    TypingStart start;
    if (CommandOutcome removed = StartTyping(start); !removed.Succeeded)
        return removed;
    const std::int64_t position = start.Position;
    // At the end position even overwrite mode appends.
    const bool overwrite = !m_model.State().InsertMode && position < m_model.DocumentSize();
    return AfterTyping(start, ReplaceAndPlace(m_document, position, overwrite ? 1 : 0, &byte, 1,
                                              CaretPlacement{position + 1, position + 1}));
}

}  // namespace byteloom
