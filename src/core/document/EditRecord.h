#pragma once

#include "core/document/MarkRange.h"

#include <cstdint>
#include <vector>

namespace byteloom {

// One journaled edit: at Offset, RemovedBytes (with the marks they had) gave
// way to InsertedBytes. RemovedMarks holds the runs of changed bytes among
// RemovedBytes, relative to Offset, so that a large deletion costs no mark
// per byte. Records move between the undo and redo stacks whole.
struct EditRecord {
    std::int64_t Offset = 0;
    std::vector<std::uint8_t> RemovedBytes;
    MarkRanges RemovedMarks;
    std::vector<std::uint8_t> InsertedBytes;
};

}  // namespace byteloom
