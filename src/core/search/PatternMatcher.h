#pragma once

#include "core/document/HugePageVector.h"
#include "core/search/MatchKernel.h"
#include "core/search/TwoWayMatcher.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace byteloom {

// Match offsets in ascending order; may run to millions.
using MatchList = std::vector<std::int64_t, HugePageAllocator<std::int64_t>>;

// What the searches of one listing (AppendAll) carry from one to the next:
// the vector scans' budget, and the end of the stretch of starts handed to the
// linear matcher when the scans last gave up. Near misses between many
// matches then add up to the fallback, as they would in one long search.
struct SearchBudget {
    ScanBudget Scan;
    // Starts below this go to the linear matcher.
    std::int64_t LinearUntil = 0;
    // How many starts the next stretch hands over; doubled while the vector
    // scans give up again at once, so that they do not keep paying their
    // allowance in a long crowded region.
    std::int64_t Stretch = 0;
};

// One pattern made ready for searching, with or without ASCII case folding.
// Its answers are exactly those of trying every start one after another
// (leftmost or rightmost match), found by a vector filter on the pattern's
// two rarest bytes, verified candidate by candidate, with a linear fallback
// when candidates keep failing. Searches of sub-ranges let a caller cut a
// long search into slices (see SlicedSearch).
class PatternMatcher {
public:
    PatternMatcher(std::span<const std::uint8_t> pattern, bool fold);
    // With given kernels instead of the processor's best (for tests).
    PatternMatcher(std::span<const std::uint8_t> pattern, bool fold, const MatchKernels& kernels);
    PatternMatcher(const PatternMatcher&) = delete;
    PatternMatcher& operator=(const PatternMatcher&) = delete;

    [[nodiscard]] std::int64_t Length() const { return m_prepared.Length; }
    [[nodiscard]] const PreparedPattern& Prepared() const { return m_prepared; }

    // The leftmost start s with begin <= s and s + Length() <= end, where
    // every pattern byte equals the data byte (both folded when folding).
    // None for an empty pattern or a range shorter than it.
    [[nodiscard]] std::optional<std::int64_t> FindFirst(const std::uint8_t* data, std::int64_t begin,
                                                        std::int64_t end) const;
    // The same test, the rightmost start.
    [[nodiscard]] std::optional<std::int64_t> FindLast(const std::uint8_t* data, std::int64_t begin,
                                                       std::int64_t end) const;

    // Appends to `starts` every match in [begin, end) that does not overlap
    // the one before it, each search resuming where the last match ended;
    // returns where the next search would begin. The calls of one listing
    // share one budget.
    std::int64_t AppendAll(const std::uint8_t* data, std::int64_t begin, std::int64_t end, MatchList& starts,
                           SearchBudget& budget) const;

private:
    void ChooseFilterBytes(bool fold);
    [[nodiscard]] bool MatchesAt(const std::uint8_t* at) const;

    std::vector<std::uint8_t> m_folded;
    std::vector<std::uint8_t> m_foldMask;
    PreparedPattern m_prepared;
    // One byte value repeated, three times or more: its listing goes by runs
    // (with folding the mask is the same at every position too). Shorter
    // patterns have no near misses: their two filter bytes are all of them.
    bool m_oneByteValue = false;
    MatchKernels m_kernels;
    TwoWayMatcher m_forwardFallback;
    TwoWayMatcher m_backwardFallback;
};

// The plain interface: the same answers for a one-off search.
[[nodiscard]] std::optional<std::int64_t> FindFirstMatch(const std::uint8_t* data, std::int64_t begin, std::int64_t end,
                                                         std::span<const std::uint8_t> pattern, bool fold);
[[nodiscard]] std::optional<std::int64_t> FindLastMatch(const std::uint8_t* data, std::int64_t begin, std::int64_t end,
                                                        std::span<const std::uint8_t> pattern, bool fold);

}  // namespace byteloom
