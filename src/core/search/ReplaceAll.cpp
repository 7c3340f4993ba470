#include "core/search/ReplaceAll.h"

#include "core/document/CHexDoc.h"
#include "core/document/HugePageVector.h"
#include "core/search/PatternMatcher.h"
#include "core/search/SlicedSearch.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>

namespace byteloom {

std::optional<MatchList> FindAllMatches(const PatternMatcher& matcher, const std::uint8_t* data, std::int64_t size,
                                        const ProgressCallback& progress)
{
    MatchList matches;
    const std::int64_t length = matcher.Length();
    if (length == 0)
        return matches;
    // Room reserved is only address space until used.
    matches.reserve(static_cast<std::size_t>(std::clamp<std::int64_t>(size / 256, 4096, 1 << 22)));
    SlicedSearch search(matcher, progress, size);
    const std::int64_t slice = search.Reports() ? search.SliceBytes() : size + 1;
    std::int64_t next = 0;
    SearchBudget budget;
    // Slice by slice of starts, so that progress follows the scan even when
    // matches are rare; a match may run past its slice's end.
    for (std::int64_t sliceBegin = 0; sliceBegin <= size - length; sliceBegin += slice) {
        const std::int64_t sliceEnd = std::min(size, sliceBegin + slice + length - 1);
        next = std::max(matcher.AppendAll(data, next, sliceEnd, matches, budget), std::min(sliceEnd, sliceBegin + slice));
        if (!search.Advance(sliceEnd - sliceBegin - length + 1))
            return std::nullopt;
    }
    return matches;
}

std::vector<std::uint8_t> BuildReplacedBytes(const std::uint8_t* data, std::span<const std::int64_t> matches,
                                            std::int64_t patternLength, std::span<const std::uint8_t> replacement)
{
    std::vector<std::uint8_t> bytes;
    if (matches.empty())
        return bytes;
    const auto count = static_cast<std::int64_t>(matches.size());
    const auto replacementLength = static_cast<std::int64_t>(replacement.size());
    const std::int64_t span = matches.back() + patternLength - matches.front();
    const auto total = static_cast<std::size_t>(span - count * patternLength + count * replacementLength);
    ReserveWithHugePages(bytes, total);
    // Zero-filling first and copying after is cheaper than a million small
    // appends: the fill runs at memory speed and takes the page faults.
    bytes.resize(total);
    std::uint8_t* out = bytes.data();
    std::int64_t cursor = matches.front();
    for (const std::int64_t start : matches) {
        std::memcpy(out, data + cursor, static_cast<std::size_t>(start - cursor));
        out += start - cursor;
        if (!replacement.empty())
            std::memcpy(out, replacement.data(), replacement.size());
        out += replacementLength;
        cursor = start + patternLength;
    }
    return bytes;
}

std::string ReplacedText(std::int64_t matchCount)
{
    char text[64];
    std::snprintf(text, sizeof text, "Replaced %" PRId64 " match%s.", matchCount, matchCount == 1 ? "" : "es");
    return text;
}

ReplaceAllResult ReplaceAll(CHexDoc& document, std::span<const std::uint8_t> pattern,
                            std::span<const std::uint8_t> replacement, bool fold, const ProgressCallback& progress,
                            const MatchKernels& kernels)
{
    ReplaceAllResult result;
    if (pattern.empty())
        return result;
    const PatternMatcher matcher(pattern, fold, kernels);
    auto matches = FindAllMatches(matcher, document.FileBytes(), document.Size(), progress);
    if (!matches) {
        result.Cancelled = true;
        return result;
    }
    if (matches->empty()) {
        result.MessageText = "No matches found.";
        return result;
    }
    const std::int64_t first = matches->front();
    const std::int64_t end = matches->back() + matcher.Length();
    std::vector<std::uint8_t> bytes = BuildReplacedBytes(document.FileBytes(), *matches, matcher.Length(), replacement);
    result.MatchCount = static_cast<std::int64_t>(matches->size());
    matches.reset();
    document.ReplaceRange(first, end - first, std::move(bytes));
    result.Replaced = true;
    result.CaretOffset = first;
    result.StatusText = ReplacedText(result.MatchCount);
    return result;
}

}  // namespace byteloom
