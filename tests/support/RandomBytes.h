#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace byteloom::testing {

// `count` bytes of every value, the same for the same seed.
inline std::vector<std::uint8_t> RandomBytes(std::size_t count, std::uint32_t seed)
{
    std::mt19937 generator(seed);
    std::vector<std::uint8_t> bytes(count);
    for (auto& byte : bytes)
        byte = static_cast<std::uint8_t>(generator());
    return bytes;
}

}  // namespace byteloom::testing
