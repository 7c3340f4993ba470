#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace byteloom {

// The inspector's value rows. The number is also the row's place in the
// pane's table of value rows and the data number the pane keeps with it.
enum class RowKind : int {
    Binary = 0,
    Int8 = 1,
    UInt8 = 2,
    Int16 = 3,
    UInt16 = 4,
    Int32 = 5,
    UInt32 = 6,
    Int64 = 7,
    UInt64 = 8,
    Float32 = 9,
    Float64 = 10,
    Character = 11,
    Utf8 = 12,
    UnixTime = 13,
};

inline constexpr int RowKindCount = 14;

// How many bytes each kind needs at the offset. The UTF-8 row counts as one:
// a longer sequence that runs past the end is reported by its own text.
inline constexpr std::array<std::int64_t, RowKindCount> RowWidths = {1, 1, 1, 2, 2, 4, 4, 8, 8, 4, 8, 1, 1, 4};

[[nodiscard]] constexpr std::int64_t RowWidth(RowKind kind)
{
    return RowWidths[static_cast<std::size_t>(kind)];
}

// The kind a row's data number stands for; none above the last kind.
[[nodiscard]] constexpr std::optional<RowKind> RowKindFromNumber(std::int64_t number)
{
    if (number < 0 || number >= RowKindCount)
        return std::nullopt;
    return static_cast<RowKind>(number);
}

}  // namespace byteloom
