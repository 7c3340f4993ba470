#pragma once

#include "core/checksum/ChecksumKind.h"

#include <cstdint>
#include <string>
#include <vector>

namespace byteloom {

enum class ChecksumOutcome : std::uint8_t {
    Computed,
    Cancelled,
    // Some bytes of a file could not be read and were shown as zeros: a sum
    // over them would not be the file's, so none is given.
    Unreadable,
};

struct ChecksumValue {
    ChecksumKind Kind = ChecksumKind::Crc32;
    // Lower-case hex digits, as sha256sum and xxhsum print them.
    std::string Hex;
};

struct ChecksumResult {
    ChecksumOutcome Outcome = ChecksumOutcome::Computed;
    std::int64_t Offset = 0;
    std::int64_t Length = 0;
    std::vector<ChecksumValue> Values;

    [[nodiscard]] const ChecksumValue* Find(ChecksumKind kind) const
    {
        for (const ChecksumValue& value : Values)
            if (value.Kind == kind)
                return &value;
        return nullptr;
    }
};

}  // namespace byteloom
