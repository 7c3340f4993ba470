#pragma once

#include "core/bytes/ByteSource.h"
#include "core/bytes/Progress.h"
#include "core/commands/CommandOutcome.h"
#include "core/search/PatternMatcher.h"
#include "core/search/SlicedSearch.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace byteloom {

class CHexDoc;

struct ReplaceAllResult {
    // The document changed, by one journaled edit (one undo step).
    bool Replaced = false;
    // The user cancelled the scan; the document is untouched, nothing is said.
    bool Cancelled = false;
    std::int64_t MatchCount = 0;
    // What the window shows. Replaced: the caret on the first match's offset,
    // nothing selected, and "Replaced 3 matches." in the status bar. Nothing
    // matched: a message box with the information icon. Not enough memory to
    // list the matches or build their replacement: the edit's out-of-memory
    // message, the document unchanged. Cancelled: nothing.
    CommandOutcome Outcome = CommandOutcome::Cancelled();
};

// The starts of all matches from offset 0, none overlapping (each scan goes
// on after the match it found), as Replace All takes them. None when the
// progress callback cancelled, which is asked after each slice of starts.
[[nodiscard]] std::optional<MatchList> FindAllMatches(const PatternMatcher& matcher, const ByteSource& bytes,
                                                     const ProgressCallback& progress = {},
                                                     std::int64_t sliceBytes = SlicedSearch::kSliceBytes);

// The bytes that take the place of [matches.front(), matches.back() + m):
// the bytes between the matches as they are, each match replaced.
[[nodiscard]] std::vector<std::uint8_t> BuildReplacedBytes(const ByteSource& bytes,
                                                          std::span<const std::int64_t> matches,
                                                          std::int64_t patternLength,
                                                          std::span<const std::uint8_t> replacement);

// Replaces every match of `pattern` (at least one byte) in the document by
// `replacement` (may be empty: the matches are deleted) in one edit through
// ReplaceRange. The last find offset is not touched. Tests choose the kernels.
// Running out of memory is reported in the outcome, not thrown.
[[nodiscard]] ReplaceAllResult ReplaceAll(CHexDoc& document, std::span<const std::uint8_t> pattern,
                                          std::span<const std::uint8_t> replacement, bool fold,
                                          const ProgressCallback& progress = {},
                                          const MatchKernels& kernels = SelectedMatchKernels());

// "Replaced %zu match%s.": "es" unless exactly one.
[[nodiscard]] std::string ReplacedText(std::int64_t matchCount);

}  // namespace byteloom
