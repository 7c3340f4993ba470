#include "core/search/ReplaceAll.h"

#include "core/document/CHexDoc.h"
#include "core/document/HugePageVector.h"
#include "core/edit/EditMessages.h"
#include "core/search/PatternMatcher.h"
#include "core/search/SlicedSearch.h"
#include "core/search/SpanScanner.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <new>
#include <utility>

namespace byteloom {

namespace {

// Lists the matches of each block into one list, the budget shared as in one
// long listing. The matcher counts from the block's first byte: the budget's
// linear stretch is moved there for the call and the starts it lists moved
// back to document offsets.
class ListingScan : public SpanScanner::BlockScan {
public:
    ListingScan(const PatternMatcher& matcher, MatchList& matches) : m_matcher(matcher), m_matches(matches) {}

    std::int64_t Scan(const std::uint8_t* data, std::int64_t base, std::int64_t length, std::int64_t next) override
    {
        const std::size_t listed = m_matches.size();
        m_budget.LinearUntil -= base;
        const std::int64_t resume = m_matcher.AppendAll(data, next - base, length, m_matches, m_budget);
        m_budget.LinearUntil += base;
        if (base != 0) {
            for (std::size_t k = listed; k < m_matches.size(); ++k)
                m_matches[k] += base;
        }
        Next = base + resume;
        return Next;
    }

    // Where the next search begins: after the last match listed.
    std::int64_t Next = 0;

private:
    const PatternMatcher& m_matcher;
    MatchList& m_matches;
    SearchBudget m_budget;
};

}  // namespace

std::optional<MatchList> FindAllMatches(const PatternMatcher& matcher, const ByteSource& bytes,
                                        const ProgressCallback& progress, std::int64_t sliceBytes)
{
    MatchList matches;
    const std::int64_t length = matcher.Length();
    if (length == 0)
        return matches;
    const std::int64_t size = bytes.Size();
    // Room reserved is only address space until used.
    matches.reserve(static_cast<std::size_t>(std::clamp<std::int64_t>(size / 256, 4096, 1 << 22)));
    SlicedSearch search(matcher, progress, size, sliceBytes);
    SpanScanner scanner(length);
    ListingScan listing(matcher, matches);
    const std::int64_t slice = search.Reports() ? search.SliceBytes() : size + 1;
    std::int64_t next = 0;
    // Slice by slice of starts, so that progress follows the scan even when
    // matches are rare; a match may run past its slice's end.
    for (std::int64_t sliceBegin = 0; sliceBegin <= size - length; sliceBegin += slice) {
        const std::int64_t sliceEnd = std::min(size, sliceBegin + slice + length - 1);
        listing.Next = next;
        scanner.Walk(bytes, next, sliceEnd, listing);
        next = std::max(listing.Next, std::min(sliceEnd, sliceBegin + slice));
        if (!search.Advance(sliceEnd - sliceBegin - length + 1))
            return std::nullopt;
    }
    return matches;
}

std::vector<std::uint8_t> BuildReplacedBytes(const ByteSource& bytes, std::span<const std::int64_t> matches,
                                            std::int64_t patternLength, std::span<const std::uint8_t> replacement)
{
    std::vector<std::uint8_t> replaced;
    if (matches.empty())
        return replaced;
    const auto count = static_cast<std::int64_t>(matches.size());
    const auto replacementLength = static_cast<std::int64_t>(replacement.size());
    const std::int64_t span = matches.back() + patternLength - matches.front();
    const auto total = static_cast<std::size_t>(span - count * patternLength + count * replacementLength);
    ReserveWithHugePages(replaced, total);
    // Zero-filling first and copying after is cheaper than a million small
    // appends: the fill runs at memory speed and takes the page faults.
    replaced.resize(total);
    std::uint8_t* out = replaced.data();
    std::int64_t cursor = matches.front();
    for (const std::int64_t start : matches) {
        if (start > cursor)
            bytes.Read(cursor, start - cursor, out);
        out += start - cursor;
        if (!replacement.empty())
            std::memcpy(out, replacement.data(), replacement.size());
        out += replacementLength;
        cursor = start + patternLength;
    }
    return replaced;
}

std::string ReplacedText(std::int64_t matchCount)
{
    char text[64];
    std::snprintf(text, sizeof text, "Replaced %" PRId64 " match%s.", matchCount, matchCount == 1 ? "" : "es");
    return text;
}

ReplaceAllResult ReplaceAll(CHexDoc& document, std::span<const std::uint8_t> pattern,
                            std::span<const std::uint8_t> replacement, bool fold, const ProgressCallback& progress,
                            const MatchKernels& kernels)
{
    ReplaceAllResult result;
    if (pattern.empty())
        return result;
    try {
        const PatternMatcher matcher(pattern, fold, kernels);
        const ByteSource& bytes = document.Bytes();
        auto matches = FindAllMatches(matcher, bytes, progress);
        if (!matches) {
            result.Cancelled = true;
            return result;
        }
        if (matches->empty()) {
            result.Outcome = CommandOutcome::Failure("No matches found.", MessageIcon::Information);
            return result;
        }
        const std::int64_t first = matches->front();
        const std::int64_t end = matches->back() + matcher.Length();
        std::vector<std::uint8_t> replaced = BuildReplacedBytes(bytes, *matches, matcher.Length(), replacement);
        const auto matchCount = static_cast<std::int64_t>(matches->size());
        matches.reset();
        // Everything that needs memory is had before the document changes,
        // so that a failure leaves it as it was and is the whole story.
        CommandOutcome replacedOutcome = CommandOutcome::Placed(CaretPlacement{first, first});
        replacedOutcome.StatusText = ReplacedText(matchCount);
        document.ReplaceRange(first, end - first, std::move(replaced));
        result.Replaced = true;
        result.MatchCount = matchCount;
        result.Outcome = std::move(replacedOutcome);
    } catch (const std::bad_alloc&) {
        result = ReplaceAllResult{};
        result.Outcome = CommandOutcome::Failure(EditOutOfMemoryMessage);
    }
    return result;
}

}  // namespace byteloom
