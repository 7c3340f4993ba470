/*
 * Walks a range span by span with one cursor, m_next, the lowest start not yet tried, so that each
 * start is tried once. Spans at least InPlaceSpan long are handed to the block scan where they
 * lie. Shorter spans collect in m_window until it holds enough starts. The untried tail of a long
 * span, at most the pattern length minus one bytes, waits in the window for the next span, and
 * Walk ends by scanning what the window still holds.
 */
#include "core/search/SpanScanner.h"

#include <algorithm>
#include <cstring>

namespace byteloom {

SpanScanner::SpanScanner(std::int64_t patternLength) : m_patternLength(patternLength) {}

std::int64_t SpanScanner::InPlaceSpan() const
{
    // At least twice the pattern, so that a long span always has the pattern length minus one
    // bytes that TakeLongSpan appends from its head, and its untried tail lies after its base; for
    // a 3000-byte pattern the limit is 6000.
    return std::max(kInPlaceSpan, 2 * m_patternLength);
}

bool SpanScanner::Walk(const ByteSource& bytes, std::int64_t begin, std::int64_t end, BlockScan& scan)
{
    const std::int64_t length = m_patternLength;
    // A range shorter than the pattern has no start to try, so the walk counts as not stopped.
    if (length <= 0 || begin < 0 || end - begin < length)
        return true;
    // Room for a full window plus the longest span gathered into it.
    m_window.reserve(static_cast<std::size_t>(length - 1 + std::max(kGatherStarts, length) + InPlaceSpan()));
    // Cleared for each walk; the capacity reserved above stays.
    m_window.clear();
    m_windowBase = begin;
    m_next = begin;
    std::int64_t position = begin;
    const bool walked = bytes.VisitSpans(begin, end - begin, [&](const std::uint8_t* data, std::int64_t count) {
        const std::int64_t base = position;
        position += count;
        return count >= InPlaceSpan() ? TakeLongSpan(data, base, count, scan) : TakeShortSpan(data, base, count, scan);
    });
    // After a stopped visit the window is not scanned, since && stops first; otherwise the starts
    // still waiting in it, whose matches end by `end`, are tried last.
    return walked && ScanWindow(scan);
}

void SpanScanner::GroupSpans(const ByteSource& bytes, std::int64_t begin, std::int64_t end,
                             std::vector<std::int64_t>& groupEnds) const
{
    groupEnds.clear();
    if (end <= begin)
        return;
    std::int64_t position = begin;
    // Where the last group began, when it is a run of short spans.
    std::int64_t shortRunBegin = -1;
    bytes.VisitSpans(begin, end - begin, [&](const std::uint8_t*, std::int64_t count) {
        const std::int64_t spanBegin = position;
        position += count;
        if (count >= InPlaceSpan()) {
            groupEnds.push_back(position);
            shortRunBegin = -1;
        } else if (shortRunBegin >= 0 && position - shortRunBegin <= kGatherStarts) {
            groupEnds.back() = position;
        } else {
            groupEnds.push_back(position);
            shortRunBegin = spanBegin;
        }
        return true;
    });
}

bool SpanScanner::TakeLongSpan(const std::uint8_t* data, std::int64_t base, std::int64_t length, BlockScan& scan)
{
    const std::int64_t carried = m_patternLength - 1;
    if (!m_window.empty()) {
        // The starts before the span, with the bytes their matches need.
        Append(data, base, carried);
        if (!ScanWindow(scan))
            return false;
    }
    // All of the window's starts lie before base now; the span is scanned in place, and the window
    // is refilled only with the span's untried tail.
    m_window.clear();
    if (!ScanBlock(data, base, length, scan))
        return false;
    // The starts whose match would run past the span wait for the next one.
    const std::int64_t waiting = base + length - m_next;
    // ScanBlock leaves m_next past the span's last start, so waiting is at most the pattern length
    // minus one; it is zero or less when a match taken runs to or past the span's end.
    if (waiting > 0)
        Append(data + (m_next - base), m_next, waiting);
    return true;
}

bool SpanScanner::TakeShortSpan(const std::uint8_t* data, std::int64_t base, std::int64_t length, BlockScan& scan)
{
    Append(data, base, length);
    const std::int64_t full = m_patternLength - 1 + std::max(kGatherStarts, m_patternLength);
    // The window is searched once it holds max(kGatherStarts, pattern length) starts plus the
    // bytes the last one needs; for a 4-byte pattern that is 65539 bytes.
    return static_cast<std::int64_t>(m_window.size()) < full || ScanWindow(scan);
}

bool SpanScanner::ScanBlock(const std::uint8_t* data, std::int64_t base, std::int64_t length, BlockScan& scan)
{
    const std::int64_t lastStart = base + length - m_patternLength;
    if (m_next > lastStart)
        return true;
    const std::int64_t resume = scan.Scan(data, base, length, m_next);
    if (resume == kStop)
        return false;
    // Every start of the block counts as tried, whatever the scan returned; a resume past a taken
    // match can also lie beyond the block.
    m_next = std::max(resume, lastStart + 1);
    return true;
}

bool SpanScanner::ScanWindow(BlockScan& scan)
{
    const auto size = static_cast<std::int64_t>(m_window.size());
    if (!ScanBlock(m_window.data(), m_windowBase, size, scan))
        return false;
    // Only the bytes from the next start on are still needed.
    const std::int64_t windowEnd = m_windowBase + size;
    // Zero when a taken match ran past the window's end; the window is then emptied and Append
    // rebases it on the next bytes.
    const std::int64_t kept = std::max<std::int64_t>(0, windowEnd - m_next);
    if (kept < size) {
        std::memmove(m_window.data(), m_window.data() + (size - kept), static_cast<std::size_t>(kept));
        m_window.resize(static_cast<std::size_t>(kept));
        m_windowBase = windowEnd - kept;
    }
    return true;
}

void SpanScanner::Append(const std::uint8_t* data, std::int64_t at, std::int64_t count)
{
    if (m_window.empty())
        m_windowBase = at;
    m_window.insert(m_window.end(), data, data + count);
}

}  // namespace byteloom
