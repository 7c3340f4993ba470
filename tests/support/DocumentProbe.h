#pragma once

#include "core/document/CHexDoc.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace byteloom::testing {

inline std::vector<std::uint8_t> BytesOf(const CHexDoc& document)
{
    return {document.FileBytes(), document.FileBytes() + document.Size()};
}

inline std::vector<std::uint8_t> MarksOf(const CHexDoc& document)
{
    std::vector<std::uint8_t> marks(static_cast<std::size_t>(document.Size()));
    document.CopyChangeMarks(0, document.Size(), marks.data());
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
