#pragma once

#include "core/document/CHexDoc.h"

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

// Counts notifications by hint.
class NotificationCounter : public DocumentObserver {
public:
    void OnDocumentUpdate(UpdateHint hint) override { hints.push_back(hint); }
    std::vector<UpdateHint> hints;
};

}  // namespace byteloom::testing
