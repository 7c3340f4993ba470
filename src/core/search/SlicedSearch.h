#pragma once

#include "core/bytes/ByteSource.h"
#include "core/bytes/Progress.h"
#include "core/search/PatternMatcher.h"
#include "core/search/SpanScanner.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace byteloom {

enum class SearchOutcome { Found, NotFound, Cancelled };

struct SlicedMatch {
    SearchOutcome Outcome = SearchOutcome::NotFound;
    std::int64_t Offset = -1;
};

// Runs the searches of one user action through a matcher in slices, so that
// a search of gigabytes reports its progress and can be cancelled between
// slices. `totalBytes` is what the whole action expects to scan; progress
// gets the bytes scanned so far against it, and cancelling (the callback
// returning false) ends the search with nothing found and nothing changed.
// Without a callback each range is searched in one go. The bytes are read
// span by span; a match across spans is found like any other.
class SlicedSearch {
public:
    static constexpr std::int64_t kSliceBytes = 32LL * 1024 * 1024;

    SlicedSearch(const PatternMatcher& matcher, const ProgressCallback& progress, std::int64_t totalBytes,
                 std::int64_t sliceBytes = kSliceBytes);

    [[nodiscard]] SlicedMatch FindFirst(const ByteSource& bytes, std::int64_t begin, std::int64_t end);
    [[nodiscard]] SlicedMatch FindLast(const ByteSource& bytes, std::int64_t begin, std::int64_t end);
    // Adds scanned bytes to the progress; false when the user cancelled.
    [[nodiscard]] bool Advance(std::int64_t scannedBytes);

    [[nodiscard]] std::int64_t SliceBytes() const { return m_sliceBytes; }
    [[nodiscard]] bool Reports() const { return static_cast<bool>(m_progress); }

private:
    [[nodiscard]] std::optional<std::int64_t> FirstIn(const ByteSource& bytes, std::int64_t begin, std::int64_t end);
    [[nodiscard]] std::optional<std::int64_t> LastIn(const ByteSource& bytes, std::int64_t begin, std::int64_t end);

    const PatternMatcher& m_matcher;
    ProgressCallback m_progress;
    std::int64_t m_total = 0;
    std::int64_t m_done = 0;
    std::int64_t m_sliceBytes = kSliceBytes;
    SpanScanner m_scanner;
    std::vector<std::int64_t> m_groupEnds;
};

}  // namespace byteloom
