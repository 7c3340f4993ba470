/*
 * Builds a critical factorisation of the folded pattern from its two maximal suffixes under
 * opposite byte orders, and decides whether the pattern is periodic. Run slides the pattern over
 * the text. It compares the right side first, eight bytes at a time, then the left side downward,
 * and shifts by the mismatch distance or by the period. Find stops at the first match, and List
 * collects non-overlapping forward matches.
 */
#include "core/search/TwoWayMatcher.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace byteloom {

namespace {

// firstDifference treats the lowest set bit of a loaded word as the byte at the lowest text
// position, which holds only on little-endian.
static_assert(std::endian::native == std::endian::little, "eight bytes are compared as one little-endian word");

// Start of the maximal suffix of `x` under the byte order (or its reverse),
// minus one, and that suffix's period.
std::int64_t MaximalSuffix(const std::uint8_t* x, std::int64_t length, bool reverseOrder, std::int64_t& period)
{
    std::int64_t suffix = -1;
    std::int64_t j = 0;
    std::int64_t k = 1;
    period = 1;
    while (j + k < length) {
        const std::uint8_t a = x[j + k];
        const std::uint8_t b = x[suffix + k];
        // A smaller byte widens the period to the whole candidate, an equal one moves on within
        // the period, and a larger one makes j the start of a new maximal suffix.
        if (reverseOrder ? a > b : a < b) {
            j += k;
            k = 1;
            period = j - suffix;
        } else if (a == b) {
            if (k != period) {
                ++k;
            } else {
                j += period;
                k = 1;
            }
        } else {
            suffix = j;
            j = suffix + 1;
            k = period = 1;
        }
    }
    // For the folded pattern ab this gives 0 with period 1 in byte order, and -1 with period 2 in
    // reverse order.
    return suffix;
}

}  // namespace

TwoWayMatcher::TwoWayMatcher(const std::uint8_t* folded, const std::uint8_t* foldMask, std::int64_t length,
                             bool backward)
    : m_folded(folded, folded + length), m_foldMask(foldMask, foldMask + length), m_length(length),
      m_backward(backward)
{
    // The factorisation below is then of the reversed pattern, matched against the text read from
    // its end.
    if (backward) {
        std::reverse(m_folded.begin(), m_folded.end());
        std::reverse(m_foldMask.begin(), m_foldMask.end());
    }
    std::int64_t period = 1;
    std::int64_t reversePeriod = 1;
    const std::int64_t critical = MaximalSuffix(m_folded.data(), length, false, period);
    const std::int64_t reverseCritical = MaximalSuffix(m_folded.data(), length, true, reversePeriod);
    // The later critical position is used, with the period of its own suffix; for ab that is 0
    // with period 1.
    m_critical = std::max(critical, reverseCritical);
    m_period = critical > reverseCritical ? period : reversePeriod;
    // Periodic when the left side, bytes 0..m_critical, recurs m_period bytes on; for aa, with
    // critical -1 and period 1, the empty left side passes, while for ab the comparison of a with
    // b fails.
    m_periodic = m_critical + 1 + m_period <= length &&
                 std::memcmp(m_folded.data(), m_folded.data() + m_period, static_cast<std::size_t>(m_critical + 1)) == 0;
    // Without a period, the shift after a left-side mismatch is one more than the longer side; for
    // ab, max(1, 1) + 1 gives 2.
    if (!m_periodic)
        m_period = std::max(m_critical + 1, length - m_critical - 1) + 1;
}

std::int64_t TwoWayMatcher::Find(const std::uint8_t* data, std::int64_t begin, std::int64_t end) const
{
    if (m_length == 0 || end - begin < m_length)
        return -1;
    std::int64_t found = -1;
    // Returning false ends Run at the first match, which for a backward matcher is the rightmost
    // start.
    auto first = [&found](std::int64_t start) {
        found = start;
        return false;
    };
    if (m_backward)
        Run<true>(data, begin, end, first);
    else
        Run<false>(data, begin, end, first);
    return found;
}

KernelListing TwoWayMatcher::List(const std::uint8_t* data, std::int64_t begin, std::int64_t end,
                                  std::int64_t* starts, std::int64_t room) const
{
    KernelListing listing;
    listing.Next = begin;
    // A backward matcher, an empty pattern, a short range or no room lists nothing and leaves Next
    // at begin.
    if (m_backward || m_length == 0 || end - begin < m_length || room <= 0)
        return listing;
    Run<false>(data, begin, end, [&](std::int64_t start) {
        starts[listing.Count++] = start;
        listing.Next = start + m_length;
        listing.Full = listing.Count == room;
        return !listing.Full;
    });
    return listing;
}

// Each match goes to onMatch(start); the search goes on after it, a fresh
// one from its end, while onMatch returns true.
template <bool Backward, class OnMatch>
void TwoWayMatcher::Run(const std::uint8_t* data, std::int64_t begin, std::int64_t end, OnMatch&& onMatch) const
{
    // Position `at` of the text read in search order.
    auto text = [data, begin, end](std::int64_t at) { return Backward ? data[end - 1 - at] : data[begin + at]; };
    // A text byte ORed with the position's fold mask must equal the folded pattern byte; the word
    // loop below applies the same test eight bytes at once.
    auto same = [this, &text](std::int64_t k, std::int64_t at) {
        return (text(at) | m_foldMask[static_cast<std::size_t>(k)]) == m_folded[static_cast<std::size_t>(k)];
    };
    // Shift 0 starts the match at begin going forward, and ends it at end going backward.
    auto start = [begin, end, this](std::int64_t j) { return Backward ? end - j - m_length : begin + j; };
    const std::int64_t length = m_length;
    // The first pattern position from i on that differs from the text at
    // shift j, eight positions at a time while they last: the right side is
    // where most of the bytes are compared.
    auto firstDifference = [&](std::int64_t i, std::int64_t j) {
        for (; i + 8 <= length; i += 8) {
            std::uint64_t bytes = 0;
            std::uint64_t mask = 0;
            std::uint64_t want = 0;
            if constexpr (Backward) {
                // Text positions i + j .. i + j + 7 lie at falling addresses.
                std::memcpy(&bytes, data + end - (i + j) - 8, 8);
                // The swap moves the byte of text position i + j, at the highest address, into the
                // lowest bits, so that the trailing zeros count positions in search order.
                bytes = __builtin_bswap64(bytes);
            } else {
                std::memcpy(&bytes, data + begin + i + j, 8);
            }
            std::memcpy(&mask, m_foldMask.data() + i, 8);
            std::memcpy(&want, m_folded.data() + i, 8);
            // The lowest set bit falls in the first differing byte's own eight bits, so the
            // trailing zeros divided by eight give that byte's offset from i.
            if (const std::uint64_t differ = (bytes | mask) ^ want; differ != 0)
                return i + __builtin_ctzll(differ) / 8;
        }
        while (i < length && same(i, i + j))
            ++i;
        return i;
    };
    const std::int64_t lastShift = end - begin - length;
    const std::int64_t critical = m_critical;
    const std::int64_t period = m_period;
    std::int64_t j = 0;
    if (m_periodic) {
        // The left side is known to match again after a shift by the period.
        std::int64_t memory = -1;
        while (j <= lastShift) {
            // Positions up to memory already match at this shift, so the right side resumes after
            // whichever of critical and memory is later.
            std::int64_t i = firstDifference(std::max(critical, memory) + 1, j);
            if (i < length) {
                // The shift i - critical is at least one, since i starts past critical, and it
                // leaves no position known to match.
                j += i - critical;
                memory = -1;
                continue;
            }
            i = critical;
            while (i > memory && same(i, i + j))
                --i;
            if (i <= memory) {
                if (!onMatch(start(j)))
                    return;
                // The search resumes fresh after a match's end, so the matches found never
                // overlap.
                j += length;
                memory = -1;
                continue;
            }
            j += period;
            // After a shift by the period, the first length - period positions are known to match,
            // so the next comparison skips them.
            memory = length - period - 1;
        }
        return;
    }
    while (j <= lastShift) {
        std::int64_t i = firstDifference(critical + 1, j);
        if (i < length) {
            j += i - critical;
            continue;
        }
        i = critical;
        while (i >= 0 && same(i, i + j))
            --i;
        if (i < 0) {
            if (!onMatch(start(j)))
                return;
            j += length;
            continue;
        }
        // A left-side mismatch in a non-periodic pattern shifts by m_period, one more than the
        // longer side.
        j += period;
    }
}

}  // namespace byteloom
