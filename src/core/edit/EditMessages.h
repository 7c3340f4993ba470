/*
 * Holds the fixed texts the edit commands show when they fail or refuse input, so commands name a
 * constant instead of spelling the text out.
 */
#pragma once

namespace byteloom {

// The texts the edit commands show; the icon is given where each is shown.
inline constexpr const char* ClipboardBusyMessage = "Another program is using the clipboard. Try again in a moment.";
inline constexpr const char* SelectionTooLargeMessage = "The selection is too large to copy as text.";
inline constexpr const char* CopyOutOfMemoryMessage = "Not enough memory to copy the selection.";
inline constexpr const char* EditOutOfMemoryMessage = "Not enough memory to complete this edit.";
// The hex-column paste returns this with the information icon when ParseHexBytes rejects the
// clipboard text.
inline constexpr const char* NoHexBytesMessage =
    "The clipboard does not hold hex bytes. Press Tab to switch to the text column, then paste again to insert it as text.";
// The range quoted must stay equal to 1 through MaxInsertCount, the bounds ValidateInsertBytes
// checks.
inline constexpr const char* InsertCountMessage = "Enter a count between 1 and 1073741824.";
inline constexpr const char* FillByteMessage = "Enter the fill byte as two hex digits, such as 00 or FF.";
inline constexpr const char* InsertOutOfMemoryMessage = "Not enough memory to insert that many bytes.";

}  // namespace byteloom
