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
    return {document.ChangeMarks(), document.ChangeMarks() + document.Size()};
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
