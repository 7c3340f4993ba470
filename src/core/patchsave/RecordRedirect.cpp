/*
 * Rewrites undo and redo records so that the parts of their pieces that read the file inside
 * ranges a save in place overwrites read the journal's kept old bytes instead. FirstRangeAfter
 * binary-searches the sorted, non-overlapping ranges, and Overlaps uses it to test one piece or a
 * list of them. Redirected walks each overlapping piece range by range, splitting it into slices
 * of the file and spans of the journal. RefersToRanges only tests; RedirectRecords returns just
 * the changed records, together with their positions in `records`.
 */
#include "core/patchsave/RecordRedirect.h"

#include "core/patchsave/SaveJournal.h"

#include <algorithm>

namespace byteloom {

namespace {

// The first of `ranges` (in order, apart) that ends after `offset`.
[[nodiscard]] std::size_t FirstRangeAfter(const WriteRanges& ranges, std::int64_t offset)
{
    // upper_bound needs the ranges sorted by End. With ranges [10,15) and [20,24), offset 12 gives
    // 0 and offset 15 gives 1, because a range ending exactly at the offset is passed. Offset 30
    // gives ranges.size().
    const auto found = std::upper_bound(ranges.begin(), ranges.end(), offset,
                                        [](std::int64_t at, const WriteRange& range) { return at < range.End(); });
    return static_cast<std::size_t>(found - ranges.begin());
}

[[nodiscard]] bool Overlaps(const Piece& piece, std::uint32_t fileStore, const WriteRanges& ranges)
{
    // Fill pieces and pieces of other stores read nothing of the file, so they never need the
    // journal.
    if (piece.IsFill() || piece.Store != fileStore)
        return false;
    const std::size_t index = FirstRangeAfter(ranges, piece.Start);
    // The first range ending after the piece's start overlaps it only if it also begins before the
    // piece's end; every later range begins later still.
    return index < ranges.size() && ranges[index].Offset < piece.End();
}

[[nodiscard]] bool Overlaps(const PieceList& pieces, std::uint32_t fileStore, const WriteRanges& ranges)
{
    return std::any_of(pieces.begin(), pieces.end(),
                       [&](const Piece& piece) { return Overlaps(piece, fileStore, ranges); });
}

// `pieces` with every part inside a written range read from the journal instead.
[[nodiscard]] PieceList Redirected(const PieceList& pieces, std::uint32_t fileStore, const SaveJournal& journal,
                                   std::uint32_t journalStore)
{
    const WriteRanges& ranges = journal.Header().Ranges;
    PieceList result;
    result.reserve(pieces.size() + 2);
    for (const Piece& piece : pieces) {
        if (!Overlaps(piece, fileStore, ranges)) {
            result.push_back(piece);
            continue;
        }
        std::int64_t at = piece.Start;
        // With the piece [8,22) and ranges [10,15) and [20,24), the walk yields four parts: the
        // file slice [8,10), range 0's journal bytes for [10,15), the file slice [15,20), then
        // range 1's journal bytes for [20,22). Past the last range, whatever remains stays a file
        // slice.
        for (std::size_t index = FirstRangeAfter(ranges, at); at < piece.End(); ++index) {
            const bool inside = index < ranges.size() && ranges[index].Offset <= at;
            const std::int64_t end = index >= ranges.size()
                                         ? piece.End()
                                         : std::min(piece.End(), inside ? ranges[index].End() : ranges[index].Offset);
            if (inside) {
                // The journal keeps each range's old bytes back to back, so the byte at `at` lies
                // (at - Offset) past the start of that range's old bytes. Changed is carried over
                // from the piece.
                result.push_back({journal.OldBytesAt(index) + (at - ranges[index].Offset), end - at, journalStore, 0,
                                  piece.Changed});
            } else {
                result.push_back(piece.Slice(at - piece.Start, end - at));
                --index;  // the range after this gap comes next
            }
            at = end;
        }
    }
    return result;
}

}  // namespace

bool RefersToRanges(const std::vector<EditRecord>& records, std::uint32_t fileStore, const WriteRanges& ranges)
{
    return std::any_of(records.begin(), records.end(), [&](const EditRecord& record) {
        return Overlaps(record.Removed, fileStore, ranges) || Overlaps(record.Inserted, fileStore, ranges);
    });
}

std::vector<RedirectedRecord> RedirectRecords(const std::vector<EditRecord>& records, std::uint32_t fileStore,
                                              const SaveJournal& journal, std::uint32_t journalStore)
{
    const WriteRanges& ranges = journal.Header().Ranges;
    std::vector<RedirectedRecord> redirected;
    for (std::size_t index = 0; index < records.size(); ++index) {
        const EditRecord& record = records[index];
        if (!Overlaps(record.Removed, fileStore, ranges) && !Overlaps(record.Inserted, fileStore, ranges))
            continue;
        // Index is the record's position in `records`, so the caller can replace just those
        // records; the record's Offset is kept as it was.
        redirected.push_back({index, {record.Offset, Redirected(record.Removed, fileStore, journal, journalStore),
                                      Redirected(record.Inserted, fileStore, journal, journalStore)}});
    }
    return redirected;
}

}  // namespace byteloom
