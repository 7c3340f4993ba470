#pragma once

#include "core/search/SearchState.h"

#include <cstdint>
#include <string>
#include <vector>

namespace byteloom {

// What the Find / Replace dialog's controls hold when a button is pressed.
struct FindDialogFields {
    std::u16string FindText;
    std::u16string ReplaceText;
    // Index of the checked "Search as" button (0 hex, 1 UTF-8, 2 UTF-16 LE);
    // anything else, such as -1 for none, reads as 0.
    int CheckedMode = 0;
    bool MatchCase = false;
    bool SearchBackward = false;
};

enum class FindDialogButton { FindNext, ReplaceAll };
enum class FindDialogFocus { None, FindBox, ReplaceBox };

struct FindDialogCheck {
    // True: close the dialog with OK, then search (FindNext) or ReplaceAll
    // with FindBytes and ReplaceBytes.
    bool Accepted = false;
    // When refused: a warning to show, then the box to focus (its text is not
    // selected); the dialog stays open.
    std::string Message;
    FindDialogFocus Focus = FindDialogFocus::None;
    std::vector<std::uint8_t> FindBytes;
    std::vector<std::uint8_t> ReplaceBytes;
};

// Find Next and Replace All of the dialog: every field is stored into the
// remembered state first, even when the check then refuses them, so that the
// dialog reopens with what was typed.
[[nodiscard]] FindDialogCheck ValidateFindDialog(SearchState& state, const FindDialogFields& fields,
                                                 FindDialogButton button);

}  // namespace byteloom
