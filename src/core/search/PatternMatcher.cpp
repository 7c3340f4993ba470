#include "core/search/PatternMatcher.h"

#include "core/search/ByteRarity.h"
#include "core/search/SearchPattern.h"

namespace byteloom {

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
    const KernelScan scan = m_kernels.Forward(m_prepared, data, begin, end);
    if (scan.Found >= 0)
        return scan.Found;
    if (scan.ResumeAt >= 0) {
        const std::int64_t found = m_forwardFallback.Find(data, scan.ResumeAt, end);
        if (found >= 0)
            return found;
    }
    return std::nullopt;
}

std::optional<std::int64_t> PatternMatcher::FindLast(const std::uint8_t* data, std::int64_t begin,
                                                     std::int64_t end) const
{
    const std::int64_t length = m_prepared.Length;
    if (length == 0 || begin < 0 || end - begin < length)
        return std::nullopt;
    const KernelScan scan = m_kernels.Backward(m_prepared, data, begin, end);
    if (scan.Found >= 0)
        return scan.Found;
    if (scan.ResumeAt >= 0) {
        // Starts at or above ResumeAt are done; the rest end before ResumeAt - 1 + length.
        const std::int64_t found = m_backwardFallback.Find(data, begin, scan.ResumeAt - 1 + length);
        if (found >= 0)
            return found;
    }
    return std::nullopt;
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
