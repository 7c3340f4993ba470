/*
 * Turns the remembered search into one Find Next or Find Previous. The Find text becomes a byte
 * pattern, and the search starts at the low end of the selection or at the caret. A sliced search,
 * which reports progress and can be cancelled, then looks forward or backward and wraps once
 * around the document's end. The result says what the window must show and which offset to
 * remember; the view itself is never touched.
 */
#include "core/search/FindAndSelect.h"

#include "core/caret/ViewState.h"
#include "core/search/PatternMatcher.h"
#include "core/search/SearchPattern.h"
#include "core/search/SlicedSearch.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

namespace byteloom {

namespace {

// A match, and whether it was found only after wrapping round the end of the document.
struct Hit {
    SlicedMatch Match;
    bool Wrapped = false;
};

Hit SearchForward(SlicedSearch& search, const ByteSource& bytes, std::int64_t position, std::int64_t lastFindOffset,
                  std::int64_t length)
{
    const std::int64_t size = bytes.Size();
    // When the last match found starts here, the search begins one byte on, so a repeated Find
    // Next passes the match just selected instead of finding it again.
    std::int64_t start = lastFindOffset == position ? position + 1 : position;
    start = std::min(start, size);
    const SlicedMatch ahead = search.FindFirst(bytes, start, size);
    if (ahead.Outcome != SearchOutcome::NotFound)
        return {ahead, false};
    // Wrapped: the leftmost match that begins before start.
    const std::int64_t limit = std::min(start + length - 1, size);
    return {search.FindFirst(bytes, 0, limit), true};
}

Hit SearchBackward(SlicedSearch& search, const ByteSource& bytes, std::int64_t position, std::int64_t length)
{
    const std::int64_t size = bytes.Size();
    // The rightmost match that begins before position.
    const std::int64_t limit = std::clamp<std::int64_t>(position + length - 1, 0, size);
    const SlicedMatch behind = search.FindLast(bytes, 0, limit);
    if (behind.Outcome != SearchOutcome::NotFound)
        return {behind, false};
    // Nothing before position: the rightmost match anywhere, which may be the one at position
    // itself.
    return {search.FindLast(bytes, 0, size), true};
}

}  // namespace

std::string FoundAtText(std::int64_t offset, bool wrapped, bool forward)
{
    char text[64];
    const char* suffix = !wrapped ? "" : forward ? " (wrapped to start)" : " (wrapped to end)";
    std::snprintf(text, sizeof text, "Found at 0x%" PRIX64 "%s", static_cast<std::uint64_t>(offset), suffix);
    return text;
}

FindResult FindAndSelect(const ByteSource& bytes, std::int64_t caretOffset, std::int64_t selectionAnchor,
                         std::int64_t lastFindOffset, const SearchState& state, bool forward,
                         const ProgressCallback& progress)
{
    FindResult result;
    result.NewLastFindOffset = lastFindOffset;
    const auto pattern = BuildPattern(state.FindText, state.SearchMode);
    if (!pattern || pattern->empty())
        return result;
    result.Searched = true;

    const PatternMatcher matcher(*pattern, IsFoldOn(state));
    const std::int64_t size = bytes.Size();
    const auto selection = GetSelectionRange(caretOffset, selectionAnchor, size);
    const std::int64_t position = selection ? selection->lo : caretOffset;
    SlicedSearch search(matcher, progress, size);
    const Hit hit = forward ? SearchForward(search, bytes, position, lastFindOffset, matcher.Length())
                            : SearchBackward(search, bytes, position, matcher.Length());

    if (hit.Match.Outcome == SearchOutcome::Cancelled) {
        result.Cancelled = true;
        return result;
    }
    if (hit.Match.Outcome == SearchOutcome::NotFound) {
        result.Outcome = CommandOutcome::Refused(BeepKind::Information);
        result.Outcome.StatusText = "No match found.";
        return result;
    }
    const std::int64_t start = hit.Match.Offset;
    result.Found = true;
    result.Wrapped = hit.Wrapped;
    result.Outcome = CommandOutcome::Placed(CaretPlacement{start, start + matcher.Length() - 1});
    result.Outcome.StatusText = FoundAtText(start, hit.Wrapped, forward);
    result.NewLastFindOffset = start;
    return result;
}

}  // namespace byteloom
