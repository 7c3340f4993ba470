#pragma once

#include "core/document/CHexDoc.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace byteloom::testing {

inline std::vector<std::uint8_t> BytesOf(const CHexDoc& document)
{
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(document.Size()));
    document.Bytes().Read(0, document.Size(), bytes.data());
    return bytes;
}

inline std::vector<std::uint8_t> MarksOf(const CHexDoc& document)
{
    std::vector<std::uint8_t> marks(static_cast<std::size_t>(document.Size()));
    document.Marks().CopyChangeMarks(0, document.Size(), marks.data());
    return marks;
}

// The bytes a record of the document's journal removed and inserted.
inline std::vector<std::uint8_t> RemovedBytesOf(const CHexDoc& document, const EditRecord& record)
{
    return document.BytesOf(record.Removed);
}

inline std::vector<std::uint8_t> InsertedBytesOf(const CHexDoc& document, const EditRecord& record)
{
    return document.BytesOf(record.Inserted);
}

// The runs of changed bytes, read through the marks a block at a time, so
// that a document of gigabytes needs no mark per byte in memory at once.
inline MarkRanges ChangedRangesOf(const CHexDoc& document)
{
    constexpr std::int64_t kBlock = 1 << 16;
    std::vector<std::uint8_t> marks(static_cast<std::size_t>(std::min(document.Size(), kBlock)));
    MarkRanges ranges;
    for (std::int64_t block = 0; block < document.Size(); block += kBlock) {
        const std::int64_t count = std::min(kBlock, document.Size() - block);
        document.Marks().CopyChangeMarks(block, count, marks.data());
        for (std::int64_t i = 0; i < count; ++i) {
            if (marks[static_cast<std::size_t>(i)] == 0)
                continue;
            if (!ranges.empty() && ranges.back().End == block + i)
                ++ranges.back().End;
            else
                ranges.push_back({block + i, block + i + 1});
        }
    }
    return ranges;
}

// The marks a record keeps for its removed bytes, one 0 or 1 per byte.
inline std::vector<std::uint8_t> RemovedMarksOf(const EditRecord& record)
{
    std::vector<std::uint8_t> marks(static_cast<std::size_t>(record.RemovedLength()), 0);
    for (const MarkRange& range : ChangedRanges(record.Removed))
        std::fill(marks.begin() + range.Begin, marks.begin() + range.End, 1);
    return marks;
}

// Keeps every notification, in order.
class NotificationCounter : public DocumentObserver {
public:
    void OnDocumentUpdate(const DocumentChange& change) override
    {
        hints.push_back(change.Hint);
        changes.push_back(change);
    }
    [[nodiscard]] int Count(UpdateHint hint) const
    {
        return static_cast<int>(std::count(hints.begin(), hints.end(), hint));
    }
    std::vector<UpdateHint> hints;
    std::vector<DocumentChange> changes;
};

}  // namespace byteloom::testing
