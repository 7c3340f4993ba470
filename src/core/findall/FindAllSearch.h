#pragma once

#include "core/bytes/ByteSource.h"
#include "core/bytes/Progress.h"
#include "core/search/PatternMatcher.h"
#include "core/search/SlicedSearch.h"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace byteloom {

struct FindAllOutcome {
    // The user cancelled between slices: the list holds the matches found
    // until then, which are all those that start below ScannedTo.
    bool Cancelled = false;
    // More matches than the limit exist: the list holds the first `limit`.
    bool LimitReached = false;
    // Every start below this was tried, and every match among them is listed.
    std::int64_t ScannedTo = 0;
};

// Find All: lists the start of every match in the bytes, ascending, under the
// rule of Find Next, which steps one byte past the match it selected: matches
// may overlap ("AA" in "AAA" is at 0 and 1). The scan goes in slices of
// starts; after each slice the new matches are handed on as a batch (so that
// a list can show them while the scan runs on) and the progress callback may
// cancel. The list stops at `limit` matches.
class FindAllSearch {
public:
    static constexpr std::int64_t kMatchLimit = 1'000'000;

    // Told that the matches [firstNew, matches.size()) were appended.
    using BatchCallback = std::function<void(std::size_t firstNew)>;

    explicit FindAllSearch(const PatternMatcher& matcher, std::int64_t limit = kMatchLimit,
                           std::int64_t sliceBytes = SlicedSearch::kSliceBytes);

    // Appends the matches to `matches` (which it expects empty; it grows by
    // doubling, on huge pages once large). A batch is reported only when it holds at least one match.
    FindAllOutcome Run(const ByteSource& bytes, MatchList& matches, const BatchCallback& onBatch = {},
                       const ProgressCallback& progress = {}) const;

private:
    const PatternMatcher& m_matcher;
    std::int64_t m_limit = kMatchLimit;
    std::int64_t m_sliceBytes = SlicedSearch::kSliceBytes;
};

}  // namespace byteloom
