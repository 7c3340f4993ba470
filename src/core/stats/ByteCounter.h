#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace byteloom {

using ByteCounts = std::array<std::uint64_t, 256>;

// Counts how often each byte value occurs. Neighbouring bytes go to
// separate tables, so that a run of one value does not make every increment
// wait for the one before it; the tables are 32-bit to stay in the level-1
// cache, and must be moved into 64-bit counts (MoveInto) before any of them
// can reach 2^32: at least once per kMaxBytesBetweenMoves bytes.
class ByteCounter {
public:
    static constexpr std::int64_t kMaxBytesBetweenMoves = std::int64_t{1} << 31;

    void Add(const std::uint8_t* data, std::size_t length);
    // Adds the counts so far to `counts` and starts again from zero.
    void MoveInto(ByteCounts& counts);

private:
    static constexpr std::size_t kTables = 8;
    alignas(64) std::array<std::array<std::uint32_t, 256>, kTables> m_tables{};
};

}  // namespace byteloom
