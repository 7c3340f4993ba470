#pragma once

#include "core/bytes/ByteSource.h"
#include "core/bytes/Progress.h"
#include "core/commands/CommandOutcome.h"
#include "core/search/SearchState.h"

#include <cstdint>
#include <string>

namespace byteloom {

// What a Find Next or Find Previous leads to, decided without the view.
struct FindResult {
    // False when the Find text does not parse or gives no bytes: then nothing
    // at all happens (no beep, no text, no change).
    bool Searched = false;
    bool Found = false;
    // The user cancelled a long search: nothing changes and nothing is said.
    bool Cancelled = false;
    bool Wrapped = false;
    // What the window shows. Found: the match selected from its first byte
    // (anchor) to its last (caret), and "Found at 0x1F40" in the status bar,
    // with " (wrapped to start)" or " (wrapped to end)". Nothing found: "No
    // match found." and an information beep. Otherwise nothing at all.
    CommandOutcome Outcome = CommandOutcome::Cancelled();
    // What the search remembers: the offset of the match found, or the value
    // given when none was.
    std::int64_t NewLastFindOffset = -1;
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
