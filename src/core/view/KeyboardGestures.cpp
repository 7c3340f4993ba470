#include "core/view/KeyboardGestures.h"

#include "core/document/CHexDoc.h"
#include "core/edit/DeleteCommands.h"
#include "core/platform/Beeper.h"
#include "core/platform/UserMessages.h"
#include "core/text/HexDigits.h"
#include "core/text/Windows1252.h"
#include "core/view/ApplyEditOutcome.h"
#include "core/view/HexViewModel.h"

#include <algorithm>
#include <optional>

namespace byteloom {

namespace {

// Stands in when nobody listens for messages.
class SilentMessages : public UserMessages {
public:
    void ShowMessage(const std::string& /*text*/, MessageIcon /*icon*/) override {}
};

}  // namespace

int KeyboardGestures::BytesPerRow() const
{
    return m_model.Settings().BytesPerRow;
}

std::int64_t KeyboardGestures::PageRows() const
{
    return std::max(1, m_model.Layout().VisibleRows() - 1);
}

void KeyboardGestures::MoveCaret(std::int64_t offset, bool extend)
{
    m_model.SetCaret(offset, extend);
}

bool KeyboardGestures::KeyPress(ViewKey key, KeyModifiers modifiers)
{
    const std::int64_t caret = m_model.State().CaretOffset;
    const std::int64_t size = m_model.DocumentSize();
    const std::int64_t bytesPerRow = BytesPerRow();
    const bool shift = modifiers.Shift;
    switch (key) {
    case ViewKey::Left: MoveCaret(caret - 1, shift); return true;
    case ViewKey::Right: MoveCaret(caret + 1, shift); return true;
    case ViewKey::Up: MoveCaret(caret >= bytesPerRow ? caret - bytesPerRow : caret, shift); return true;
    case ViewKey::Down: MoveCaret(std::min(caret + bytesPerRow, size), shift); return true;
    case ViewKey::Home: MoveCaret(modifiers.Ctrl ? 0 : caret - caret % bytesPerRow, shift); return true;
    case ViewKey::End:
        // The row's last byte, or the end position on a shorter last row.
        MoveCaret(modifiers.Ctrl ? size : std::min(caret - caret % bytesPerRow + bytesPerRow - 1, size), shift);
        return true;
    case ViewKey::PageUp: PageUp(shift); return true;
    case ViewKey::PageDown: PageDown(shift); return true;
    case ViewKey::Tab: m_model.SwitchColumn(); return true;
    case ViewKey::Escape: m_model.SetSelection(caret, caret); return true;
    case ViewKey::Insert:
        if (!modifiers.Ctrl && !modifiers.Shift)
            ToggleInsertMode();
        return true;
    case ViewKey::Delete: DeleteAtCaret(); return true;
    case ViewKey::Backspace: Backspace(); return true;
    case ViewKey::Other: return false;
    }
    return false;
}

void KeyboardGestures::PageUp(bool extend)
{
    const std::int64_t caret = m_model.State().CaretOffset;
    const std::int64_t bytesPerRow = BytesPerRow();
    const std::int64_t page = PageRows();
    std::int64_t target = caret - page * bytesPerRow;
    // Within the first page: the same column on the first row.
    if (target < 0)
        target = caret % bytesPerRow;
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

void KeyboardGestures::Backspace()
{
    if (DeleteSelection())
        return;
    // After one digit, Backspace only takes the caret back to the high digit;
    // the byte keeps the digit already typed.
    if (m_model.State().NibbleIndex == 1) {
        m_model.SetNibble(0);
        return;
    }
    const std::int64_t caret = m_model.State().CaretOffset;
    if (caret == 0)
        return;
    m_document.ReplaceRange(caret - 1, 1, nullptr, 0, false);
    m_model.SetCaret(caret - 1, false);
}

void KeyboardGestures::DeleteAtCaret()
{
    ApplyEditOutcome(m_model, DeleteCommand(m_document, m_model.State(), Messages()));
}

void KeyboardGestures::ToggleInsertMode()
{
    m_model.SetInsertMode(!m_model.State().InsertMode);
}

bool KeyboardGestures::DeleteSelection()
{
    if (!m_model.Selection())
        return false;
    ApplyEditOutcome(m_model, byteloom::DeleteSelection(m_document, m_model.State(), Messages()));
    return true;
}

UserMessages& KeyboardGestures::Messages()
{
    static SilentMessages silent;
    return m_messages != nullptr ? *m_messages : silent;
}

bool TypesCharacter(KeyModifiers modifiers)
{
    if (modifiers.Meta)
        return false;
    const bool altGr = modifiers.Ctrl && modifiers.Alt;
    return altGr || (!modifiers.Ctrl && !modifiers.Alt);
}

void KeyboardGestures::Character(char16_t unit, KeyModifiers modifiers)
{
    if (!TypesCharacter(modifiers))
        return;
    if (unit < 0x20 || unit == 0x7F)
        return;
    if (m_model.State().Column == ActiveColumn::HexColumn) {
        if (const std::optional<int> value = HexDigitValue(unit))
            TypeHexDigit(*value);
        else
            Refuse();
        return;
    }
    if (unit < 0x80) {
        TypeTextByte(static_cast<std::uint8_t>(unit));
        return;
    }
    if (const auto byte = UnicodeToWindows1252(unit))
        TypeTextByte(*byte);
    else
        Refuse();
}

void KeyboardGestures::CollapseSelectionForTyping()
{
    const auto selection = m_model.Selection();
    if (!selection)
        return;
    if (m_model.State().InsertMode)
        m_document.ReplaceRange(selection->lo, selection->Count(), nullptr, 0, false);
    m_model.PlaceCaret(selection->lo, 0);
}

void KeyboardGestures::TypeHexDigit(int value)
{
    CollapseSelectionForTyping();
    const std::int64_t position = m_model.State().CaretOffset;
    const std::int64_t size = m_model.DocumentSize();
    const auto high = static_cast<std::uint8_t>((value & 0x0F) << 4);
    // A second digit needs the byte the first one wrote; if another change
    // took it away meanwhile, the digit starts a new byte.
    if (m_model.State().NibbleIndex == 0 || position >= size) {
        // The first digit always puts one byte at the caret: over the old one
        // (keeping its low digit) in overwrite mode, before it in insert mode
        // or at the end.
        if (!m_model.State().InsertMode && position < size) {
            const auto byte = static_cast<std::uint8_t>(high | (m_document.Bytes().ByteAt(position) & 0x0F));
            m_document.ReplaceRange(position, 1, &byte, 1, false);
        } else {
            m_document.ReplaceRange(position, 0, &high, 1, false);
        }
        m_model.PlaceCaret(position, 1);
        return;
    }
    // The second digit folds into the first digit's undo step.
    const auto byte = static_cast<std::uint8_t>((m_document.Bytes().ByteAt(position) & 0xF0) | (value & 0x0F));
    m_document.ReplaceRange(position, 1, &byte, 1, true);
    m_model.PlaceCaret(position + 1, 0);
}

void KeyboardGestures::TypeTextByte(std::uint8_t byte)
{
    CollapseSelectionForTyping();
    const std::int64_t position = m_model.State().CaretOffset;
    const bool overwrite = !m_model.State().InsertMode && position < m_model.DocumentSize();
    m_document.ReplaceRange(position, overwrite ? 1 : 0, &byte, 1, false);
    m_model.PlaceCaret(std::min(position + 1, m_model.DocumentSize()), 0);
}

void KeyboardGestures::Refuse()
{
    if (m_beeper != nullptr)
        m_beeper->Beep(BeepKind::Default);
}

}  // namespace byteloom
