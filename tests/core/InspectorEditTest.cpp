#include "core/inspector/InspectorEdit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace byteloom {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(InspectorEdit, RefusedInputBeepsAWarningAndWritesNothing)
{
    struct Case {
        const char* what;
        RowKind kind;
        std::u16string_view text;
        std::int64_t offset;
        std::int64_t size;
    };
    const Case cases[] = {
        {"not a number", RowKind::UInt16, u"twelve", 0, 10},
        {"out of the kind's range", RowKind::UInt8, u"256", 0, 10},
        {"runs past the end of the data", RowKind::Int32, u"1", 7, 10},
        {"a kind that cannot be edited", RowKind::Utf8, u"A", 0, 10},
        {"an empty document", RowKind::UInt8, u"1", 0, 0},
    };
    for (const Case& c : cases) {
        const InspectorEdit edit = DecideInspectorEdit(c.kind, c.text, true, c.offset, c.size);
        EXPECT_TRUE(edit.Refused()) << c.what;
        EXPECT_FALSE(edit.Write.has_value()) << c.what;
        EXPECT_EQ(edit.Beep, std::optional<BeepKind>(BeepKind::Warning)) << c.what;
    }
}

TEST(InspectorEdit, TakenInputWritesItsBytesWithoutABeep)
{
    const InspectorEdit edit = DecideInspectorEdit(RowKind::UInt16, u"0x1234", false, 4, 10);
    EXPECT_FALSE(edit.Refused());
    EXPECT_EQ(edit.Beep, std::nullopt);
    ASSERT_TRUE(edit.Write.has_value());
    EXPECT_EQ(edit.Write->offset, 4);
    EXPECT_EQ(edit.Write->count, 2);
    EXPECT_EQ(Bytes(edit.Write->bytes.begin(), edit.Write->bytes.begin() + 2), (Bytes{0x12, 0x34}));
}

}  // namespace
}  // namespace byteloom
