/*
 * Keeps one change mark per byte in a LargeByteArray and tracks one span outside which every mark
 * is zero. Write and Insert widen that span through Touch. Insert and Erase move only the bytes
 * inside the span. ClearAll zeroes only the span, and hands whole pages back when the span is
 * large.
 */
#include "core/document/ChangeMarkArray.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstring>

namespace byteloom {

namespace {

constexpr std::int64_t kPage = 4096;
// Below this a plain fill is cheaper than handing pages back.
constexpr std::int64_t kDiscardThreshold = 4 * 1024 * 1024;

}  // namespace

void ChangeMarkArray::AssignZeroed(std::int64_t size)
{
    m_marks.AssignZeroed(size);
    m_spanBegin = m_spanEnd = 0;
}

void ChangeMarkArray::Touch(std::int64_t begin, std::int64_t end)
{
    if (begin >= end)
        return;
    // The span grows to the hull of both ranges, so unmarked bytes between them fall inside it.
    // For example, [10,20) touched by [30,40) becomes [10,40).
    if (!HasSpan()) {
        m_spanBegin = begin;
        m_spanEnd = end;
        return;
    }
    m_spanBegin = std::min(m_spanBegin, begin);
    m_spanEnd = std::max(m_spanEnd, end);
}

void ChangeMarkArray::Zero(std::int64_t begin, std::int64_t end)
{
    if (begin < end)
        std::memset(m_marks.Data() + begin, 0, static_cast<std::size_t>(end - begin));
}

void ChangeMarkArray::Write(std::int64_t offset, std::int64_t count, const std::uint8_t* marks)
{
    if (count <= 0)
        return;
    if (marks != nullptr)
        std::memcpy(m_marks.Data() + offset, marks, static_cast<std::size_t>(count));
    else
        std::memset(m_marks.Data() + offset, 1, static_cast<std::size_t>(count));
    Touch(offset, offset + count);
}

void ChangeMarkArray::Insert(std::int64_t offset, std::int64_t count, const std::uint8_t* marks)
{
    if (count <= 0)
        return;
    // Reserving before anything moves means a failed allocation leaves the marks and span as they
    // were.
    m_marks.Reserve(Size() + count);
    const std::int64_t oldSize = Size();
    // Grow the size without moving anything: the marks past the span are zero.
    m_marks.OpenGap(oldSize, count);
    // A span ending at or before the offset has nothing behind the offset to shift.
    if (HasSpan() && m_spanEnd > offset) {
        // Only the marked part behind the offset has to move up.
        const std::int64_t begin = std::max(offset, m_spanBegin);
        std::memmove(m_marks.Data() + begin + count, m_marks.Data() + begin, static_cast<std::size_t>(m_spanEnd - begin));
        // Clears the bytes the move left behind that Write will not cover. For example, span
        // [100,200) with 10 inserted at 150 moves [150,200) to [160,210), zeroes [150,160), and
        // ends the span at 210.
        Zero(begin, std::min(begin + count, m_spanEnd));
        m_spanEnd += count;
        if (m_spanBegin >= offset)
            m_spanBegin += count;
    }
    Write(offset, count, marks);
}

void ChangeMarkArray::Erase(std::int64_t offset, std::int64_t count)
{
    if (count <= 0)
        return;
    if (HasSpan() && m_spanEnd > offset) {
        const std::int64_t sourceBegin = std::max(offset + count, m_spanBegin);
        const std::int64_t clearedBegin = std::max(offset, m_spanBegin);
        std::int64_t newSpanEnd = offset;
        if (sourceBegin < m_spanEnd) {
            // For example, span [100,200) with 20 erased at 150 has source 170. It moves [170,200)
            // to [150,180), zeroes [180,200), and the new end is 180.
            std::memmove(m_marks.Data() + sourceBegin - count, m_marks.Data() + sourceBegin,
                         static_cast<std::size_t>(m_spanEnd - sourceBegin));
            // Clear what the move left behind on either side of its target.
            Zero(clearedBegin, sourceBegin - count);
            Zero(std::max(m_spanEnd - count, clearedBegin), m_spanEnd);
            newSpanEnd = m_spanEnd - count;
        } else {
            // The erase reaches past the span's end, so the marked tail from the offset is simply
            // cleared.
            Zero(clearedBegin, m_spanEnd);
        }
        const std::int64_t newSpanBegin = m_spanBegin < offset ? m_spanBegin : std::max<std::int64_t>(offset, sourceBegin - count);
        m_spanBegin = newSpanBegin;
        m_spanEnd = std::max(newSpanEnd, std::min(m_spanEnd, offset));
        // An emptied span goes back to [0,0) so HasSpan reports false.
        if (m_spanBegin >= m_spanEnd)
            m_spanBegin = m_spanEnd = 0;
    }
    // The marks past the span are zero, so shrinking the size moves nothing.
    m_marks.Truncate(Size() - count);
}

void ChangeMarkArray::ClearAll()
{
    if (!HasSpan())
        return;
    std::int64_t begin = m_spanBegin;
    std::int64_t end = m_spanEnd;
    if (end - begin >= kDiscardThreshold) {
        // Whole pages of an anonymous mapping read as zero again once discarded.
        const std::int64_t pageBegin = (begin + kPage - 1) / kPage * kPage;
        const std::int64_t pageEnd = end / kPage * kPage;
        // If the discard fails, the code falls through to a plain fill of the span.
        if (madvise(m_marks.Data() + pageBegin, static_cast<std::size_t>(pageEnd - pageBegin), MADV_DONTNEED) == 0) {
            Zero(begin, pageBegin);
            Zero(pageEnd, end);
            m_spanBegin = m_spanEnd = 0;
            return;
        }
    }
    Zero(begin, end);
    m_spanBegin = m_spanEnd = 0;
}

void ChangeMarkArray::Release()
{
    m_marks.Release();
    m_spanBegin = m_spanEnd = 0;
}

}  // namespace byteloom
