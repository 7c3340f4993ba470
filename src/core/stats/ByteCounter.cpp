#include "core/stats/ByteCounter.h"

#include <cstring>

namespace byteloom {

void ByteCounter::Add(const std::uint8_t* data, std::size_t length)
{
    std::size_t index = 0;
    // Eight bytes per load, one table each; the shifts are cheaper than
    // eight loads and the order of the bytes in the word does not matter.
    for (; index + 16 <= length; index += 16) {
        std::uint64_t first = 0;
        std::uint64_t second = 0;
        std::memcpy(&first, data + index, sizeof first);
        std::memcpy(&second, data + index + 8, sizeof second);
        for (std::size_t lane = 0; lane < kTables; ++lane) {
            ++m_tables[lane][(first >> (8 * lane)) & 0xFF];
            ++m_tables[lane][(second >> (8 * lane)) & 0xFF];
        }
    }
    for (; index < length; ++index)
        ++m_tables[index % kTables][data[index]];
}

void ByteCounter::MoveInto(ByteCounts& counts)
{
    for (std::size_t value = 0; value < 256; ++value) {
        std::uint64_t sum = 0;
        for (auto& table : m_tables) {
            sum += table[value];
            table[value] = 0;
        }
        counts[value] += sum;
    }
}

}  // namespace byteloom
