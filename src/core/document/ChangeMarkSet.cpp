#include "core/document/ChangeMarkSet.h"

#include <algorithm>
#include <cstring>

namespace byteloom {

namespace {

// The first run that ends after `offset`: the one holding it, or the first behind it.
template <typename RangeIterator>
RangeIterator EndingAfter(RangeIterator first, RangeIterator last, std::int64_t offset)
{
    return std::partition_point(first, last, [offset](const MarkRange& range) { return range.End <= offset; });
}

}  // namespace

ChangeMarkSet::Iterator ChangeMarkSet::FirstEndingAfter(std::int64_t offset)
{
    return EndingAfter(m_ranges.begin(), m_ranges.end(), offset);
}

bool ChangeMarkSet::IsChanged(std::int64_t offset) const
{
    const auto range = EndingAfter(m_ranges.begin(), m_ranges.end(), offset);
    return range != m_ranges.end() && range->Begin <= offset;
}

void ChangeMarkSet::CopyTo(std::int64_t offset, std::int64_t count, std::uint8_t* out) const
{
    if (count <= 0)
        return;
    std::memset(out, 0, static_cast<std::size_t>(count));
    const std::int64_t end = offset + count;
    for (auto range = EndingAfter(m_ranges.begin(), m_ranges.end(), offset); range != m_ranges.end() && range->Begin < end;
         ++range) {
        const std::int64_t from = std::max(range->Begin, offset);
        std::memset(out + (from - offset), 1, static_cast<std::size_t>(std::min(range->End, end) - from));
    }
}

MarkRanges ChangeMarkSet::RangesIn(std::int64_t offset, std::int64_t count) const
{
    MarkRanges ranges;
    if (count <= 0)
        return ranges;
    const std::int64_t end = offset + count;
    const auto first = EndingAfter(m_ranges.begin(), m_ranges.end(), offset);
    auto last = first;
    while (last != m_ranges.end() && last->Begin < end)
        ++last;
    ranges.reserve(static_cast<std::size_t>(last - first));
    for (auto range = first; range != last; ++range)
        ranges.push_back({std::max(range->Begin, offset) - offset, std::min(range->End, end) - offset});
    return ranges;
}

void ChangeMarkSet::AssignZeroed(std::int64_t size)
{
    MarkRanges().swap(m_ranges);
    m_size = size;
}

void ChangeMarkSet::Reserve(std::size_t newRanges)
{
    // An edit splits at most one run and brings in its own: room for two more
    // than that covers every step. Growing by half keeps a run of small edits
    // from copying the runs each time.
    const std::size_t needed = m_ranges.size() + newRanges + 2;
    if (needed > m_ranges.capacity())
        m_ranges.reserve(std::max(needed, m_ranges.capacity() + m_ranges.capacity() / 2));
}

// Unmarks [begin, end): the runs inside go, the ones across its edges are cut.
void ChangeMarkSet::Clear(std::int64_t begin, std::int64_t end)
{
    const auto first = FirstEndingAfter(begin);
    const auto last = std::partition_point(first, m_ranges.end(), [end](const MarkRange& range) { return range.Begin < end; });
    if (first == last)
        return;
    const MarkRange left{first->Begin, begin};
    const MarkRange right{end, std::prev(last)->End};
    MarkRange pieces[2];
    std::size_t kept = 0;
    if (left.Begin < left.End)
        pieces[kept++] = left;
    if (right.Begin < right.End)
        pieces[kept++] = right;
    const auto index = static_cast<std::size_t>(first - m_ranges.begin());
    const auto covered = static_cast<std::size_t>(last - first);
    const auto at = m_ranges.begin() + static_cast<std::ptrdiff_t>(index);
    if (kept > covered)
        m_ranges.insert(at, MarkRange{});
    else
        m_ranges.erase(at + static_cast<std::ptrdiff_t>(kept), at + static_cast<std::ptrdiff_t>(covered));
    std::copy(pieces, pieces + kept, m_ranges.begin() + static_cast<std::ptrdiff_t>(index));
}

// Joins the run at `index` to the one before it when the two touch.
void ChangeMarkSet::JoinAt(std::size_t index)
{
    if (index == 0 || index >= m_ranges.size() || m_ranges[index - 1].End < m_ranges[index].Begin)
        return;
    m_ranges[index - 1].End = m_ranges[index].End;
    m_ranges.erase(m_ranges.begin() + static_cast<std::ptrdiff_t>(index));
}

// Marks [offset, offset + count), which holds no marks yet, as `marks` say.
void ChangeMarkSet::Fill(std::int64_t offset, std::int64_t count, const MarkRanges* marks)
{
    const auto at = FirstEndingAfter(offset);
    const auto index = static_cast<std::size_t>(at - m_ranges.begin());
    std::size_t added = 0;
    if (marks == nullptr) {
        m_ranges.insert(at, MarkRange{offset, offset + count});
        added = 1;
    } else {
        m_ranges.insert(at, marks->begin(), marks->end());
        added = marks->size();
        for (std::size_t i = index; i < index + added; ++i) {
            m_ranges[i].Begin += offset;
            m_ranges[i].End += offset;
        }
    }
    if (added == 0)
        return;
    JoinAt(index + added);
    JoinAt(index);
}

void ChangeMarkSet::Write(std::int64_t offset, std::int64_t count, const MarkRanges* marks)
{
    if (count <= 0)
        return;
    Clear(offset, offset + count);
    Fill(offset, count, marks);
}

void ChangeMarkSet::Insert(std::int64_t offset, std::int64_t count, const MarkRanges* marks)
{
    if (count <= 0)
        return;
    auto index = static_cast<std::size_t>(FirstEndingAfter(offset) - m_ranges.begin());
    if (index < m_ranges.size() && m_ranges[index].Begin < offset) {
        // The run across the offset parts around the new marks; Fill joins it again when they touch.
        m_ranges.insert(m_ranges.begin() + static_cast<std::ptrdiff_t>(index) + 1, MarkRange{offset, m_ranges[index].End});
        m_ranges[index].End = offset;
        ++index;
    }
    for (std::size_t i = index; i < m_ranges.size(); ++i) {
        m_ranges[i].Begin += count;
        m_ranges[i].End += count;
    }
    m_size += count;
    Fill(offset, count, marks);
}

void ChangeMarkSet::Erase(std::int64_t offset, std::int64_t count)
{
    if (count <= 0)
        return;
    Clear(offset, offset + count);
    const auto index = static_cast<std::size_t>(FirstEndingAfter(offset) - m_ranges.begin());
    for (std::size_t i = index; i < m_ranges.size(); ++i) {
        m_ranges[i].Begin -= count;
        m_ranges[i].End -= count;
    }
    m_size -= count;
    JoinAt(index);
}

void ChangeMarkSet::ClearAll()
{
    // Swapping gives the memory back without allocating.
    MarkRanges().swap(m_ranges);
}

void ChangeMarkSet::Release()
{
    MarkRanges().swap(m_ranges);
    m_size = 0;
}

}  // namespace byteloom
