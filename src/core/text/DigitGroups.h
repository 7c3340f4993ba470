#pragma once

#include <cstdint>
#include <string>

namespace byteloom {

// `value` in decimal with its digits in groups of three: "1,234,567".
[[nodiscard]] std::string DecimalWithSeparators(std::uint64_t value);

// The same for a signed count: "-1,000".
[[nodiscard]] std::string WithThousands(std::int64_t number);

}  // namespace byteloom
