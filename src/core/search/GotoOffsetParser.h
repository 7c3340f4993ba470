#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace byteloom {

// The Go to Offset dialog's radio choice starts on Hexadecimal in every run;
// the dialog remembers the last choice for the rest of the process (also when
// the text it was pressed with is refused) and never saves it.
inline constexpr bool kGotoHexModeDefault = true;

struct GotoParseResult {
    bool Accepted = false;
    // Within [0, fileSize] when accepted.
    std::int64_t TargetOffset = 0;
    // When refused: the warning to show; the offset box then gets the focus
    // and the dialog stays open.
    std::string Message;
};

// The Go button: the offset typed, absolute or with a leading + or -
// relative to the caret, in hex or decimal by the radio choice or forced to
// hex by a 0x prefix or an h suffix. Relative moves wrap in 64 bits.
[[nodiscard]] GotoParseResult ParseGotoOffset(std::u16string_view text, bool hexMode, std::int64_t caretAtOpen,
                                              std::int64_t fileSize);

// The dialog's hint line for a file of `fileSize` bytes.
[[nodiscard]] std::string GotoFileSizeText(std::int64_t fileSize);

}  // namespace byteloom
