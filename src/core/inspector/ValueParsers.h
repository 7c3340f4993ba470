#pragma once

#include "core/inspector/RowKind.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace byteloom {

// The bytes of a typed value, in file order: exactly the kind's width.
struct EncodedValue {
    std::array<std::uint8_t, 8> bytes{};
    std::int64_t count = 0;
};

// Reads the text typed into an editable value row and encodes it in the
// given byte order. None when the text does not parse for the kind or lies
// outside its range, and for the kinds that cannot be edited (UTF-8, Unix
// time).
[[nodiscard]] std::optional<EncodedValue> ParseValue(RowKind kind, std::u16string_view text, bool littleEndian);

// An accepted edit: `count` bytes to put over the bytes at `offset`.
struct ValueWrite {
    std::int64_t offset = 0;
    std::int64_t count = 0;
    std::array<std::uint8_t, 8> bytes{};
};

// Whether an edit of the row `kind` at `offset` of a document of
// `documentSize` bytes is written, and what: none when the text is refused
// or its bytes would run past the end of the data (the length of the data
// never changes).
[[nodiscard]] std::optional<ValueWrite> DecideValueWrite(RowKind kind, std::u16string_view text, bool littleEndian,
                                                         std::int64_t offset, std::int64_t documentSize);

}  // namespace byteloom
