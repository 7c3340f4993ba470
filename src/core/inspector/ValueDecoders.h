#pragma once

#include "core/inspector/RowKind.h"

#include <array>
#include <cstdint>
#include <string>

namespace byteloom {

class ByteSource;

// One value row as the inspector shows it: its text, and whether there were
// enough bytes for a value (the row is dimmed and read-only otherwise).
struct DecodedRow {
    std::string text;
    bool enabled = false;
};

// The most bytes DecodeRow reads at the offset.
inline constexpr std::int64_t MaxDecodedBytes = 8;

// The bytes the rows decode at an offset: the first MaxDecodedBytes of them
// (zeros past the end) and how many remain to the end of the data.
struct InspectedBytes {
    std::array<std::uint8_t, MaxDecodedBytes> Bytes{};
    std::int64_t Available = 0;
};

// Reads the few bytes at `offset`, never the data as a whole; none without
// data (null) or at a negative offset.
[[nodiscard]] InspectedBytes ReadInspectedBytes(const ByteSource* bytes, std::int64_t offset);

// Decodes the bytes at the inspected offset as `kind`. `bytes` points at the
// offset and `available` says how many bytes remain to the end of the data
// (0 when there is no document; `bytes` may then be null). Reads at most
// MaxDecodedBytes, whatever `available` is. `littleEndian` matters only to
// the multi-byte kinds.
[[nodiscard]] DecodedRow DecodeRow(RowKind kind, const std::uint8_t* bytes, std::int64_t available,
                                   bool littleEndian);

// "0x1000  (4096)": upper-case hex without leading zeros, two spaces, decimal.
[[nodiscard]] std::string FormatOffset(std::int64_t offset);

// The UTF-8 sequence that starts at `bytes`, as "U+00E9  é  (2 bytes)",
// "U+000A (control)" or one of the messages for a sequence that cannot be
// read. `available` is at least 1. Overlong forms, surrogates and values
// beyond U+10FFFF are shown like any other code point; the character shown
// for a code point that does not make valid UTF-16 is U+FFFD.
[[nodiscard]] std::string DescribeUtf8(const std::uint8_t* bytes, std::int64_t available);

}  // namespace byteloom
