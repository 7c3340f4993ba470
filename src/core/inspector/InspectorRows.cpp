/*
 * Holds the Data Inspector's fixed layout: four constant groups whose rows, in display order, each
 * give a label, a tooltip text, a role, the value kind they decode and whether they can be edited.
 * InspectorGroups hands out this one static table, so the spans it returns stay valid for the
 * whole run of the program.
 */
#include "core/inspector/InspectorRows.h"

#include <array>

namespace byteloom {

namespace {

using Role = InspectorRowRole;

// The kind of these two rows is never used as a value: their role is not Value, so DataNumber
// reports 0 for them.
constexpr std::array<InspectorRowInfo, 2> PositionRows = {{
    {"Offset", "Byte offset of the cursor, in hex and decimal.", Role::Offset, RowKind::Binary, false},
    {"Little-endian",
     "Byte order used to read multi-byte values. Intel and ARM files are usually little-endian; network data is "
     "big-endian.",
     Role::ByteOrder, RowKind::Binary, true},
}};

constexpr std::array<InspectorRowInfo, 9> IntegerRows = {{
    {"Binary", "The byte as 8 bits, most significant first.", Role::Value, RowKind::Binary, true},
    {"Int8", "Signed 8-bit integer (-128 to 127).", Role::Value, RowKind::Int8, true},
    {"UInt8", "Unsigned 8-bit integer (0 to 255).", Role::Value, RowKind::UInt8, true},
    {"Int16", "Signed 16-bit integer.", Role::Value, RowKind::Int16, true},
    {"UInt16", "Unsigned 16-bit integer.", Role::Value, RowKind::UInt16, true},
    {"Int32", "Signed 32-bit integer.", Role::Value, RowKind::Int32, true},
    {"UInt32", "Unsigned 32-bit integer.", Role::Value, RowKind::UInt32, true},
    {"Int64", "Signed 64-bit integer.", Role::Value, RowKind::Int64, true},
    {"UInt64", "Unsigned 64-bit integer.", Role::Value, RowKind::UInt64, true},
}};

constexpr std::array<InspectorRowInfo, 2> FloatingPointRows = {{
    {"Float32", "IEEE 754 single-precision float.", Role::Value, RowKind::Float32, true},
    {"Float64", "IEEE 754 double-precision float.", Role::Value, RowKind::Float64, true},
}};

// UTF-8 and Unix time are read-only, which agrees with the parser: it refuses both kinds.
constexpr std::array<InspectorRowInfo, 3> TextAndTimeRows = {{
    {"Character", "The byte as a character in the Windows code page.", Role::Value, RowKind::Character, true},
    {"UTF-8", "The UTF-8 code point that starts at the cursor.", Role::Value, RowKind::Utf8, false},
    {"Unix time", "32-bit seconds since 1970-01-01 00:00:00 UTC.", Role::Value, RowKind::UnixTime, false},
}};

// Each group's span points into a static array above, so the spans never dangle.
constexpr std::array<InspectorGroupInfo, 4> Groups = {{
    {"Position", PositionRows},
    {"Integers", IntegerRows},
    {"Floating point", FloatingPointRows},
    {"Text and time", TextAndTimeRows},
}};

}  // namespace

std::span<const InspectorGroupInfo> InspectorGroups()
{
    return Groups;
}

}  // namespace byteloom
