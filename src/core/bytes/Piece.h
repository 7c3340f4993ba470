#pragma once

#include "core/bytes/MarkRange.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace byteloom {

// A run of the document's bytes: a range of one of the stores that hold
// bytes (the loaded file, the bytes added by edits), or one byte value
// repeated. Changed says whether its bytes carry the change mark.
struct Piece {
    // The store of a piece that repeats Value instead of reading a store.
    static constexpr std::uint32_t FillStore = std::numeric_limits<std::uint32_t>::max();

    std::int64_t Start = 0;
    std::int64_t Length = 0;
    std::uint32_t Store = 0;
    std::uint8_t Value = 0;
    bool Changed = false;

    [[nodiscard]] bool IsFill() const { return Store == FillStore; }
    [[nodiscard]] std::int64_t End() const { return Start + Length; }
    // The `length` bytes from `offset` within this piece.
    [[nodiscard]] Piece Slice(std::int64_t offset, std::int64_t length) const
    {
        Piece slice = *this;
        if (!IsFill())
            slice.Start += offset;
        slice.Length = length;
        return slice;
    }
    // Whether this piece goes on where `before` ends, so the two can be one.
    [[nodiscard]] bool Continues(const Piece& before) const
    {
        if (Store != before.Store || Changed != before.Changed)
            return false;
        return IsFill() ? Value == before.Value : Start == before.End();
    }

    friend bool operator==(const Piece&, const Piece&) = default;
};

using PieceList = std::vector<Piece>;

[[nodiscard]] inline std::int64_t TotalLength(const PieceList& pieces)
{
    std::int64_t total = 0;
    for (const Piece& piece : pieces)
        total += piece.Length;
    return total;
}

// The runs of changed bytes among `pieces`, relative to their start.
[[nodiscard]] inline MarkRanges ChangedRanges(const PieceList& pieces)
{
    MarkRanges ranges;
    std::int64_t offset = 0;
    for (const Piece& piece : pieces) {
        if (piece.Changed) {
            if (!ranges.empty() && ranges.back().End == offset)
                ranges.back().End += piece.Length;
            else
                ranges.push_back({offset, offset + piece.Length});
        }
        offset += piece.Length;
    }
    return ranges;
}

}  // namespace byteloom
