#pragma once

#include <cstdint>
#include <vector>

namespace byteloom {

// A run of bytes a save in place writes over the file: at the same offset in
// the document and in the file.
struct WriteRange {
    std::int64_t Offset = 0;
    std::int64_t Length = 0;

    [[nodiscard]] std::int64_t End() const { return Offset + Length; }
    friend bool operator==(const WriteRange&, const WriteRange&) = default;
};

using WriteRanges = std::vector<WriteRange>;

}  // namespace byteloom
