#pragma once

#include <string>

namespace byteloom {

// The search settings remembered for the whole process, shared by the
// Find / Replace dialog and Find Next / Find Previous. Never saved.
struct SearchState {
    std::u16string FindText;
    std::u16string ReplaceText;
    // 0 hex bytes, 1 text as UTF-8, 2 text as UTF-16 LE.
    int SearchMode = 0;
    bool MatchCase = false;
    // Read only by the dialog's Find Next button; F3 and Shift+F3 ignore it.
    bool SearchBackward = false;
};

inline constexpr int kSearchModeHex = 0;
inline constexpr int kSearchModeUtf8 = 1;
inline constexpr int kSearchModeUtf16 = 2;

// ASCII case folding applies exactly to text searches without Match case;
// hex patterns are always compared exactly.
[[nodiscard]] constexpr bool IsFoldOn(int searchMode, bool matchCase)
{
    return !matchCase && searchMode != kSearchModeHex;
}

[[nodiscard]] constexpr bool IsFoldOn(const SearchState& state)
{
    return IsFoldOn(state.SearchMode, state.MatchCase);
}

}  // namespace byteloom
