#include "core/findall/FindAllSearch.h"

#include "core/search/SpanScanner.h"

#include <algorithm>

namespace byteloom {

namespace {

// The starts a list begins with room for; it doubles from there.
constexpr std::size_t kFirstRoom = 4096;

// Every match of each block, one search after another from one byte past the
// last match; the walk ends when one more match than the limit turns up.
class EveryStartScan : public SpanScanner::BlockScan {
public:
    EveryStartScan(const PatternMatcher& matcher, MatchList& matches, std::size_t limit)
        : m_matcher(matcher), m_matches(matches), m_limit(limit)
    {
    }

    std::int64_t Scan(const std::uint8_t* data, std::int64_t base, std::int64_t length, std::int64_t next) override
    {
        std::int64_t from = next - base;
        while (const auto found = m_matcher.FindFirst(data, from, length)) {
            if (m_matches.size() >= m_limit) {
                LimitReached = true;
                return SpanScanner::kStop;
            }
            m_matches.push_back(base + *found);
            from = *found + 1;
        }
        return base + from;
    }

    bool LimitReached = false;

private:
    const PatternMatcher& m_matcher;
    MatchList& m_matches;
    std::size_t m_limit;
};

}  // namespace

FindAllSearch::FindAllSearch(const PatternMatcher& matcher, std::int64_t limit, std::int64_t sliceBytes)
    : m_matcher(matcher), m_limit(std::max<std::int64_t>(0, limit)), m_sliceBytes(std::max<std::int64_t>(1, sliceBytes))
{
}

FindAllOutcome FindAllSearch::Run(const ByteSource& bytes, MatchList& matches,
                                  const BatchCallback& onBatch, const ProgressCallback& progress) const
{
    FindAllOutcome outcome;
    const std::int64_t length = m_matcher.Length();
    const std::int64_t size = bytes.Size();
    if (length == 0 || size < length) {
        outcome.ScannedTo = size;
        return outcome;
    }
    if (matches.capacity() < kFirstRoom)
        matches.reserve(kFirstRoom);
    SlicedSearch search(m_matcher, progress, size - length + 1, m_sliceBytes);
    SpanScanner scanner(length);
    EveryStartScan scan(m_matcher, matches, static_cast<std::size_t>(m_limit));
    const std::int64_t starts = size - length + 1;
    // Each slice tries the starts [sliceBegin, sliceEnd); its bytes run on by
    // length - 1 so that a match across the cut is found whole, in this slice.
    for (std::int64_t sliceBegin = 0; sliceBegin < starts; sliceBegin += m_sliceBytes) {
        const std::int64_t sliceEnd = std::min(starts, sliceBegin + m_sliceBytes);
        const std::size_t before = matches.size();
        scanner.Walk(bytes, sliceBegin, sliceEnd + length - 1, scan);
        if (matches.size() > before && onBatch)
            onBatch(before);
        if (scan.LimitReached) {
            outcome.LimitReached = true;
            // With no room for any match at all, nothing is known to be scanned.
            outcome.ScannedTo = matches.empty() ? sliceBegin : matches.back() + 1;
            return outcome;
        }
        outcome.ScannedTo = sliceEnd;
        if (!search.Advance(sliceEnd - sliceBegin)) {
            outcome.Cancelled = sliceEnd < starts;
            if (outcome.Cancelled)
                return outcome;
        }
    }
    outcome.ScannedTo = size;
    return outcome;
}

}  // namespace byteloom
