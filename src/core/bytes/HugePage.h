#pragma once

#include <cstdint>

namespace byteloom {

// The size of a huge page on x86-64 and on arm64 with 4 KiB base pages: the
// unit in which large byte arrays are mapped and huge pages advised.
inline constexpr std::int64_t kHugePage = 2 * 1024 * 1024;

}  // namespace byteloom
