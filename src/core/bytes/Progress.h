#pragma once

#include <cstdint>
#include <functional>

namespace byteloom {

// Called once per chunk of a load or save with the bytes done and the total;
// returning false cancels the operation.
using ProgressCallback = std::function<bool(std::int64_t done, std::int64_t total)>;

}  // namespace byteloom
