#pragma once

#include "core/bytes/ByteSource.h"
#include "core/bytes/Progress.h"
#include "core/search/SearchState.h"

#include <cstdint>
#include <string>

namespace byteloom {

// What a Find Next or Find Previous does to the view, decided without it.
struct FindResult {
    // False when the Find text does not parse or gives no bytes: then nothing
    // at all happens (no beep, no text, no change).
    bool Searched = false;
    bool Found = false;
    // The user cancelled a long search: nothing changes and nothing is said.
    bool Cancelled = false;
    bool Wrapped = false;
    // When found: SetSelection(NewAnchor, NewCaret), the first and last byte
    // of the match, and LastFindOffset becomes NewLastFindOffset. Otherwise
    // these repeat the values given.
    std::int64_t NewAnchor = 0;
    std::int64_t NewCaret = 0;
    std::int64_t NewLastFindOffset = -1;
    // For the status bar's message pane: "Found at 0x1F40", with
    // " (wrapped to start)" or " (wrapped to end)", or "No match found.";
    // empty when nothing is to be shown.
    std::string StatusText;
    // An information beep is due (nothing found).
    bool Beep = false;
};

// The search the user sees: from the caret (or the low end of the selection)
// to the next match forward or the previous one backward, wrapping around
// the ends of the document. `lastFindOffset` lets repeated Find Next step
// over the match just selected. A progress callback may cancel it.
[[nodiscard]] FindResult FindAndSelect(const ByteSource& bytes, std::int64_t caretOffset, std::int64_t selectionAnchor,
                                       std::int64_t lastFindOffset, const SearchState& state, bool forward,
                                       const ProgressCallback& progress = {});

// "Found at 0x%I64X%s": the offset in upper-case hex without leading zeros.
[[nodiscard]] std::string FoundAtText(std::int64_t offset, bool wrapped, bool forward);

}  // namespace byteloom
