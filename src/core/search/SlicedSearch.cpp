#include "core/search/SlicedSearch.h"

#include <algorithm>

namespace byteloom {

SlicedSearch::SlicedSearch(const PatternMatcher& matcher, const ProgressCallback& progress, std::int64_t totalBytes,
                           std::int64_t sliceBytes)
    : m_matcher(matcher), m_progress(progress), m_total(totalBytes), m_sliceBytes(std::max<std::int64_t>(1, sliceBytes))
{
}

bool SlicedSearch::Advance(std::int64_t scannedBytes)
{
    m_done = std::min(m_total, m_done + scannedBytes);
    return !m_progress || m_progress(m_done, m_total);
}

SlicedMatch SlicedSearch::FindFirst(const std::uint8_t* data, std::int64_t begin, std::int64_t end)
{
    const std::int64_t length = m_matcher.Length();
    if (!m_progress) {
        const auto found = m_matcher.FindFirst(data, begin, end);
        return found ? SlicedMatch{SearchOutcome::Found, *found} : SlicedMatch{};
    }
    // Each slice tries the starts [start, start + slice); its data runs on by
    // length - 1 bytes so that a match across the cut is found whole.
    for (std::int64_t start = begin; start <= end - length; start += m_sliceBytes) {
        const std::int64_t sliceEnd = std::min(end, start + m_sliceBytes + length - 1);
        if (const auto found = m_matcher.FindFirst(data, start, sliceEnd))
            return {SearchOutcome::Found, *found};
        if (!Advance(std::min(m_sliceBytes, end - start)))
            return {SearchOutcome::Cancelled, -1};
    }
    return {};
}

SlicedMatch SlicedSearch::FindLast(const std::uint8_t* data, std::int64_t begin, std::int64_t end)
{
    const std::int64_t length = m_matcher.Length();
    if (!m_progress) {
        const auto found = m_matcher.FindLast(data, begin, end);
        return found ? SlicedMatch{SearchOutcome::Found, *found} : SlicedMatch{};
    }
    // Slices from the end: the starts (top - slice, top], most recent first.
    for (std::int64_t top = end - length; top >= begin; top -= m_sliceBytes) {
        const std::int64_t sliceBegin = std::max(begin, top - m_sliceBytes + 1);
        if (const auto found = m_matcher.FindLast(data, sliceBegin, top + length))
            return {SearchOutcome::Found, *found};
        if (!Advance(top + 1 - sliceBegin))
            return {SearchOutcome::Cancelled, -1};
    }
    return {};
}

}  // namespace byteloom
