#pragma once

#include "core/inspector/RowKind.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace byteloom {

// What a row of the inspector shows: the caret's offset, the byte-order
// choice, or one decoded value.
enum class InspectorRowRole { Offset, ByteOrder, Value };

struct InspectorRowInfo {
    std::string_view label;
    std::string_view description;
    InspectorRowRole role;
    RowKind kind;  // value rows only
    bool editable;

    // The number kept with the row: its kind for value rows, 0 otherwise.
    [[nodiscard]] constexpr std::int64_t DataNumber() const
    {
        return role == InspectorRowRole::Value ? static_cast<std::int64_t>(kind) : 0;
    }
};

struct InspectorGroupInfo {
    std::string_view label;
    std::span<const InspectorRowInfo> rows;
};

// The four groups of the inspector and their sixteen rows, top to bottom.
// Texts are UTF-8.
[[nodiscard]] std::span<const InspectorGroupInfo> InspectorGroups();

// The byte order the inspector starts with.
inline constexpr bool InitialLittleEndian = true;

}  // namespace byteloom
