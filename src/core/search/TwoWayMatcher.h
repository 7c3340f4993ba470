#pragma once

#include "core/search/MatchKernel.h"

#include <cstdint>
#include <vector>

namespace byteloom {

// Exact matching in time linear in the range, whatever the pattern and the
// data (Crochemore and Perrin's two-way algorithm): the fallback of the
// vector scans when their candidates keep failing. Takes the pattern folded,
// with the fold mask of PreparedPattern. A backward matcher holds the
// pattern reversed and reads the data from the end.
class TwoWayMatcher {
public:
    TwoWayMatcher() = default;
    TwoWayMatcher(const std::uint8_t* folded, const std::uint8_t* foldMask, std::int64_t length, bool backward);

    // Forward: the leftmost start s in [begin, end - length]; backward: the
    // rightmost. -1 when there is none.
    [[nodiscard]] std::int64_t Find(const std::uint8_t* data, std::int64_t begin, std::int64_t end) const;
    // Forward only: every match from begin on, each search going on where
    // the last match ended, into `starts` until `room` are there (then Full).
    [[nodiscard]] KernelListing List(const std::uint8_t* data, std::int64_t begin, std::int64_t end,
                                     std::int64_t* starts, std::int64_t room) const;

private:
    template <bool Backward, class OnMatch>
    void Run(const std::uint8_t* data, std::int64_t begin, std::int64_t end, OnMatch&& onMatch) const;

    std::vector<std::uint8_t> m_folded;
    std::vector<std::uint8_t> m_foldMask;
    std::int64_t m_length = 0;
    // The pattern splits at m_critical (its last byte on the left side, -1 for
    // none); the right side is matched first.
    std::int64_t m_critical = -1;
    std::int64_t m_period = 1;
    bool m_periodic = false;
    bool m_backward = false;
};

}  // namespace byteloom
