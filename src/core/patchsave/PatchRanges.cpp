/*
 * Walks the pieces in document order, keeping each piece's offset, and merges neighbouring pieces
 * that are not the file's own bytes into write ranges.
 */
#include "core/patchsave/PatchRanges.h"

namespace byteloom {

std::optional<WriteRanges> PatchRanges(const PieceList& pieces, std::uint32_t fileStore)
{
    WriteRanges ranges;
    std::int64_t offset = 0;
    for (const Piece& piece : pieces) {
        const bool fromFile = !piece.IsFill() && piece.Store == fileStore;
        if (fromFile && piece.Start != offset)
            return std::nullopt;
        if (!fromFile) {
            // Two such pieces of 3 and 2 bytes in a row at offset 10 become the single range {10,
            // 5}.
            if (!ranges.empty() && ranges.back().End() == offset)
                ranges.back().Length += piece.Length;
            else
                ranges.push_back({offset, piece.Length});
        }
        offset += piece.Length;
    }
    return ranges;
}

}  // namespace byteloom
