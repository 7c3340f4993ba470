#include "core/search/PatternMatcher.h"

#include "core/document/HugePageVector.h"
#include "core/search/ByteRarity.h"
#include "core/search/SearchPattern.h"

#include <algorithm>
#include <cstring>

namespace byteloom {

namespace {

// Starts handed to the linear matcher each time the vector scan gives up;
// four times the scan's work allowance keeps the whole search linear.
constexpr std::int64_t kFallbackStretch = 1024 * 1024;

// A listing's stretches grow up to this while the vector scans give up
// within a stretch's length of where they began.
constexpr std::int64_t kLongestStretch = 64 * 1024 * 1024;

// Matches a listing takes from a scan at a time.
constexpr std::int64_t kListingBatch = 1024;

// Takes a listing's batches into the list. When the list is full it grows to
// what the density so far promises for the whole range, with an eighth to
// spare (never more than can fit, never less than double): a dense listing
// moves its list once or twice instead of at every doubling.
class ListingSink {
public:
    ListingSink(MatchList& starts, std::int64_t begin, std::int64_t end, std::int64_t length)
        : m_starts(starts), m_listedBefore(starts.size()), m_begin(begin), m_end(end), m_length(length)
    {
    }

    void Take(const std::int64_t* found, const KernelListing& listing)
    {
        const std::size_t needed = m_starts.size() + static_cast<std::size_t>(listing.Count);
        if (needed > m_starts.capacity())
            m_starts.reserve(
                std::max<std::size_t>({4096, 2 * m_starts.capacity(), needed, Promised(needed, listing.Next)}));
        m_starts.insert(m_starts.end(), found, found + listing.Count);
    }

private:
    [[nodiscard]] std::size_t Promised(std::size_t needed, std::int64_t reached) const
    {
        const auto listed = static_cast<double>(needed - m_listedBefore);
        const double share = static_cast<double>(m_end - m_begin) /
                             static_cast<double>(std::max<std::int64_t>(1, reached - m_begin));
        const auto most = static_cast<double>((m_end - m_begin) / m_length + 1);
        return m_listedBefore + static_cast<std::size_t>(std::min(listed * share * 1.125, most));
    }

    MatchList& m_starts;
    std::size_t m_listedBefore;
    std::int64_t m_begin;
    std::int64_t m_end;
    std::int64_t m_length;
};

}  // namespace

PatternMatcher::PatternMatcher(std::span<const std::uint8_t> pattern, bool fold)
    : PatternMatcher(pattern, fold, SelectedMatchKernels())
{
}

PatternMatcher::PatternMatcher(std::span<const std::uint8_t> pattern, bool fold, const MatchKernels& kernels)
    : m_folded(pattern.begin(), pattern.end()), m_foldMask(pattern.size(), 0), m_kernels(kernels)
{
    for (std::size_t k = 0; k < m_folded.size(); ++k) {
        if (!fold)
            continue;
        m_folded[k] = FoldByte(m_folded[k]);
        if (m_folded[k] >= 0x61 && m_folded[k] <= 0x7A)
            m_foldMask[k] = 0x20;
    }
    m_prepared.Folded = m_folded.data();
    m_prepared.FoldMask = m_foldMask.data();
    m_prepared.Length = static_cast<std::int64_t>(m_folded.size());
    ChooseFilterBytes(fold);
    m_oneByteValue = m_folded.size() > 2 && std::all_of(m_folded.begin(), m_folded.end(), [&](std::uint8_t byte) {
        return byte == m_folded.front();
    });
    m_forwardFallback = TwoWayMatcher(m_folded.data(), m_foldMask.data(), m_prepared.Length, false);
    m_backwardFallback = TwoWayMatcher(m_folded.data(), m_foldMask.data(), m_prepared.Length, true);
}

void PatternMatcher::ChooseFilterBytes(bool fold)
{
    const std::int64_t length = m_prepared.Length;
    if (length == 0)
        return;
    auto commonness = [&](std::int64_t k) { return ByteCommonness(m_folded[static_cast<std::size_t>(k)], fold); };
    std::int64_t first = 0;
    for (std::int64_t k = 1; k < length; ++k) {
        if (commonness(k) < commonness(first))
            first = k;
    }
    // The second filter byte differs from the first whenever the pattern
    // allows, so that a run of one byte value in the data cannot pass both.
    std::int64_t second = -1;
    for (std::int64_t k = 0; k < length; ++k) {
        if (m_folded[static_cast<std::size_t>(k)] == m_folded[static_cast<std::size_t>(first)])
            continue;
        if (second < 0 || commonness(k) < commonness(second))
            second = k;
    }
    if (second < 0)
        second = first == 0 ? length - 1 : 0;
    m_prepared.First = first;
    m_prepared.Second = second;
}

std::optional<std::int64_t> PatternMatcher::FindFirst(const std::uint8_t* data, std::int64_t begin,
                                                      std::int64_t end) const
{
    const std::int64_t length = m_prepared.Length;
    if (length == 0 || begin < 0 || end - begin < length)
        return std::nullopt;
    // Searches resumed right after a match often find the next one at once.
    if (MatchesAt(data + begin))
        return begin;
    for (std::int64_t next = begin + 1;;) {
        if (end - next < length)
            return std::nullopt;
        const KernelScan scan = m_kernels.Forward(m_prepared, data, next, end);
        if (scan.Found >= 0)
            return scan.Found;
        if (scan.ResumeAt < 0)
            return std::nullopt;
        // A stretch of starts for the linear matcher, then the vector scan
        // again: one crowded region must not slow down the rest of the range.
        const std::int64_t stretchEnd = std::min(end, scan.ResumeAt + kFallbackStretch + length - 1);
        const std::int64_t found = m_forwardFallback.Find(data, scan.ResumeAt, stretchEnd);
        if (found >= 0)
            return found;
        next = stretchEnd - length + 1;
    }
}

std::optional<std::int64_t> PatternMatcher::FindLast(const std::uint8_t* data, std::int64_t begin,
                                                     std::int64_t end) const
{
    const std::int64_t length = m_prepared.Length;
    if (length == 0 || begin < 0 || end - begin < length)
        return std::nullopt;
    if (MatchesAt(data + end - length))
        return end - length;
    for (std::int64_t limit = end - 1;;) {
        if (limit - begin < length)
            return std::nullopt;
        const KernelScan scan = m_kernels.Backward(m_prepared, data, begin, limit);
        if (scan.Found >= 0)
            return scan.Found;
        if (scan.ResumeAt < 0)
            return std::nullopt;
        // Starts at or above ResumeAt are done; the stretch below it goes to
        // the linear matcher.
        const std::int64_t stretchBegin = std::max(begin, scan.ResumeAt - kFallbackStretch);
        const std::int64_t found = m_backwardFallback.Find(data, stretchBegin, scan.ResumeAt - 1 + length);
        if (found >= 0)
            return found;
        limit = stretchBegin - 1 + length;
    }
}

std::int64_t PatternMatcher::AppendAll(const std::uint8_t* data, std::int64_t begin, std::int64_t end,
                                      MatchList& starts, SearchBudget& budget) const
{
    const std::int64_t length = m_prepared.Length;
    // Where the next search begins: after the last match.
    std::int64_t next = begin;
    if (length == 0)
        return next;
    ListingSink sink(starts, begin, end, length);
    std::int64_t found[kListingBatch];
    // Every start below `from` has been tried.
    for (std::int64_t from = begin; end - from >= length;) {
        const bool linear = !m_oneByteValue && from < budget.LinearUntil;
        const std::int64_t stretchEnd = linear ? std::min(end, budget.LinearUntil + length - 1) : end;
        KernelListing listing;
        if (m_oneByteValue)
            listing = m_kernels.ListRuns(m_prepared, data, from, end, found, kListingBatch);
        else if (linear)
            listing = m_forwardFallback.List(data, from, stretchEnd, found, kListingBatch);
        else
            listing = m_kernels.List(m_prepared, data, from, end, budget.Scan, found, kListingBatch);
        if (listing.Count > 0) {
            sink.Take(found, listing);
            next = listing.Next;
        }
        if (listing.Full) {
            from = listing.Next;
        } else if (linear) {
            from = std::max(next, stretchEnd - length + 1);
        } else if (listing.ResumeAt >= 0) {
            // As in FindFirst: a stretch for the linear matcher, then the
            // vector scan again with a fresh budget.
            const bool atOnce = budget.Scan.Passed < kFallbackStretch;
            budget.Stretch = atOnce ? std::min(kLongestStretch, std::max(kFallbackStretch, 2 * budget.Stretch))
                                    : kFallbackStretch;
            budget.Scan = {};
            budget.LinearUntil = listing.ResumeAt + budget.Stretch;
            from = listing.ResumeAt;
        } else {
            break;
        }
    }
    return next;
}

bool PatternMatcher::MatchesAt(const std::uint8_t* at) const
{
    const std::int64_t length = m_prepared.Length;
    const std::uint8_t* folded = m_folded.data();
    const std::uint8_t* mask = m_foldMask.data();
    std::int64_t k = 0;
    for (; k + 8 <= length; k += 8) {
        std::uint64_t bytes = 0;
        std::uint64_t foldMask = 0;
        std::uint64_t want = 0;
        std::memcpy(&bytes, at + k, 8);
        std::memcpy(&foldMask, mask + k, 8);
        std::memcpy(&want, folded + k, 8);
        if ((bytes | foldMask) != want)
            return false;
    }
    for (; k < length; ++k) {
        if ((at[k] | mask[k]) != folded[k])
            return false;
    }
    return true;
}

std::optional<std::int64_t> FindFirstMatch(const std::uint8_t* data, std::int64_t begin, std::int64_t end,
                                           std::span<const std::uint8_t> pattern, bool fold)
{
    return PatternMatcher(pattern, fold).FindFirst(data, begin, end);
}

std::optional<std::int64_t> FindLastMatch(const std::uint8_t* data, std::int64_t begin, std::int64_t end,
                                          std::span<const std::uint8_t> pattern, bool fold)
{
    return PatternMatcher(pattern, fold).FindLast(data, begin, end);
}

}  // namespace byteloom
