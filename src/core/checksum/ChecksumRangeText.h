#pragma once

#include <cstdint>
#include <string>

namespace byteloom {

// What the Checksums dialog says it summed: "Selection: 0x10–0x1F (16 bytes)"
// for a selection, "Whole document (N bytes)" otherwise.
[[nodiscard]] std::string ChecksumRangeText(std::int64_t offset, std::int64_t length, bool isSelection);

}  // namespace byteloom
