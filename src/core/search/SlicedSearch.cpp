#include "core/search/SlicedSearch.h"

#include <algorithm>

namespace byteloom {

namespace {

// A backward search takes its range in chunks of starts from the top down,
// the first small so that a match close by is found at once, then doubling
// up to the longest.
constexpr std::int64_t kFirstBackwardChunk = 64 * 1024;
constexpr std::int64_t kLongestBackwardChunk = 4 * 1024 * 1024;

class FirstMatchScan : public SpanScanner::BlockScan {
public:
    explicit FirstMatchScan(const PatternMatcher& matcher) : m_matcher(matcher) {}

    std::int64_t Scan(const std::uint8_t* data, std::int64_t base, std::int64_t length, std::int64_t next) override
    {
        const auto found = m_matcher.FindFirst(data, next - base, length);
        if (!found)
            return next;
        Found = base + *found;
        return SpanScanner::kStop;
    }

    std::optional<std::int64_t> Found;

private:
    const PatternMatcher& m_matcher;
};

// Blocks come in ascending order: the last one to find a match holds the
// rightmost.
class LastMatchScan : public SpanScanner::BlockScan {
public:
    explicit LastMatchScan(const PatternMatcher& matcher) : m_matcher(matcher) {}

    std::int64_t Scan(const std::uint8_t* data, std::int64_t base, std::int64_t length, std::int64_t next) override
    {
        if (const auto found = m_matcher.FindLast(data, next - base, length))
            Found = base + *found;
        return next;
    }

    std::optional<std::int64_t> Found;

private:
    const PatternMatcher& m_matcher;
};

}  // namespace

SlicedSearch::SlicedSearch(const PatternMatcher& matcher, const ProgressCallback& progress, std::int64_t totalBytes,
                           std::int64_t sliceBytes)
    : m_matcher(matcher),
      m_progress(progress),
      m_total(totalBytes),
      m_sliceBytes(std::max<std::int64_t>(1, sliceBytes)),
      m_scanner(matcher.Length())
{
}

bool SlicedSearch::Advance(std::int64_t scannedBytes)
{
    m_done = std::min(m_total, m_done + scannedBytes);
    return !m_progress || m_progress(m_done, m_total);
}

SlicedMatch SlicedSearch::FindFirst(const ByteSource& bytes, std::int64_t begin, std::int64_t end)
{
    const std::int64_t length = m_matcher.Length();
    if (!m_progress) {
        const auto found = FirstIn(bytes, begin, end);
        return found ? SlicedMatch{SearchOutcome::Found, *found} : SlicedMatch{};
    }
    // Each slice tries the starts [start, start + slice); its data runs on by
    // length - 1 bytes so that a match across the cut is found whole.
    for (std::int64_t start = begin; start <= end - length; start += m_sliceBytes) {
        const std::int64_t sliceEnd = std::min(end, start + m_sliceBytes + length - 1);
        if (const auto found = FirstIn(bytes, start, sliceEnd))
            return {SearchOutcome::Found, *found};
        if (!Advance(std::min(m_sliceBytes, end - start)))
            return {SearchOutcome::Cancelled, -1};
    }
    return {};
}

SlicedMatch SlicedSearch::FindLast(const ByteSource& bytes, std::int64_t begin, std::int64_t end)
{
    const std::int64_t length = m_matcher.Length();
    if (!m_progress) {
        const auto found = LastIn(bytes, begin, end);
        return found ? SlicedMatch{SearchOutcome::Found, *found} : SlicedMatch{};
    }
    // Slices from the end: the starts (top - slice, top], most recent first.
    for (std::int64_t top = end - length; top >= begin; top -= m_sliceBytes) {
        const std::int64_t sliceBegin = std::max(begin, top - m_sliceBytes + 1);
        if (const auto found = LastIn(bytes, sliceBegin, top + length))
            return {SearchOutcome::Found, *found};
        if (!Advance(top + 1 - sliceBegin))
            return {SearchOutcome::Cancelled, -1};
    }
    return {};
}

std::optional<std::int64_t> SlicedSearch::FirstIn(const ByteSource& bytes, std::int64_t begin, std::int64_t end)
{
    FirstMatchScan scan(m_matcher);
    m_scanner.Walk(bytes, begin, end, scan);
    return scan.Found;
}

std::optional<std::int64_t> SlicedSearch::LastIn(const ByteSource& bytes, std::int64_t begin, std::int64_t end)
{
    const std::int64_t length = m_matcher.Length();
    if (length == 0 || begin < 0)
        return std::nullopt;
    LastMatchScan scan(m_matcher);
    std::int64_t chunk = kFirstBackwardChunk;
    // The chunk's starts are [chunkBegin, top), group by group from the top;
    // a group's bytes run on to the end of a match at its last start.
    for (std::int64_t top = end - length + 1; top > begin;) {
        const std::int64_t chunkBegin = std::max(begin, top - chunk);
        m_scanner.GroupSpans(bytes, chunkBegin, top, m_groupEnds);
        for (std::size_t group = m_groupEnds.size(); group-- > 0;) {
            const std::int64_t groupBegin = group > 0 ? m_groupEnds[group - 1] : chunkBegin;
            m_scanner.Walk(bytes, groupBegin, m_groupEnds[group] + length - 1, scan);
            if (scan.Found)
                return scan.Found;
        }
        top = chunkBegin;
        chunk = std::min(2 * chunk, kLongestBackwardChunk);
    }
    return std::nullopt;
}

}  // namespace byteloom
