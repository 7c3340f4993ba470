#pragma once

#include "core/caret/ViewState.h"
#include "core/commands/CommandOutcome.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace byteloom {

class CHexDoc;

inline constexpr std::int64_t MaxInsertCount = 1073741824;

// What the Insert Bytes form asks for; a fresh form always starts with 16 and 00.
struct InsertBytesValues {
    std::int64_t InsertCount = 16;
    std::uint8_t FillByte = 0x00;
    friend bool operator==(const InsertBytesValues&, const InsertBytesValues&) = default;
};

// The form's initial texts: the count in decimal, the fill byte as two uppercase hex digits.
[[nodiscard]] std::u16string FormatInsertCount(std::int64_t count);
[[nodiscard]] std::u16string FormatFillByte(std::uint8_t fillByte);

// The count box's leading decimal integer: white space skipped, an optional
// sign, digits up to the first non-digit; no digits read 0, and values
// beyond 64 bits read as the largest (or smallest) 64-bit value.
[[nodiscard]] std::int64_t ParseInsertCount(std::u16string_view text);

// A key pressed in the count box, as the widget sees it: the text it types,
// whether Ctrl, Alt or Meta is held, and whether the text begins with a
// printable character (as the toolkit's character classes tell).
struct CountBoxKey {
    std::u16string_view Text;
    bool WithCommandModifier = false;
    bool StartsPrintable = true;
};

// Whether the count box swallows the key: typing puts only decimal digits
// into it. Keys with Ctrl, Alt or Meta are commands (the clipboard's among
// them) and keys that type nothing printable edit the box (Backspace, Return):
// both pass, so text pasted into the box is taken as it is and read up to its
// first non-digit.
[[nodiscard]] bool CountBoxRefusesKey(const CountBoxKey& key);

// The form's check when Insert is pressed: the count first, then the fill
// byte. Refused input gives the warning to show while the form stays open.
struct InsertBytesValidation {
    std::optional<InsertBytesValues> Values;
    std::string Message;
};
[[nodiscard]] InsertBytesValidation ValidateInsertBytes(std::u16string_view countText, std::u16string_view fillText);

// Inserts the run at the start of the selection (whose bytes move right) or
// at the caret, as one undo step, and selects the inserted run with the caret
// on its last byte. Without memory for the run or the edit, nothing changes
// and the user is told.
[[nodiscard]] CommandOutcome InsertBytesCommand(CHexDoc& document, const ViewState& state,
                                                const InsertBytesValues& values);

}  // namespace byteloom
