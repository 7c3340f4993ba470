/*
 * Checks the inspector's fixed row table. `InspectorGroups` lists the groups and their rows, each
 * with a label, an editable flag, a role, a kind and a description. The tests pin the exact layout
 * and order, show that value rows carry consecutive `RowKind` numbers through `DataNumber` while
 * position rows carry zero, and confirm that the editable flag matches exactly which kinds
 * `ParseValue` accepts.
 */
#include "core/inspector/InspectorRows.h"
#include "core/inspector/ValueDecoders.h"
#include "core/inspector/ValueParsers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace byteloom {
namespace {

TEST(InspectorRowsTest, FourGroupsHoldTheSixteenRowsInOrder)
{
    // Flattening groups into "# " headings and rows into labels with an editable marker lets one
    // comparison cover order, grouping and flags together.
    std::vector<std::string> layout;
    for (const InspectorGroupInfo& group : InspectorGroups()) {
        layout.emplace_back("# " + std::string(group.label));
        for (const InspectorRowInfo& row : group.rows)
            layout.emplace_back(std::string(row.label) + (row.editable ? " (editable)" : ""));
    }
    const std::vector<std::string> expected = {
        "# Position", "Offset", "Little-endian (editable)",
        "# Integers", "Binary (editable)", "Int8 (editable)", "UInt8 (editable)", "Int16 (editable)",
        "UInt16 (editable)", "Int32 (editable)", "UInt32 (editable)", "Int64 (editable)", "UInt64 (editable)",
        "# Floating point", "Float32 (editable)", "Float64 (editable)",
        "# Text and time", "Character (editable)", "UTF-8", "Unix time",
    };
    EXPECT_EQ(layout, expected);
}

TEST(InspectorRowsTest, ValueRowsCarryTheirKindsInOrderAndPositionRowsCarryZero)
{
    // Value rows must number 0, 1, 2 and so on in table order, so the table's order matches the
    // `RowKind` order.
    std::int64_t nextKind = 0;
    for (const InspectorGroupInfo& group : InspectorGroups()) {
        for (const InspectorRowInfo& row : group.rows) {
            EXPECT_FALSE(row.description.empty()) << row.label;
            if (row.role == InspectorRowRole::Value) {
                EXPECT_EQ(row.DataNumber(), nextKind++) << row.label;
            } else {
                EXPECT_EQ(row.DataNumber(), 0) << row.label;
            }
        }
    }
    // Ending at `RowKindCount` means each kind has exactly one value row.
    EXPECT_EQ(nextKind, RowKindCount);
    EXPECT_EQ(InspectorGroups()[0].rows[0].role, InspectorRowRole::Offset);
    EXPECT_EQ(InspectorGroups()[0].rows[1].role, InspectorRowRole::ByteOrder);
    EXPECT_EQ(InspectorGroups()[0].rows[1].description,
              "Byte order used to read multi-byte values. Intel and ARM files are usually little-endian; network "
              "data is big-endian.");
    // The third row of the fourth group is the Unix time row.
    EXPECT_EQ(InspectorGroups()[3].rows[2].description, "32-bit seconds since 1970-01-01 00:00:00 UTC.");
}

// A row the table marks editable takes back what it shows; the others refuse
// every text.
TEST(InspectorRowsTest, EditableValueRowsAreTheOnesThatParse)
{
    // The bytes are ASCII letters, so every row has something readable to show.
    const std::uint8_t bytes[8] = {0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48};
    for (const InspectorGroupInfo& group : InspectorGroups()) {
        for (const InspectorRowInfo& row : group.rows) {
            if (row.role != InspectorRowRole::Value)
                continue;
            const std::string shown = DecodeRow(row.kind, bytes, 8, true).text;
            const std::u16string typed(shown.begin(), shown.end());
            // The editable flag must agree with the parser: the text each row shows, typed back,
            // parses only for editable rows.
            EXPECT_EQ(ParseValue(row.kind, typed, true).has_value(), row.editable) << row.label << ": " << shown;
        }
    }
}

}  // namespace
}  // namespace byteloom
