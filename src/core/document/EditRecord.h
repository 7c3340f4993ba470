#pragma once

#include <cstdint>
#include <vector>

namespace byteloom {

// One journaled edit: at Offset, RemovedBytes (with the marks they had) gave
// way to InsertedBytes. Records move between the undo and redo stacks whole.
struct EditRecord {
    std::int64_t Offset = 0;
    std::vector<std::uint8_t> RemovedBytes;
    std::vector<std::uint8_t> RemovedMarks;
    std::vector<std::uint8_t> InsertedBytes;
};

}  // namespace byteloom
